#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lg {

class Engine;
class Log;
class Scene;
class World;
struct Time;

// A scene load started in the background. It completes only after activation is allowed and the
// new scene has been set up; a routine names a lambda that tests op->isDone() and waits on it with WaitUntil.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] float progress() const { return done_ ? 1.f : 0.9f; }

private:
    friend class SceneFlow;
    int buildIndex_ = -1;
    std::uint64_t readyFrame_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Engine&)>;

// The scene flow: the one list of scenes (names with their positions) and the one place every
// scene load goes through, at once or in the background. Loads happen at the end of the frame.
class SceneFlow {
public:
    SceneFlow(Engine& engine, World& world, const Time& time, Log& log);

    // Adds a scene to the list; its position is the order of registration.
    void add(std::string name, SceneBuilder builder);
    [[nodiscard]] int count() const { return static_cast<int>(scenes_.size()); }
    [[nodiscard]] std::optional<int> indexOf(const std::string& name) const;
    [[nodiscard]] const std::string& nameAt(int index) const { return scenes_.at(static_cast<std::size_t>(index)).name; }

    // Replaces the active scene at the end of this frame. Unknown names and positions are logged.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Starts a background load; the switch waits until allowSceneActivation is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // True while a load asked for this frame, or a background load, has not happened yet.
    [[nodiscard]] bool loadPending() const { return pending_.has_value() || !async_.empty(); }

    [[nodiscard]] std::string activeSceneName() const;

    // Called after every scene load, with the scene that was loaded.
    using LoadedHandler = std::function<void(Scene&)>;
    int subscribeSceneLoaded(LoadedHandler handler);
    void unsubscribeSceneLoaded(int id);

    // A scene that needs what may still be on its way (files a web page fetches after the start,
    // a dictionary being built): a load of it waits, the scene before staying, until `readiness`
    // gives nothing; while it waits it gives what the player is told ("Getting the words
    // ready… 40%").
    using Readiness = std::function<std::optional<std::string>(Engine&)>;
    void setReadiness(const std::string& name, Readiness readiness);
    // Hears what a load waits for, each time that changes ("" once it goes ahead).
    using WaitingHandler = std::function<void(Engine&, const std::string&)>;
    void onWaiting(WaitingHandler handler) { onWaiting_ = std::move(handler); }
    [[nodiscard]] const std::string& waitingFor() const { return waitingFor_; }

    // The frame loop's scene pass: runs the loads that are due.
    void processPendingLoads();
    // Loads a scene now, outside the frame loop (the first scene of a run).
    void loadNow(int buildIndex);

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
        Readiness readiness;
    };
    bool validIndex(int buildIndex) const;
    // Whether a load of the scene may go ahead now; tells what it waits for when not.
    bool mayLoad(int buildIndex);
    void tellWaiting(const std::string& what);

    Engine& engine_;
    World& world_;
    const Time& time_;
    Log& log_;
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::vector<std::pair<int, LoadedHandler>> loadedHandlers_;
    int nextHandlerId_ = 1;
    WaitingHandler onWaiting_;
    std::string waitingFor_;
};

}  // namespace lg
