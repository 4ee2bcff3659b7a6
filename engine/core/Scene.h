/*
 * Holds a scene's identity and owns its root objects, through which whole trees live and die;
 * objects reach their scene by a back pointer kept on the root.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace lg {

// A loaded scene: its root objects and the templates its code copies from.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool holdsTemplates = false)
        : name_(std::move(name)), buildIndex_(buildIndex), holdsTemplates_(holdsTemplates) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    [[nodiscard]] bool holdsTemplates() const { return holdsTemplates_; }

private:
    friend class GameObject;
    friend class World;
    // Expects an object already taken out of its former owner, and resets its links to make it a
    // root here.
    void adopt(std::unique_ptr<GameObject> object);

    std::string name_;
    int buildIndex_;
    bool holdsTemplates_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace lg
