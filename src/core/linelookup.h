#pragma once

#include "core/listencoding.h"
#include "core/qtcompat.h"

#include <QString>

#include <optional>

namespace quorlin::namelist {

/// How many lines a list holds, and the one line a pass asks for.
struct LineLookup {
    qsizetype count = 0;
    std::optional<QString> line;

    friend bool operator==(const LineLookup &, const LineLookup &) = default;
};

/// splitLines(decode(bytes)) reduced to what a pass needs: `count` is its size, `line` its
/// entry at `index` when 0 <= index < count and empty otherwise. Must agree with lineSpans
/// (lineends.h); tst_namelist and the list reader's fuzz target compare the two. The same answer,
/// found in the bytes: the encoding is decided on the whole of them as decode does, the line ends
/// are found among the bytes, and only the wanted line is decoded. No file is touched.
LineLookup lineInBytes(QByteArrayView bytes, qsizetype index,
                       QByteArrayView legacy = kDefaultLegacyEncoding);

}  // namespace quorlin::namelist
