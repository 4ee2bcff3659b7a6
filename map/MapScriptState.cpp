/*
 * Writes the map's current state into a JSON object. describeMap() looks up the LevelsMap instance
 * and leaves the object untouched when there is none; otherwise describeNodes() fills it from the
 * map's nodes, character, camera and note. Stars are counted from the display objects, so the
 * result tells what the node shows, whatever is stored.
 */
#include "map/MapScriptState.h"

#include "engine/render/StateJson.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "map/MapNote.h"
#include "map/WaypointsMover.h"

namespace lg {

namespace {

using stateJson::shown;

// The stars a node shows, read from its display (not from the store).
int starsShown(const MapLevel& node) {
    int shownStars = 0;
    if (shown(node.StarsHoster))
        for (const GameObject* star : {node.Star1, node.Star2, node.Star3}) shownStars += shown(star) ? 1 : 0;
    // When the solid display is shown, its number replaces the count of single stars. The last
    // shown entry wins: with SolidStars1 and SolidStars3 both shown the result is 3.
    if (shown(node.SolidStarsHoster)) {
        const GameObject* solid[4] = {node.SolidStars0, node.SolidStars1, node.SolidStars2, node.SolidStars3};
        for (int count = 0; count < 4; ++count)
            if (shown(solid[count])) shownStars = count;
    }
    return shownStars;
}

void describeNodes(const LevelsMap& map, nlohmann::json& out) {
    nlohmann::json nodes = nlohmann::json::array();
    for (const MapLevel* node : map.GetMapLevels())
        nodes.push_back({{"name", node->gameObject().name},
                         {"Number", node->Number},
                         {"IsLocked", node->IsLocked},
                         {"lockShown", shown(node->Lock)},
                         {"stars", starsShown(*node)}});
    out["nodes"] = std::move(nodes);
    // Without a character level the key is still written, as null; note below does the same.
    out["CharacterLevel"] = map.CharacterLevel ? nlohmann::json(map.CharacterLevel->Number) : nlohmann::json(nullptr);
    // Without a mover the character key is left out altogether, and so is camera without a
    // MapCamera, so a reader has to test for them.
    if (const WaypointsMover* mover = map.WaypointsMover) {
        const Vec3 at = mover->gameObject().position();
        out["character"] = {{"x", at.x}, {"y", at.y}, {"walking", mover->isRunning()}};
    }
    if (const MapCamera* camera = map.MapCamera) {
        const Vec3 at = camera->gameObject().position();
        out["camera"] = {{"x", at.x}, {"y", at.y}};
    }
    out["note"] = map.Note && map.Note->showing() ? nlohmann::json(map.Note->line()) : nlohmann::json(nullptr);
}

}  // namespace

void describeMap(nlohmann::json& state) {
    if (const LevelsMap* map = LevelsMap::_instance()) describeNodes(*map, state);
}

}  // namespace lg
