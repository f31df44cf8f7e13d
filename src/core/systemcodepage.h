#pragma once

#include "core/qtcompat.h"

#include <QString>

#include <optional>

namespace quorlin::namelist {

/// The list read the way the system itself reads text, where it should be: when `legacy`
/// names the system's ANSI code page, or when this Qt decodes neither `legacy` nor the
/// default (a Qt without ICU, as on Windows). Nothing otherwise, and nothing on a system
/// with no code page of its own: Qt's decoder reads the list then.
///
/// Windows reads a byte or pair the code page does not hold as the code page's default
/// character and keeps every line end; Qt's own decoder for the code page gives up on such
/// bytes and returns less than was there, so that a damaged list would lose names.
std::optional<QString> decodeAsTheSystem(QByteArrayView bytes, QByteArrayView legacy);

}  // namespace quorlin::namelist
