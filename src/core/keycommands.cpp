/*
 * Follows the q, l, n access sequence one key at a time and maps digit keys to slots.
 */
#include "core/keycommands.h"

namespace quorlin {

bool KeyCommands::sequenceStep(char16_t key) {
    const QString first(QChar{kFirstKey});
    const QString second(QChar{kSecondKey});
    if (key == kFirstKey) {
        m_firstKey = first;
        m_secondKey.clear();
        return false;
    }
    if (key == kSecondKey) {
        // An 'l' advances only right after a 'q'; a repeated 'l' starts the sequence over.
        if (m_firstKey == first && m_secondKey.isEmpty()) {
            m_secondKey = second;
        } else {
            m_firstKey.clear();
        }
        return false;
    }
    if (key == kThirdKey) {
        if (m_secondKey == second && m_firstKey == first) {
            // The keys stay remembered until presetWindowReturned clears the first one.
            return true;
        }
        m_firstKey.clear();
        return false;
    }
    m_firstKey.clear();
    return false;
}

void KeyCommands::presetWindowReturned() {
    m_firstKey.clear();
}

int KeyCommands::digitSlot(char16_t key) {
    if (key >= u'0' && key <= u'9') {
        // For example, '7' gives slot 7.
        return key - u'0';
    }
    return -1;
}

}  // namespace quorlin
