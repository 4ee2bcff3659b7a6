/*
 * Owns the game objects in three scenes (active, kept across loads, templates) and drives the
 * callbacks of the behaviours on them. awaken() and objectAttached() enter behaviours in the
 * shared behaviours_ list, which the start, update and late update passes walk. Destroy() only
 * marks and queues; runRemovals() later takes the queued trees apart through destroyTree(), which
 * blanks their list slots until compact() drops them. Objects of the scene in building_ stay
 * asleep until replaceActiveScene() wakes them together once the build ends.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Log.h"

namespace lg {

namespace {

// The size and the element are looked up afresh on each turn, because a callback may attach
// another component and make the vector reallocate.
template <class Fn>
void forEachBehaviour(GameObject& object, Fn&& fn) {
    for (std::size_t i = 0; i < object.components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object.components()[i].get())) fn(*b);
}

}  // namespace

World::World(Log& log, Scheduler& scheduler, Application& application, AudioDevice& audio)
    : log_(log),
      scheduler_(scheduler),
      application_(application),
      audio_(&audio),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      templates_(std::make_unique<Scene>("templates", -1, true)) {}

World::~World() {
    // Everything is removed as at a scene change, so behaviours hear OnDestroy and let go of
    // whatever they published (their instance fields).
    for (auto* scene : {active_.get(), persistent_.get()}) {
        // The whole scene is marked before its first object goes, so a Destroy() made from an
        // OnDestroy() call returns early and queues no pointer to an object about to be freed.
        for (auto& root : scene->roots_) markRemoved(*root);
        while (!scene->roots_.empty()) destroyTree(*scene->roots_.back());
    }
}

// ---- objects ----

GameObject& World::adoptNew(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        (building_ ? building_ : active_.get())->adopt(std::move(object));
    }
    return ref;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return adoptNew(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

GameObject& World::CreateTemplate(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    templates_->adopt(std::move(object));
    return ref;
}

// Remapping waits until the whole tree is cloned, so the map is complete when a component refers
// to an object copied after it. The copy is returned asleep, and the caller decides whether to
// wake it.
GameObject& World::copyInto(const GameObject& original, GameObject* parent) {
    CloneMap map;
    auto copy = original.cloneTree(map);
    std::function<void(GameObject&)> remap = [&](GameObject& o) {
        for (auto& c : o.components_) c->remapReferences(map);
        for (auto& child : o.children_) remap(*child);
    };
    remap(*copy);
    return adoptNew(std::move(copy), parent);
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = copyInto(original, parent);
    if (!copy.isTemplate() && copy.scene() != building_) awaken(copy);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 worldPosition, float rotation, GameObject* parent) {
    // Placed before it wakes, so its creation call sees where it stands.
    GameObject& copy = copyInto(original, parent);
    copy.setPosition(worldPosition);
    // The rotation asked for is in world terms: 90 under a parent turned by 30 is stored as 60.
    copy.localRotation = rotation - (parent ? parent->rotation() : 0.f);
    if (!copy.isTemplate() && copy.scene() != building_) awaken(copy);
    return copy;
}

void World::markRemoved(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.children_) markRemoved(*c);
}

void World::Destroy(GameObject* object) {
    // An object already marked, itself or through an ancestor, is not queued again. A child
    // removed before its parent does leave both in the queue, which runRemovals() sorts out.
    if (!object || object->destroyed_) return;
    markRemoved(*object);
    removals_.push_back(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* top = object;
    while (top->parent_) top = top->parent_;  // the whole hierarchy is kept, as on the platform
    if (top->scene_ == persistent_.get() || top->isTemplate()) return;
    persistent_->adopt(top->detach());
}

// Searches depth first, so a match deep under the first root beats one at the second root. An
// inactive object hides its whole subtree.
GameObject* World::Find(std::string_view name) const {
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

void World::forEachRoot(const std::function<void(GameObject&)>& fn) const {
    for (std::size_t i = 0; i < active_->roots_.size(); ++i) fn(*active_->roots_[i]);
    for (std::size_t i = 0; i < persistent_->roots_.size(); ++i) fn(*persistent_->roots_[i]);
}

// ---- lifecycle ----

void World::guarded(const Behaviour& behaviour, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log_.error(behaviour.gameObject().name + ": " + behaviour.typeName() + "." + what + " failed: " + e.what());
    } catch (...) {
        log_.error(behaviour.gameObject().name + ": " + behaviour.typeName() + "." + what + " failed");
    }
}

void World::objectAttached(GameObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b || object.isTemplate() || object.scene() == building_ || !object.activeInHierarchy()) return;
    behaviours_.push_back(b);
    b->awoken_ = true;
    guarded(*b, "Awake", [b] { b->Awake(); });
    if (b->enabled_ && !b->destroyed_) guarded(*b, "OnEnable", [b] { b->OnEnable(); });
}

void World::awaken(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed_) return;
    forEachBehaviour(object, [&](Behaviour& b) {
        // A behaviour that has already had Awake(), such as one on an object switched back on,
        // gets OnEnable() only. Registering it again would give it two updates a frame.
        if (b.awoken_) {
            if (b.enabled_) guarded(b, "OnEnable", [&b] { b.OnEnable(); });
            return;
        }
        behaviours_.push_back(&b);
        b.awoken_ = true;
        guarded(b, "Awake", [&b] { b.Awake(); });
        if (b.enabled_ && !b.destroyed_) guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    });
    for (std::size_t i = 0; i < object.children_.size(); ++i) awaken(*object.children_[i]);
}

void World::activationChanged(GameObject& object, bool nowActive) {
    if (object.isTemplate() || object.scene() == building_) return;
    if (nowActive) {
        awaken(object);
        return;
    }
    // Everything below that was active goes quiet; its routines end, as on the platform.
    std::function<void(GameObject&)> quiet = [&](GameObject& o) {
        forEachBehaviour(o, [&](Behaviour& b) {
            if (!b.awoken_ || b.destroyed_) return;
            scheduler_.stopAllOf(b);
            if (b.enabled_) guarded(b, "OnDisable", [&b] { b.OnDisable(); });
        });
        // A child switched off on its own is skipped with everything below it, since it was
        // already quiet.
        for (auto& c : o.children_)
            if (c->active_) quiet(*c);
    };
    quiet(object);
}

void World::runStarts() {
    // Behaviours registered during the pass wait for the next one: if the first of 3 creates a
    // fourth in Start(), n stays 3. The fourth then gets no Update() this frame either, as
    // runUpdates() requires started_.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a Start() that throws is not tried again and Update() still
        // follows.
        b->started_ = true;
        guarded(*b, "Start", [b] { b->Start(); });
    }
    activeSceneStarted_ = true;
}

void World::runUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
        guarded(*b, "Update", [b] { b->Update(); });
    }
}

void World::runLateUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->lateUpdate_ || !b->started_ || !b->isActiveAndEnabled()) continue;
        guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
}

void World::compact() { std::erase(behaviours_, nullptr); }

int World::subscribeRemoved(std::function<void(GameObject&)> handler) {
    removedHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

// ---- removal and scenes ----

void World::destroyTree(GameObject& object) {
    const bool wasActive = object.activeInHierarchy();
    std::function<void(GameObject&, bool)> visit = [&](GameObject& o, bool active) {
        for (std::size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i], active && o.children_[i]->active_);
        forEachBehaviour(o, [&](Behaviour& b) {
            if (b.destroyed_) return;
            scheduler_.stopAllOf(b);
            if (b.awoken_) {
                // The active flag carries the state from before the removal down the tree, so a
                // behaviour under an inactive object gets OnDestroy() without OnDisable().
                if (active && b.enabled_) guarded(b, "OnDisable", [&b] { b.OnDisable(); });
                guarded(b, "OnDestroy", [&b] { b.OnDestroy(); });
            }
            b.destroyed_ = true;
            // The slot is blanked rather than erased, because a pass may be walking the list by
            // index.
            std::replace(behaviours_.begin(), behaviours_.end(), &b, static_cast<Behaviour*>(nullptr));
        });
        for (auto& [id, handler] : removedHandlers_) handler(o);
    };
    visit(object, wasActive);
    auto owned = object.detach();  // deleted here, with its children and components
}

void World::runRemovals() {
    while (!removals_.empty()) {
        // The queue is emptied first, so removals requested by the callbacks form a new batch,
        // handled by the next turn of the loop.
        auto batch = std::move(removals_);
        removals_.clear();
        // An object below another removed object goes with its ancestor.
        std::vector<GameObject*> tops;
        // With A and its child B both queued, only A becomes a top. Its destroyTree() visits B
        // too, so a separate call for B could use a freed object.
        for (GameObject* o : batch) {
            bool underRemoved = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(batch.begin(), batch.end(), p) != batch.end()) underRemoved = true;
            if (!underRemoved) tops.push_back(o);
        }
        for (GameObject* o : tops) destroyTree(*o);
    }
}

void World::replaceActiveScene(int buildIndex, const std::string& name, const std::function<void()>& build) {
    // Unload: every object of the old scene goes, except those kept across loads. Marked first,
    // so that removal requests made while it unloads do not point into freed objects.
    runRemovals();
    for (auto& root : active_->roots_) markRemoved(*root);
    while (!active_->roots_.empty()) destroyTree(*active_->roots_.back());
    templates_ = std::make_unique<Scene>("templates", -1, true);
    active_ = std::make_unique<Scene>(name, buildIndex);
    activeSceneStarted_ = false;
    building_ = active_.get();
    try {
        build();
    } catch (const std::exception& e) {
        log_.error("Scene '" + name + "' could not be built: " + e.what());
    }
    // Cleared before the waking below, so that objects created by an Awake() call wake at once
    // instead of being taken for part of the build.
    building_ = nullptr;
    // Every object of the scene is created before any of them wakes. A creation call may keep its
    // object across loads, which takes it out of the root list: wake from a copy of the list.
    std::vector<GameObject*> roots;
    for (auto& root : active_->roots_) roots.push_back(root.get());
    // The copied pointers stay valid through the loop, because Destroy() only marks and queues;
    // awaken() then skips a root that an earlier one removed.
    for (GameObject* root : roots) awaken(*root);
}

}  // namespace lg
