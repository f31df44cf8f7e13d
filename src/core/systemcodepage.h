#pragma once

#include <QByteArrayView>
#include <QString>

namespace quorlin::namelist {

/// The bytes in the system's ANSI code page, as Windows itself reads them: a byte or pair
/// the code page does not hold becomes the code page's default character, and every line end
/// stays. Qt's own decoder for the code page gives up on such bytes and returns less than was
/// there, so that a damaged list would lose names. Windows only.
QString decodeSystemCodePage(QByteArrayView bytes);

}  // namespace quorlin::namelist
