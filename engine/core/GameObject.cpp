/*
 * Implements the object tree: each object owns its children and components, and transforms are
 * stored relative to the parent. World values are not cached; position, rotation and scale are
 * worked out by walking up the parents at each call. Moving an object between owners goes through
 * detach, which hands back ownership for a new parent or scene to take. Changes to effective
 * activity and newly attached components are reported to the world.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace lg {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(&world) {}

Engine& GameObject::engine() const { return world_->facade(); }

GameObject::~GameObject() = default;

// Only a root carries scene_, so the walk goes to the topmost ancestor; a tree no scene has
// adopted yet gives null.
Scene* GameObject::scene() const {
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

bool GameObject::isTemplate() const {
    const Scene* s = scene();
    return s && s->holdsTemplates();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    // A change under an inactive parent alters nothing effective, so only the flag is stored and
    // the world is not told.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (parentActive) world_->activationChanged(*this, active);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const auto head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Siblings may share a name: for "a/b", an "a" without a "b" is passed over and the next
        // "a" is tried.
        if (auto* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    const Vec3 ps = parent_->lossyScale();
    const Vec3 scaled{localPosition.x * ps.x, localPosition.y * ps.y, localPosition.z * ps.z};
    // Scale, then rotate, then translate: local (1,0,0) under a parent at (10,0,0) with scale 2
    // and rotation 90 becomes (2,0,0), then (0,2,0), then (10,2,0).
    return parent_->position() + rotateZ(scaled, parent_->rotation());
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec3 ps = parent_->lossyScale();
    const Vec3 offset = rotateZ(world - parent_->position(), -parent_->rotation());
    // An axis whose parent scale is zero cannot be inverted, so its local coordinate becomes 0.
    localPosition = {ps.x != 0 ? offset.x / ps.x : 0, ps.y != 0 ? offset.y / ps.y : 0, ps.z != 0 ? offset.z / ps.z : 0};
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_->objectAttached(*this, ref);
}

// The caller must keep the returned pointer, or the whole subtree is destroyed with it.
std::unique_ptr<GameObject> GameObject::detach() {
    std::vector<std::unique_ptr<GameObject>>& owner = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != owner.end() && "an object must be in its owner's list");
    std::unique_ptr<GameObject> self = std::move(*it);
    owner.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (const GameObject* p = newParent; p; p = p->parent_)
        assert(p != this && "an object cannot become its own descendant");
    // These are read before detach, which clears the parent and scene links they depend on.
    const Vec3 world = position();
    Scene* home = scene();
    const bool wasActive = activeInHierarchy();
    auto self = detach();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        home->adopt(std::move(self));
    }
    if (keepWorldPosition) setPosition(world);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) world_->activationChanged(*this, nowActive);
}

// Copies components without going through attach, so the world hears nothing of the new tree; map
// pairs every original object and component with its copy.
std::unique_ptr<GameObject> GameObject::cloneTree(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(*world_, name);
    copy->localPosition = localPosition;
    copy->localScale = localScale;
    copy->localRotation = localRotation;
    copy->active_ = active_;
    map.add(this, copy.get());
    for (const auto& c : components_) {
        auto cc = c->clone();
        cc->owner_ = copy.get();
        map.add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : children_) {
        auto cc = child->cloneTree(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

}  // namespace lg
