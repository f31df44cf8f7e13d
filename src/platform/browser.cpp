#include "platform/browser.h"

#include <QRegularExpression>

namespace quorlin {

QUrl completeAddress(const QString &address) {
    const QString trimmed = address.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(trimmed).hasMatch()) {
        return QUrl(trimmed, QUrl::StrictMode);
    }
    return QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
}

}  // namespace quorlin
