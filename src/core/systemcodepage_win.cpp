#include "core/systemcodepage.h"

#include <windows.h>

#include <climits>

namespace quorlin::namelist {

QString decodeSystemCodePage(QByteArrayView bytes) {
    // The list's size is capped far below this; a larger piece is cut rather than overflowed.
    const int size = static_cast<int>(qMin(bytes.size(), qsizetype(INT_MAX)));
    if (size == 0) {
        return {};
    }
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    QString text(units, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t *>(text.data()),
                        units);
    return text;
}

}  // namespace quorlin::namelist
