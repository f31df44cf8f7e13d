/*
 * Decodes a name list through the Windows ANSI code page, used when the list's legacy encoding
 * names the system code page or Qt can decode neither that name nor the default.
 */
#include "core/systemcodepage.h"

#include "core/listencoding.h"

#include "core/qtcompat.h"

#include <windows.h>

#include <climits>

namespace quorlin::namelist {

namespace {

QString decodeSystemCodePage(QByteArrayView bytes) {
    // The list's size is capped far below this; a larger piece is cut rather than overflowed.
    const int size = static_cast<int>(qMin(bytes.size(), qsizetype(INT_MAX)));
    if (size == 0) {
        return {};
    }
    // The first call, with no buffer, returns the UTF-16 length; the second fills a string of
    // exactly that length.
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    QString text(units, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t *>(text.data()),
                        units);
    return text;
}

}  // namespace

std::optional<QString> decodeAsTheSystem(QByteArrayView bytes, QByteArrayView legacy) {
    const QByteArray name = legacy.toByteArray();
    // Either test alone is enough to send the bytes to the code page.
    if (QStringConverter::encodingForName(name.constData()) == QStringConverter::System ||
        (!QStringDecoder(name.constData()).isValid() &&
         !QStringDecoder(kDefaultLegacyEncoding).isValid())) {
        return decodeSystemCodePage(bytes);
    }
    return std::nullopt;
}

}  // namespace quorlin::namelist
