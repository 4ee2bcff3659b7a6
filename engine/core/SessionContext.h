#pragma once
#include <cassert>
#include <map>
#include <memory>
#include <typeindex>

namespace lg {

// Everything a game keeps for as long as it runs, in one object: each part of the game keeps its
// own record here (made on first use, by type), instead of in a static, so two games in one
// process share nothing. A thread runs one game at a time: the context of the game it runs is
// its current one (one game may hand over to another on the same thread by making that current).
// The engine itself never reads it; the game's accessors do.
class SessionContext {
public:
    SessionContext() = default;
    ~SessionContext();
    SessionContext(const SessionContext&) = delete;
    SessionContext& operator=(const SessionContext&) = delete;

    // This game's record of type T, made on first use.
    template <class T>
    T& get() {
        auto& slot = slots_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The context of the game this thread is running; asserts there is one.
    [[nodiscard]] static SessionContext& current() {
        assert(current_ && "no game session is running on this thread (make one current first)");
        return *current_;
    }
    [[nodiscard]] static SessionContext* currentOrNull() { return current_; }

    // Makes a context this thread's current one while it lives, then gives the previous one back.
    class Scope {
    public:
        explicit Scope(SessionContext& context) : previous_(current_) { current_ = &context; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SessionContext* previous_;
    };
    // Makes this the thread's current context from now on (until another is made current).
    void makeCurrent() { current_ = this; }

private:
    // The one thread-wide value: which game the thread runs. It holds no game state of its own.
    static thread_local SessionContext* current_;
    std::map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace lg
