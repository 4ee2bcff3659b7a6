/*
 * Runs the lives of scene objects: creates and copies them, wakes their behaviours and steps the
 * frames. Behaviours are registered in behaviours_ as they wake and routines in routines_.
 * Callbacks may add to both lists while they are being walked, so the walks go by index, and ended
 * items are set to null or marked dead until step sweeps them. Removal works in two stages as
 * well: Destroy marks and queues an object, and runRemovals frees it later in the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"

namespace lg {

// One started routine with what it waits for. Entries are held by pointer, so a reference to one
// stays good when routines_ grows during a resume.
struct Engine::RoutineEntry {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    // The first frame in which the routine may go on, whatever else it waits for.
    std::uint64_t readyFrame = 0;
    std::function<bool()> until;
    // Set to end the routine; the coroutine itself is destroyed later, in the sweep at the end of
    // step.
    bool dead = false;
    // True while the coroutine is executing, when it must be neither resumed again nor destroyed.
    bool running = false;
};

namespace {
// Frame times are sums of floating-point steps; a wait that lands within a nanosecond of a frame
// counts as reached, so a wait of exactly one step never slips a frame through rounding.
constexpr double kTimeEpsilon = 1e-9;

template <class Fn>
void forEachBehaviour(GameObject& object, Fn&& fn) {
    // The size is read anew at each turn, since a callback may add components to this object.
    for (std::size_t i = 0; i < object.components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object.components()[i].get())) fn(*b);
}
}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<AudioDevice> audio)
    : config_(std::move(config)),
      random_(config_.seed),
      resources_(config_.dataDir, config_.baseDataDir),
      application_(config_.dataDir, config_.saveDir),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudio>()),
      scenes_(*this),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      templates_(std::make_unique<Scene>("templates", -1, true)) {}

Engine::~Engine() {
    // Everything is removed as at a scene change, so behaviours hear OnDestroy and let go of
    // whatever they published (their instance fields).
    for (auto* scene : {active_.get(), persistent_.get()}) {
        // Marking the objects first makes a Destroy call from OnDestroy return at once, instead of
        // queueing an object that is being freed here.
        for (auto& root : scene->roots_) markRemoved(*root);
        while (!scene->roots_.empty()) destroyTree(*scene->roots_.back());
    }
    // The coroutines go after the objects: destroyTree has only marked their entries dead, and no
    // sweep follows any more.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
}

Store& Engine::prefs() {
    if (!store_) store_ = std::make_unique<Store>(std::filesystem::path(config_.saveDir) / "prefs.db", log_);
    return *store_;
}

// ---- objects ----

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so the
    // reference stays valid after the move.
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        (building_ ? building_ : active_.get())->adopt(std::move(object));
    }
    return ref;
}

GameObject& Engine::CreateTemplate(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    templates_->adopt(std::move(object));
    return ref;
}

// Copies in two passes. The whole tree is cloned first, filling the map, and only then are
// references remapped, because a component may point at one that is cloned after it. References to
// things outside the tree are not in the map and stay as they are.
GameObject& Engine::copyInto(const GameObject& original, GameObject* parent) {
    CloneMap map;
    auto copy = original.cloneTree(map);
    GameObject& ref = *copy;
    std::function<void(GameObject&)> remap = [&](GameObject& o) {
        for (auto& c : o.components_) c->remapReferences(map);
        for (auto& child : o.children_) remap(*child);
    };
    remap(ref);
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        (building_ ? building_ : active_.get())->adopt(std::move(copy));
    }
    return ref;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = copyInto(original, parent);
    // A copy made while a scene is being built stays asleep; replaceActiveScene wakes it with the
    // rest of the scene.
    if (!copy.isTemplate() && copy.scene() != building_) awaken(copy);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 worldPosition, float rotation, GameObject* parent) {
    // Placed before it wakes, so its creation call sees where it stands.
    GameObject& copy = copyInto(original, parent);
    copy.setPosition(worldPosition);
    // The rotation asked for is in world terms, so the parent's is taken off: 90 under a parent at
    // 30 is stored as 60.
    copy.localRotation = rotation - (parent ? parent->rotation() : 0.f);
    if (!copy.isTemplate() && copy.scene() != building_) awaken(copy);
    return copy;
}

void Engine::markRemoved(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.children_) markRemoved(*c);
}

void Engine::Destroy(GameObject* object) {
    // Marking covers the children too, so a repeated request, or one for a child of an object
    // already on its way out, ends here.
    if (!object || object->destroyed_) return;
    markRemoved(*object);
    removals_.push_back(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* top = object;
    while (top->parent_) top = top->parent_;  // the whole hierarchy is kept, as on the platform
    if (top->scene_ == persistent_.get() || top->isTemplate()) return;
    persistent_->adopt(top->detach());
}

// Searches depth first, a parent before its children, and the active scene before the kept
// objects. An inactive object hides everything below it.
GameObject* Engine::Find(std::string_view name) const {
    std::function<GameObject*(const std::vector<std::unique_ptr<GameObject>>&)> search =
        [&](const std::vector<std::unique_ptr<GameObject>>& list) -> GameObject* {
        for (const auto& o : list) {
            if (!o->active_) continue;
            if (o->name == name) return o.get();
            if (auto* found = search(o->children_)) return found;
        }
        return nullptr;
    };
    if (auto* found = search(active_->roots_)) return found;
    return search(persistent_->roots_);
}

void Engine::forEachRoot(const std::function<void(GameObject&)>& fn) const {
    for (std::size_t i = 0; i < active_->roots_.size(); ++i) fn(*active_->roots_[i]);
    for (std::size_t i = 0; i < persistent_->roots_.size(); ++i) fn(*persistent_->roots_[i]);
}

Camera* Engine::mainCamera() const {
    Camera* found = nullptr;
    std::function<void(GameObject&)> search = [&](GameObject& o) {
        // The first camera in tree order wins; once it is found, the remaining calls return at
        // once.
        if (found || !o.activeSelf()) return;
        if (auto* c = o.GetComponent<Camera>()) {
            found = c;
            return;
        }
        for (auto& child : o.children_) search(*child);
    };
    forEachRoot(search);
    return found;
}

// ---- lifecycle ----

void Engine::guarded(const Behaviour& behaviour, const char* what, const std::function<void()>& fn) {
    // An exception from game code ends here as a log line, so one failing behaviour does not keep
    // the others from their calls.
    try {
        fn();
    } catch (const std::exception& e) {
        log_.error(behaviour.gameObject().name + ": " + behaviour.typeName() + "." + what + " failed: " + e.what());
    } catch (...) {
        log_.error(behaviour.gameObject().name + ": " + behaviour.typeName() + "." + what + " failed");
    }
}

void Engine::objectAttached(GameObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    // On a template, an inactive object or a scene still being built, the component is only
    // attached; awaken calls it when its object comes to life.
    if (!b || object.isTemplate() || object.scene() == building_ || !object.activeInHierarchy()) return;
    behaviours_.push_back(b);
    b->awoken_ = true;
    guarded(*b, "Awake", [b] { b->Awake(); });
    if (b->enabled_ && !b->destroyed_) guarded(*b, "OnEnable", [b] { b->OnEnable(); });
}

// Serves new objects and reactivated ones alike. A behaviour that has already had Awake gets only
// OnEnable, so it is registered once however often its object is switched. Parents wake before
// their children, and an inactive child is passed over with its whole branch.
void Engine::awaken(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed_) return;
    forEachBehaviour(object, [&](Behaviour& b) {
        if (b.awoken_) {
            if (b.enabled_) guarded(b, "OnEnable", [&b] { b.OnEnable(); });
            return;
        }
        behaviours_.push_back(&b);
        b.awoken_ = true;
        guarded(b, "Awake", [&b] { b.Awake(); });
        // Read after Awake, which may have switched the behaviour off.
        if (b.enabled_ && !b.destroyed_) guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    });
    for (std::size_t i = 0; i < object.children_.size(); ++i) awaken(*object.children_[i]);
}

void Engine::activationChanged(GameObject& object, bool nowActive) {
    if (object.isTemplate() || object.scene() == building_) return;
    if (nowActive) {
        awaken(object);
        return;
    }
    // Everything below that was active goes quiet; its routines end, as on the platform.
    std::function<void(GameObject&)> quiet = [&](GameObject& o) {
        forEachBehaviour(o, [&](Behaviour& b) {
            if (!b.awoken_ || b.destroyed_) return;
            // The routines are ended, not paused: switching the object on again does not bring
            // them back.
            stopRoutinesOf(b);
            if (b.enabled_) guarded(b, "OnDisable", [&b] { b.OnDisable(); });
        });
        for (auto& c : o.children_)
            if (c->active_) quiet(*c);
    };
    quiet(object);
}

// The order matters: a behaviour gets Start before its first Update, routines see the frame's
// updates done, and objects are freed only after game code has had its turn. The frame count goes
// up first, because routines compare it with their readyFrame.
void Engine::step(double deltaTime) {
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;
    deliverInput();
    runStarts();
    runUpdates();
    runRoutines();
    runRemovals();
    scenes_.processPendingLoads();
    // Drop the registry slots and routines that ended this frame.
    std::erase(behaviours_, nullptr);
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        // A coroutine may be destroyed only while suspended, so a running one is left for a later
        // sweep.
        if (!r->dead || r->running) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
}

void Engine::runStarts() {
    // The count is fixed up front: behaviours that wake during these calls get their Start in the
    // next frame.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        b->started_ = true;
        guarded(*b, "Start", [b] { b->Start(); });
    }
}

void Engine::runUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour woken after this frame's starts has no Start behind it yet and is skipped
        // until it has.
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        guarded(*b, "Update", [b] { b->Update(); });
    }
}

// ---- routines ----

RoutineId Engine::startRoutine(Behaviour& owner, Routine routine) {
    // No entry is made for an owner that cannot run it; the caller gets 0 in place of an id.
    if (owner.destroyed_ || owner.gameObject().isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        log_.error("Routine not started: " + owner.gameObject().name + " is inactive or removed");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->handle = routine.release();
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    const RoutineId id = ref.id;
    if (!resumeRoutine(ref)) ref.dead = true;  // the first step runs now, in the caller
    return id;
}

// Runs the routine to its next wait and returns whether it is to go on. False means it finished,
// threw, or was stopped during this very step, and the caller then marks the entry dead.
bool Engine::resumeRoutine(RoutineEntry& entry) {
    entry.running = true;
    try {
        entry.handle.resume();
    } catch (const std::exception& e) {
        entry.running = false;
        log_.error(entry.owner->gameObject().name + ": routine failed: " + e.what());
        return false;
    } catch (...) {
        entry.running = false;
        log_.error(entry.owner->gameObject().name + ": routine failed");
        return false;
    }
    entry.running = false;
    if (entry.handle.done() || entry.dead) return false;
    scheduleWait(entry);
    return true;
}

void Engine::scheduleWait(RoutineEntry& entry) {
    auto& promise = entry.handle.promise();
    entry.kind = promise.kind;
    // Even a wait of zero seconds lasts until the next frame: a routine that waits in frame 10
    // goes on in frame 11 at the earliest.
    entry.readyFrame = time_.frameCount + 1;
    // Counted from the frame's time: a wait of 0.5 begun at 2.0 ends in the first frame at or
    // after 2.5.
    if (entry.kind == WaitKind::Seconds) entry.wakeTime = time_.time + promise.seconds;
    if (entry.kind == WaitKind::Until) entry.until = std::move(promise.until);
}

void Engine::runRoutines() {
    // Routines started during this pass have already run their first step in startRoutine, so they
    // are left for the next frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || e->running || time_.frameCount < e->readyFrame) continue;
        bool ready = true;
        if (e->kind == WaitKind::Seconds) ready = time_.time + kTimeEpsilon >= e->wakeTime;
        if (e->kind == WaitKind::Until) {
            try {
                ready = e->until();
            } catch (...) {
                log_.error(e->owner->gameObject().name + ": routine condition failed");
                e->dead = true;
                continue;
            }
        }
        // The condition is game code and may have stopped this routine, so dead is looked at
        // again.
        if (!ready || e->dead) continue;
        if (!resumeRoutine(*e)) e->dead = true;
    }
}

void Engine::stopRoutine(RoutineId id) {
    // Only marks the entry, which lets a routine stop itself or a neighbour while runRoutines is
    // walking the list.
    for (auto& r : routines_)
        if (r->id == id) r->dead = true;
}

void Engine::stopRoutinesOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->dead = true;
}

std::size_t Engine::runningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead; }));
}

// ---- removal and scenes ----

void Engine::destroyTree(GameObject& object) {
    const bool wasActive = object.activeInHierarchy();
    // Goes through children before their parent, so a parent's OnDestroy can still reach them. The
    // active flag is carried down from the top, so OnDisable goes only to behaviours that were
    // really active.
    std::function<void(GameObject&, bool)> visit = [&](GameObject& o, bool active) {
        for (std::size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i], active && o.children_[i]->active_);
        forEachBehaviour(o, [&](Behaviour& b) {
            if (b.destroyed_) return;
            stopRoutinesOf(b);
            // A behaviour that never had Awake is removed without any call.
            if (b.awoken_) {
                if (active && b.enabled_) guarded(b, "OnDisable", [&b] { b.OnDisable(); });
                guarded(b, "OnDestroy", [&b] { b.OnDestroy(); });
            }
            b.destroyed_ = true;
            // The slot is emptied rather than erased, so the other positions hold until step
            // sweeps the list.
            std::replace(behaviours_.begin(), behaviours_.end(), &b, static_cast<Behaviour*>(nullptr));
        });
        // The input state holds plain pointers to objects, which would be left dangling once this
        // one is freed.
        if (input_.pressedWorld_ == &o) input_.pressedWorld_ = nullptr;
        if (input_.hoveredWorld_ == &o) input_.hoveredWorld_ = nullptr;
        if (input_.pressedButton_ == &o) input_.pressedButton_ = nullptr;
    };
    visit(object, wasActive);
    auto owned = object.detach();  // deleted here, with its children and components
}

void Engine::runRemovals() {
    // OnDestroy may ask for further removals; they form a new batch, and the loop goes on until
    // none is left.
    while (!removals_.empty()) {
        auto batch = std::move(removals_);
        removals_.clear();
        // An object below another removed object goes with its ancestor.
        std::vector<GameObject*> tops;
        // Destroying a child and then its parent puts both in the batch. Freeing the parent frees
        // the child, so only the parent is kept and the child's pointer is not used again.
        for (GameObject* o : batch) {
            bool underRemoved = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(batch.begin(), batch.end(), p) != batch.end()) underRemoved = true;
            if (!underRemoved) tops.push_back(o);
        }
        for (GameObject* o : tops) destroyTree(*o);
    }
}

void Engine::replaceActiveScene(int buildIndex, const std::string& name, const SceneBuilder& builder) {
    // Unload: every object of the old scene goes, except those kept across loads. Marked first,
    // so that removal requests made while it unloads do not point into freed objects.
    runRemovals();
    for (auto& root : active_->roots_) markRemoved(*root);
    while (!active_->roots_.empty()) destroyTree(*active_->roots_.back());
    // Templates last as long as their scene, so the builder has to create those the new scene
    // needs.
    templates_ = std::make_unique<Scene>("templates", -1, true);
    active_ = std::make_unique<Scene>(name, buildIndex);
    // From here until it is reset, new root objects go to this scene and nothing in it wakes.
    building_ = active_.get();
    try {
        builder(*this);
    } catch (const std::exception& e) {
        // What was built before the exception stays and is woken below like a complete scene.
        log_.error("Scene '" + name + "' could not be built: " + e.what());
    }
    // Reset before the waking, since awakened code may create copies, and those have to wake at
    // once.
    building_ = nullptr;
    // Every object of the scene is created before any of them wakes. A creation call may keep its
    // object across loads, which takes it out of the root list: wake from a copy of the list.
    std::vector<GameObject*> roots;
    for (auto& root : active_->roots_) roots.push_back(root.get());
    for (GameObject* root : roots) awaken(*root);
}

}  // namespace lg
