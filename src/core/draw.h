#pragma once

#include "core/namelist.h"
#include "core/qtcompat.h"

#include <QString>

#include <cstdint>
#include <functional>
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

/// The main window's draw without its widgets: the list it draws from, how many names that
/// list held at start, the preset slot armed, and every decision a click, a tick or a typed
/// digit makes. The number itself stays with the caller, as the text of the window's hidden
/// number label: its conversion is where a type-mismatch error comes from.
class DrawCycle {
public:
    /// The load: fixes the list file and counts its names. Throws the pass's errors.
    void load(const QString &listPath);

    const QString &listPath() const { return m_listPath; }
    qint16 nameCount() const { return m_nameCount; }
    /// The armed slot, 1 to 9, or 0 when none is armed.
    qint16 presetSlot() const { return m_presetSlot; }

    /// The number text of one roll tick, from a uniform value in [0, 1).
    QString rollText(float random) const;
    /// The name a roll tick shows for the number text: the line at that zero-based position,
    /// if one matches exactly. Throws the type mismatch and the pass's errors.
    std::optional<QString> rollName(const QString &numberText, QByteArrayView legacy) const;

    /// A preset slot's text, read from the preset window (which loads it when needed).
    using SlotText = std::function<QString(int slot)>;

    /// A digit typed on the pick button, as KeyCommands::digitSlot gives it: 0 disarms; 1 to
    /// 9 arms that slot when its text is filled in and disarms when it is empty; anything
    /// else changes nothing. The slot's text is read only for 1 to 9.
    void digitTyped(int slot, const SlotText &slotText);

    /// The number text a stop lands on: the armed slot's text when a slot is armed and its
    /// text reads as a number, else the rolled one. The slot's text is read only when one is
    /// armed.
    QString stopText(const QString &rolled, const SlotText &slotText) const;
    /// Whether the stop's number is the miss, which shows badLuckText().
    static bool isMiss(double number) { return number == 0; }
    /// The name a stop shows for its number: the line with that one-based number, if one
    /// matches exactly. Throws the pass's errors.
    std::optional<QString> stopName(double number, QByteArrayView legacy) const;

private:
    QString m_listPath;
    // The passes of a roll read the list twenty times a second; unchanged, it is read once.
    mutable namelist::ListCache m_list;
    qint16 m_nameCount = 0;
    qint16 m_presetSlot = 0;
};

}  // namespace quorlin
