#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace lg {

// Work handed to the main thread from other threads (the ad network raises its events on a thread
// of its own). post() may be called from any thread; the frame loop runs what was posted at the
// start of the next frame, in the order it was posted, on the main thread.
class MainThreadInbox {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }

    // Main thread only. Work posted while draining waits for the next frame.
    template <class OnError>
    void drain(OnError&& onError) {
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            running_.swap(pending_);
        }
        for (auto& work : running_) {
            try {
                work();
            } catch (const std::exception& e) {
                onError(e.what());
            } catch (...) {
                onError("unknown error");
            }
        }
        running_.clear();
    }

    [[nodiscard]] bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;  // main thread only
};

}  // namespace lg
