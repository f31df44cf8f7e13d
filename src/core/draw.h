#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <random>

namespace quorlin {

/// Uniform single-precision values in [0, 1) from the standard Mersenne Twister.
class RandomSource {
public:
    void seed(std::uint64_t seed);
    float next();

private:
    std::mt19937 m_engine;
};

/// The number a roll tick draws: uniform over 0 .. nameCount inclusive, so that 0 is the
/// miss and every line 1 .. nameCount can be the pick at the stop.
int rollNumber(float random, int nameCount);

/// The number text that decides a stop: the armed slot's text when one is armed and
/// reads as a number, otherwise the rolled number text left by the last tick.
QString stopNumberText(const QString &rolled, const std::optional<QString> &armedSlotText);

/// Shown when the stop lands on 0.
QString badLuckText();

}  // namespace quorlin
