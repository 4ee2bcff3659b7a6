#pragma once
#include <memory>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace lg {

class Engine;
class GameObject;
class Component;

// Maps the objects and components of a template to those of its copy, so that a copy's references
// into its own hierarchy point at its own children and not at the template's.
class CloneMap {
public:
    void add(const void* original, void* copy) { map_[original] = copy; }
    template <class T>
    [[nodiscard]] T* remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

// Something attached to a scene object: a behaviour, a renderer, a UI element, an audio source.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Engine& engine() const;

    // Copy for a template copy; references to objects are remapped afterwards.
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const = 0;
    virtual void remapReferences(const CloneMap&) {}
    [[nodiscard]] virtual const char* typeName() const = 0;
    // What a player sees of this component, for the script driver's object tree.
    virtual void describe(nlohmann::json& out) const;

protected:
    Component(const Component&) : owner_(nullptr) {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// Defines clone() and typeName() for a concrete component type.
#define LG_COMPONENT(Type)                                                                            \
    std::unique_ptr<::lg::Component> clone() const override { return std::make_unique<Type>(*this); } \
    const char* typeName() const override { return #Type; }

}  // namespace lg
