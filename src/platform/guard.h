#pragma once

#include "core/error.h"
#include "platform/platform.h"

#include <exception>
#include <new>

namespace quorlin {

/// Runs one event handler. This is the single place where an error escaping a handler
/// turns into the standard error report; nothing is ever thrown back into Qt's own frames,
/// which cannot unwind through C++ exceptions safely. Returns false when the handler was
/// abandoned.
template <typename Handler>
bool guarded(Platform &platform, Handler &&handler) {
    try {
        handler();
        return true;
    } catch (const QuorlinError &error) {
        platform.reportFatal(error);
    } catch (const std::bad_alloc &) {
        platform.reportFatal(QuorlinError::outOfMemory());
    } catch (const std::exception &error) {
        // Caught last: whatever the handler met that it had no kind for is still reported,
        // with the little the exception says about itself.
        platform.reportFatal(QuorlinError::unexpected(QString::fromUtf8(error.what())));
    } catch (...) {
        platform.reportFatal(QuorlinError::unexpected(QStringLiteral("unknown exception")));
    }
    return false;
}

}  // namespace quorlin
