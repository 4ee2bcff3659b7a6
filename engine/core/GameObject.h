#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lg {

class Engine;
class Scene;
class World;

// A scene object: a name, an active flag, a place in the hierarchy, a transform and components.
// Parents own their children; a scene owns its root objects.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about the z axis

    // The engine facade, as the game's behaviours see it.
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] World& world() const { return *world_; }
    [[nodiscard]] Scene* scene() const;

    [[nodiscard]] bool activeSelf() const { return active_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] GameObject* child(std::size_t index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under newParent (nullptr: to the root of its scene).
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    // Direct child by name, or a path of names separated by '/'.
    [[nodiscard]] GameObject* FindChild(std::string_view path) const;

    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] float rotation() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    [[nodiscard]] bool isTemplate() const;
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> detach();  // takes this object out of its owner
    [[nodiscard]] std::unique_ptr<GameObject> cloneTree(CloneMap& map) const;

    World* world_;
    Scene* scene_ = nullptr;  // the scene whose root list owns this object's topmost ancestor
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;  // removal requested; it happens at the end of the frame
};

}  // namespace lg
