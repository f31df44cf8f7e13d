#include "core/draw.h"

#include "core/numbertext.h"

#include <cmath>

namespace quorlin {

void RandomSource::seed(std::uint64_t seed) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    m_engine.seed(sequence);
}

float RandomSource::next() {
    // The top 24 bits fill a float's mantissa exactly: every value k / 2^24 is equally
    // likely and 1.0 can never come out.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(m_engine() >> 8) * kScale;
}

int rollNumber(float random, int nameCount) {
    const double scaled = static_cast<double>(random) * (static_cast<double>(nameCount) + 1.0);
    return static_cast<int>(std::floor(scaled));
}

QString stopNumberText(const QString &rolled, const std::optional<QString> &armedSlotText) {
    // An emptied or mistyped slot must not end the program in front of a class: it is
    // passed over as if nothing were armed.
    if (armedSlotText && parseNumber(*armedSlotText)) {
        return *armedSlotText;
    }
    return rolled;
}

QString badLuckText() {
    return QStringLiteral("运气不好，重来！");
}

}  // namespace quorlin
