#include "engine/core/SessionContext.h"

namespace lg {

thread_local SessionContext* SessionContext::current_ = nullptr;

SessionContext::~SessionContext() {
    // The records go while this context is the current one (what they hold may reach back through
    // the game's accessors as it goes); then the thread runs no game, or the one it ran before.
    SessionContext* const previous = current_ == this ? nullptr : current_;
    current_ = this;
    slots_.clear();
    current_ = previous;
}

}  // namespace lg
