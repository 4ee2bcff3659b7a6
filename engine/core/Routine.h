#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// An older standard library (clang 14's, as in the web build) has coroutines under experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace lg {

// What a suspended routine is waiting for.
enum class WaitKind {
    None,
    Seconds,
    Until,
    NextFrame
};

// A stepped routine: a C++20 coroutine that suspends on WaitForSeconds, WaitUntil or NextFrame.
// Hand it to Behaviour::StartCoroutine, which runs its first step at once and owns it from then on.
// Coroutines must take their arguments by value: the routine outlives the caller's stack frame.
class Routine {
public:
    struct promise_type {
        promise_type() {}  // user-declared: g++ 12 would otherwise aggregate-initialise it from the arguments
        WaitKind kind = WaitKind::None;
        double seconds = 0;
        std::function<bool()> until;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Rethrown to whoever resumed the routine; the engine logs it with the owner's name.
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes on the first frame whose time is at or past now + seconds, never earlier.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().kind = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Tests the condition once per frame, from the next frame on, and resumes when it holds.
// g++ 12 destroys some temporaries of a co_await expression twice: the members of an aggregate
// awaiter (hence the constructor) and a lambda written inside the expression. A lambda that holds
// only pointers, references or plain values is harmless; one that owns something (a shared_ptr,
// a string) must be named before the wait, which the assertion below enforces.
struct WaitUntil {
    // (Not for a WaitUntil itself: copies and moves stay copies and moves.)
    template <class Condition, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<Condition>, WaitUntil>>>
    explicit WaitUntil(Condition&& c) : condition(std::forward<Condition>(c)) {
        static_assert(std::is_lvalue_reference_v<Condition> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
                      "name a lambda that owns its captures before co_await WaitUntil{...} on it");
    }
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().kind = WaitKind::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().kind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace lg
