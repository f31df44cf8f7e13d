#include "core/draw.h"

#include "core/namelist.h"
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

void DrawCycle::load(const QString &listPath) {
    m_listPath = listPath;
    m_nameCount = namelist::countNames(m_listPath);
}

QString DrawCycle::rollText(float random) const {
    return QString::number(rollNumber(random, m_nameCount));
}

std::optional<QString> DrawCycle::rollName(const QString &numberText, QByteArrayView legacy) const {
    return m_list.lineAtPosition(m_listPath, toNumber(numberText), legacy);
}

void DrawCycle::digitTyped(int slot, const SlotText &slotText) {
    if (slot == 0) {
        m_presetSlot = 0;
    } else if (slot >= 1 && slot <= 9) {
        m_presetSlot = static_cast<qint16>(slotText(slot).isEmpty() ? 0 : slot);
    }
}

QString DrawCycle::stopText(const QString &rolled, const SlotText &slotText) const {
    const bool armed = m_presetSlot >= 1 && m_presetSlot <= 9;
    return stopNumberText(rolled,
                          armed ? std::optional<QString>(slotText(m_presetSlot)) : std::nullopt);
}

std::optional<QString> DrawCycle::stopName(double number, QByteArrayView legacy) const {
    return m_list.lineAtNumber(m_listPath, number, legacy);
}

}  // namespace quorlin
