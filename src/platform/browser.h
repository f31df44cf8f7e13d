#pragma once

#include <QString>
#include <QUrl>

namespace quorlin {

/// Completes an address the way a browser's address bar would: surrounding blanks are
/// dropped and a bare host name gets "http://". An address with a scheme is kept.
QUrl completeAddress(const QString &address);

}  // namespace quorlin
