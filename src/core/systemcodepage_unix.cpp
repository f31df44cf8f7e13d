#include "core/systemcodepage.h"

namespace quorlin::namelist {

std::optional<QString> decodeAsTheSystem(QByteArrayView, QByteArrayView) {
    // No code page of the system's own: a locale's legacy encoding is Qt's to decode.
    return std::nullopt;
}

}  // namespace quorlin::namelist
