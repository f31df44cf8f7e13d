#pragma once

#include "platform/error.h"
#include "platform/platform.h"

#include <exception>

namespace quorlin {

/// Runs one event handler. This is the single place where an error escaping a handler
/// turns into the standard error report; nothing is ever thrown back into Qt's own frames.
/// Returns false when the handler was abandoned.
template <typename Handler>
bool guarded(Platform &platform, Handler &&handler) {
    try {
        handler();
        return true;
    } catch (const QuorlinError &error) {
        platform.reportFatal(error);
    } catch (const std::bad_alloc &) {
        platform.reportFatal(QuorlinError::fileOpen({}, QStringLiteral("out of memory")));
    }
    return false;
}

}  // namespace quorlin
