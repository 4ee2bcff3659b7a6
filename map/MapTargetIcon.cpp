#include "map/MapTargetIcon.h"

#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/SessionContext.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "map/MapLevel.h"

namespace lg {

void MapTargetIcon::OnEnable() { StartCoroutine(loadTarget()); }

namespace {

// What the icons read from each level's file, kept for the game by the file's size and time:
// the map opens often and has fifty levels to read (a fifth of a second on a slow phone); a
// file changed since is read again.
struct LevelTargetsRead {
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        std::optional<int> mode;
        bool hasLimit = false;
        LIMIT limitKind = LIMIT::MOVES;
    };
    std::map<std::filesystem::path, Entry> files;
};

}  // namespace

void MapTargetIcon::LoadLevel(int n) {
    const auto found = engine().resources().findEntry("Levels/" + std::to_string(n), "txt");
    if (!found) return;  // the fields keep what they had
    const std::filesystem::path& file = found->path();
    std::error_code error;
    const std::uintmax_t size = found->file_size(error);
    const auto written = error ? std::filesystem::file_time_type{} : found->last_write_time(error);
    // Kept by the game running (an icon outside one reads its file each time).
    SessionContext* game = SessionContext::currentOrNull();
    auto* files = game ? &game->get<LevelTargetsRead>().files : nullptr;
    const LevelTargetsRead::Entry* read = nullptr;
    if (files && !error)
        if (const auto kept = files->find(file); kept != files->end() && kept->second.size == size && kept->second.written == written)
            read = &kept->second;
    LevelTargetsRead::Entry fresh;
    if (!read) {
        const auto text = readFile(file);
        if (!text) return;
        const LevelData level = parseLevel(*text, {LevelKey::Mode, LevelKey::Limit});
        fresh = {size, written, level.modeNumber(), level.hasLimit, level.limitKind};
        read = files && !error ? &((*files)[file] = fresh) : &fresh;  // a file whose time cannot be read is read each time
    }
    if (read->mode) tar = static_cast<Target>(*read->mode);
    if (read->hasLimit) limitType = read->limitKind;
}

Routine MapTargetIcon::loadTarget() {
    const GameObject* node = gameObject().parent();
    num = node ? levelNumberFromName(node->name) : 0;
    LoadLevel(num);
    co_await WaitForSeconds{0.1};
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer) co_return;
    // A mode without an icon of its own (a broken level file) shows none rather than a wrong one.
    const int index = limitType == LIMIT::TIME ? 4 : static_cast<int>(tar);
    renderer->sprite = index >= 0 && index < static_cast<int>(targetSprite.size()) ? targetSprite[static_cast<std::size_t>(index)]
                                                                                   : nullptr;
}

}  // namespace lg
