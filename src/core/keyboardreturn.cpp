/*
 * Keeps a short record of which window got the keyboard and when, and answers who held it before a
 * press. keyboardReturn turns that answer into the window to hand the keyboard back to.
 */
#include "core/keyboardreturn.h"

namespace quorlin {

namespace {

// Whether a comes before b on a 32-bit millisecond clock that wraps around every 49 days:
// the two are taken to lie within half its span of each other, as X11 compares its times.
bool earlier(quint32 a, quint32 b) {
    // The difference is read as signed. With a = 0xFFFFFFF0 and b = 0x10 it is -32, so a counts as
    // earlier even though it is larger.
    return static_cast<qint32>(a - b) < 0;
}

}  // namespace

KeyboardHolder ActivationHistory::holder(SystemWindow window, bool ours) {
    if (window == 0) {
        return {};
    }
    return {ours ? KeyboardHolder::Kind::us : KeyboardHolder::Kind::other, window};
}

void ActivationHistory::startedWith(SystemWindow window, bool ours) {
    m_initial = holder(window, ours);
}

void ActivationHistory::activated(SystemWindow window, bool ours, quint32 time) {
    m_activations.append({holder(window, ours), time});
    // Past eight entries the oldest goes, and m_forgot stops holderBefore from falling back to
    // m_initial.
    if (m_activations.size() > kRemembered) {
        m_activations.removeFirst();
        m_forgot = true;
    }
}

void ActivationHistory::activatedFrom(SystemWindow window, quint32 time, SystemWindow previous,
                                      bool previousOurs) {
    // The unknown-time entry for previous is always taken as before any press, so it is found once
    // the own window's entry is skipped.
    m_activations.append({holder(previous, previousOurs), time, false});
    activated(window, true, time);
}

KeyboardHolder ActivationHistory::holderBefore(quint32 time) const {
    for (auto it = m_activations.crbegin(); it != m_activations.crend(); ++it) {
        bool ofThePress = false;
        if (it->timeKnown) {
            // With a press at 5000, an own window given the keyboard at 4950 counts as the press's
            // and is skipped; another program's window at 4950 is returned.
            ofThePress = it->holder.kind == KeyboardHolder::Kind::us
                             ? !earlier(it->time, time - kPressLeadMs)
                             : !earlier(it->time, time);
        }
        if (!ofThePress) {
            return it->holder;
        }
    }
    return m_forgot ? KeyboardHolder{} : m_initial;
}

std::optional<SystemWindow> keyboardReturn(DrawStart start, const KeyboardHolder &before,
                                           bool stillThere) {
    if (start != DrawStart::pointer || before.kind != KeyboardHolder::Kind::other || !stillThere) {
        return std::nullopt;
    }
    return before.window;
}

}  // namespace quorlin
