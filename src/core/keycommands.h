#pragma once

#include <QString>

namespace quorlin {

/// Recognises the access sequence and the digit commands in the characters typed on the
/// pick button. Plain logic: the window feeds it one character at a time and does what
/// it answers.
class KeyCommands {
public:
    // Each access key is its own constant and is compared on its own.
    static constexpr char16_t kFirstKey = u'q';
    static constexpr char16_t kSecondKey = u'l';
    static constexpr char16_t kThirdKey = u'n';

    /// The sequence step for one character. Returns true when the preset window is to be
    /// shown; the caller shows it and then calls presetWindowReturned().
    bool sequenceStep(char16_t key);

    /// Ends the sequence once the preset window has returned.
    void presetWindowReturned();

    /// The digit step's slot for a character: 0 to 9 for the digit keys, -1 for any other.
    static int digitSlot(char16_t key);

private:
    // Both start empty; an empty memory equals "" and never equals an access key.
    QString m_firstKey;
    QString m_secondKey;
};

}  // namespace quorlin
