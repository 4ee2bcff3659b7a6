// The level map laid out from its layout file: the background tiles, the path and its waypoints,
// a node for every level (number, stars, lock and target icon), the walking squirrel, the
// dragging camera and the map controller that ties them together.
#include "scenes/LevelMap.h"

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "map/BackgroundSides.h"
#include "map/CharacterHop.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "map/MapLayout.h"
#include "map/MapLevel.h"
#include "map/MapTargetIcon.h"
#include "map/Path.h"
#include "map/WaypointsMover.h"
#include "ui/Widgets.h"

namespace lg {

namespace {

using namespace widgets;

constexpr float kNodeSize = 1.2f;  // world units across a node
// The target icon's width: about 27 dp on a phone 360 dp wide (44 dp to a world unit), a symbol
// read at a glance.
constexpr float kTargetIconSize = 0.62f;

// The stump's face is 232 of its picture's 256 pixels across.
constexpr float kNodePictureWidth = kNodeSize * 256.f / 232;

// A picture of the map (made by the build's map maker) shown `worldWidth` units across, or the
// fallback when the picture is missing; made once per run.
const Sprite* mapPicture(Engine& engine, const std::string& path, float worldWidth, const Sprite* fallback) {
    const std::string name = "Map:" + path;
    if (const Sprite* s = engine.sprites().get(name)) return s;
    const Sprite* loaded = engine.sprites().load(engine.resources(), path, name);
    if (!loaded) {
        engine.log().warning(path + ".png not found: the map shows a plain shape instead");
        return fallback;
    }
    Sprite sized = *loaded;
    sized.pixelsPerUnit = static_cast<float>(sized.width) / worldWidth;
    return engine.sprites().add(std::move(sized));
}

const Sprite* plainNode(Engine& engine) {
    if (const Sprite* s = engine.sprites().get("MapNodePlain")) return s;
    Sprite s;
    s.name = "MapNodePlain";
    s.width = s.height = 120;
    s.fill = Color::rgb(240, 216, 160);
    s.outline = Color::rgb(110, 70, 35);
    s.outlineWidth = 10;
    s.cornerRadius = 0.5f;
    return engine.sprites().add(std::move(s));
}

struct Pieces {
    const Sprite* node;
    const Sprite* lock;
    const Sprite* character;
    std::vector<const Sprite*> targets;  // SCORE, COLLECT, INGREDIENT, BLOCKS, then TIME
    const Sprite* lit;
    const Sprite* dark;
};

Pieces pieces(Engine& engine) {
    Pieces p;
    p.node = mapPicture(engine, "Map/Node", kNodePictureWidth, plainNode(engine));
    p.lock = mapPicture(engine, "Map/Lock", 0.5f, glyphSprite(engine, "MapLockGlyph", "\u2716", Color::rgb(120, 90, 60)));
    p.character = mapPicture(engine, "Map/Character", 1.0f, glyphSprite(engine, "MapCharacterGlyph", "\u25C9", Color::rgb(200, 110, 40)));
    for (const char* target : {"Map/TargetScore", "Map/TargetCollect", "Map/TargetWords", "Map/TargetBlocks", "Map/TargetTime"})
        p.targets.push_back(mapPicture(engine, target, kTargetIconSize, nullptr));
    p.lit = litStar(engine);
    p.dark = darkStar(engine);
    return p;
}

GameObject& worldObject(Engine& engine, GameObject* parent, const std::string& name, Vec2 at, float z = 0) {
    GameObject& o = engine.CreateObject(name, parent);
    o.localPosition = {at.x, at.y, z};
    return o;
}

GameObject& picture(Engine& engine, GameObject& parent, const std::string& name, const Sprite* sprite, Vec2 at, float worldWidth,
                    int sortingOrder) {
    GameObject& o = worldObject(engine, &parent, name, at);
    spriteRenderer(o, sprite, sortingOrder);
    if (sprite && worldWidth > 0) {
        const float k = worldWidth / sprite->worldSize().x;
        o.localScale = {k, k, 1};
    }
    return o;
}

// Three stars over the node in a shallow arc.
constexpr Vec2 kStarPlaces[3] = {{-0.36f, -0.04f}, {0, 0.08f}, {0.36f, -0.04f}};
constexpr float kStarSize = 0.42f;

void separatedStars(Engine& engine, GameObject& node, MapLevel& level, const Pieces& p) {
    GameObject& hoster = worldObject(engine, &node, "StarsHoster", {0, 0.66f});
    GameObject* stars[3];
    for (int i = 0; i < 3; ++i) {
        picture(engine, hoster, "Slot" + std::to_string(i + 1), p.dark, kStarPlaces[i], kStarSize, 2);
        stars[i] = &picture(engine, hoster, "Star" + std::to_string(i + 1), p.lit, kStarPlaces[i], kStarSize, 3);
    }
    level.StarsHoster = &hoster;
    level.Star1 = stars[0];
    level.Star2 = stars[1];
    level.Star3 = stars[2];
}

// One whole picture per star count: the count's stars lit, the others dark.
void solidStars(Engine& engine, GameObject& node, MapLevel& level, const Pieces& p) {
    GameObject& hoster = worldObject(engine, &node, "SolidStarsHoster", {0, 0.66f});
    GameObject** pictures[4] = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2, &level.SolidStars3};
    for (int count = 0; count < 4; ++count) {
        GameObject& whole = worldObject(engine, &hoster, "SolidStars" + std::to_string(count), {0, 0});
        for (int i = 0; i < 3; ++i)
            picture(engine, whole, "Star" + std::to_string(i + 1), i < count ? p.lit : p.dark, kStarPlaces[i], kStarSize, 2);
        *pictures[count] = &whole;
    }
    level.SolidStarsHoster = &hoster;
}

MapLevel& levelNode(Engine& engine, GameObject& root, int number, GameObject& pivot, StarsType starsType, const Pieces& p) {
    const Vec3 at = pivot.position();
    GameObject& node = worldObject(engine, &root, "Level" + std::to_string(number), {at.x, at.y});
    spriteRenderer(node, p.node, 0);
    node.AddComponent<BoxCollider>(Vec2{kNodeSize, kNodeSize});
    auto& level = node.AddComponent<MapLevel>();
    level.Number = number;
    level.PathPivot = &pivot;
    level.SceneName = "Game";
    separatedStars(engine, node, level, p);
    solidStars(engine, node, level, p);
    level.UpdateStarsType(starsType);
    level.Lock = &picture(engine, node, "Lock", p.lock, {0.42f, -0.36f}, 0.5f, 5);
    GameObject& icon = picture(engine, node, "TargetIcon", nullptr, {-0.48f, -0.42f}, 0, 4);
    icon.AddComponent<MapTargetIcon>().targetSprite = p.targets;
    // The number: a label standing in the world on the node's face, under a canvas of its own.
    GameObject& numberCanvas = worldObject(engine, &node, "NumberCanvas", {0, 0});
    numberCanvas.AddComponent<Canvas>().worldSpace = true;
    numberCanvas.AddComponent<RectTransform>(kNodeSize * Canvas::kWorldPixelsPerUnit, kNodeSize * Canvas::kWorldPixelsPerUnit);
    label(engine, numberCanvas, "Number", "", {0, -2}, {120, 80}, 54, kInk).AddComponent<MapLevelNumber>();
    return level;
}

}  // namespace

LevelsMap& buildLevelMap(Engine& engine, const MapLayout& layout) {
    const Pieces p = pieces(engine);

    // The camera first: the map places it on the character when it wakes.
    GameObject& cameraObject = camera(engine, layout.cameraSize, Color::rgb(58, 104, 52));
    auto& mapCamera = cameraObject.AddComponent<MapCamera>();
    mapCamera.camera = cameraObject.GetComponent<Camera>();
    mapCamera.Bounds = layout.bounds;

    // The background, tile 1 at the bottom.
    GameObject& background = engine.CreateObject("Background");
    const Rect& whole = layout.picture;
    const float tileHeight = layout.backgroundTiles > 0 ? whole.size.y / static_cast<float>(layout.backgroundTiles) : 0;
    for (int t = 1; t <= layout.backgroundTiles; ++t) {
        const Vec2 at{whole.center.x, whole.center.y - whole.size.y / 2 + (static_cast<float>(t) - 0.5f) * tileHeight};
        const Sprite* tile = mapPicture(engine, layout.background + std::to_string(t), whole.size.x, nullptr);
        if (tile) picture(engine, background, "Tile" + std::to_string(t), tile, at, whole.size.x, -100);
    }
    // Beside it, on a screen wider than the map, the same grove without the trail.
    auto& sides = background.AddComponent<BackgroundSides>();
    sides.camera = mapCamera.camera;
    sides.picture = whole;
    sides.tiles = layout.backgroundTiles;
    Engine* e = &engine;
    sides.sideTile = [e, path = layout.background + kBackgroundSideSuffix, width = whole.size.x](int t) {
        return mapPicture(*e, path + std::to_string(t), width, nullptr);
    };

    // The path the character walks, and the nodes standing on it.
    GameObject& pathObject = engine.CreateObject("Path");
    auto& path = pathObject.AddComponent<Path>();
    path.IsCurved = layout.curved;
    for (std::size_t i = 0; i < layout.waypoints.size(); ++i)
        path.Waypoints.push_back(&worldObject(engine, &pathObject, "Waypoint" + std::to_string(i), layout.waypoints[i]));
    GameObject& nodes = engine.CreateObject("Levels");
    for (const MapLayout::Node& n : layout.nodes)
        levelNode(engine, nodes, n.number, *path.Waypoints[static_cast<std::size_t>(n.waypoint)], layout.stars, p);

    // The squirrel: its feet on the path, its picture a little above and beside the node, hopping as it walks.
    GameObject& character = worldObject(engine, nullptr, "Character", {0, 0}, -1);
    auto& mover = character.AddComponent<WaypointsMover>();
    mover.path = &path;
    mover.Speed = layout.speed;
    GameObject& squirrel = picture(engine, character, "Squirrel", p.character, {0.85f, 0.1f}, 1.0f, 10);
    auto& hop = character.AddComponent<CharacterHop>();
    hop.mover = &mover;
    hop.picture = &squirrel;

    GameObject& mapObject = engine.CreateObject("LevelsMap");
    auto& map = mapObject.AddComponent<LevelsMap>();
    map.Count = static_cast<int>(layout.nodes.size());
    map.WaypointsMover = &mover;
    map.TranslationType = layout.translation;
    map.StarsType = layout.stars;
    map.MapCamera = &mapCamera;
    mapCamera.walker = &mover;
    return map;
}

}  // namespace lg
