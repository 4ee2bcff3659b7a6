/*
 * Builds a JSON snapshot of the engine's objects: the active scene's roots go under "objects" and
 * the persistent scene's under "kept". Each root is described depth first, its whole subtree
 * nested in "children".
 */
#include "engine/headless/TreeDump.h"

#include "engine/runtime/Engine.h"

namespace lg {

nlohmann::json describeObject(const GameObject& object) {
    nlohmann::json out;
    out["name"] = object.name;
    // The object's own flag: a child under an inactive parent can still read true here.
    out["active"] = object.activeSelf();
    const Vec3 p = object.position();
    out["position"] = {p.x, p.y, p.z};
    auto& components = out["components"] = nlohmann::json::array();
    for (const auto& c : object.components()) {
        nlohmann::json entry;
        // Set before describe(), which adds the component's own fields to the same entry.
        entry["type"] = c->typeName();
        c->describe(entry);
        components.push_back(std::move(entry));
    }
    auto& children = out["children"] = nlohmann::json::array();
    for (const auto& c : object.children()) children.push_back(describeObject(*c));
    return out;
}

nlohmann::json describeTree(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.activeScene().name();
    auto& objects = out["objects"] = nlohmann::json::array();
    for (const auto& root : engine.activeScene().roots()) objects.push_back(describeObject(*root));
    auto& kept = out["kept"] = nlohmann::json::array();
    for (const auto& root : engine.persistentScene().roots()) kept.push_back(describeObject(*root));
    return out;
}

}  // namespace lg
