// Placing power tiles and question marks on the board.
#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace lg {

// The test runs only on a tile that exists and is active, so a caller's test may read the tile
// without checking it again.
template <class Qualifies>
Tile* BoardManager::drawCell(Qualifies qualifies) {
    // Range leaves out its upper bound, as the loops below do: a board of 7 by 8 gives x from 0 to
    // 5 and y from 0 to 6.
    const int columns = std::max(1, xSize - 1);  // columns 0 .. xSize - 2 (only 0 on a one-column board)
    const int rows = std::max(1, ySize - 1);
    auto eligible = [&](int x, int y) {
        Tile* t = tileAt(x, y);
        return t && t->gameObject().activeSelf() && qualifies(*t) ? t : nullptr;
    };
    std::vector<Tile*> candidates;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (Tile* t = eligible(x, y)) candidates.push_back(t);
    // Must come before the draw: past this point some cell is known to qualify, so the last line
    // never indexes an empty list.
    if (candidates.empty()) return nullptr;
    // Drawn anew until one qualifies; after many misses the answer is picked among the qualifying
    // cells directly, which gives the same odds without the wait.
    for (int attempt = 0; attempt < 256; ++attempt) {
        const int x = engine().random().Range(0, columns);
        const int y = engine().random().Range(0, rows);
        if (Tile* t = eligible(x, y)) return t;
    }
    // With one qualifying cell among 42, all 256 draws miss about once in 480 calls, so this line
    // does get reached on a nearly full board.
    return candidates[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(candidates.size())))];
}

// Takes the length from word(), so the accepted word must still be there when this runs.
void BoardManager::AddEffect() {
    const auto length = word().size();
    if (const int power = powerEarnedBy(length); power > 0) {
        // Tiles that already carry a power are left out, so a new one never replaces an earlier
        // one.
        if (Tile* t = drawCell([](const Tile& cell) { return cell.CharacterPower <= 0; })) {
            t->CharacterPower = power;
            t->EffectSpawn(power);
        } else {
            engine().log().info("No tile without a power left for a new power tile");
        }
    }
    // A question mark may go to any open tile, even the one given a power just above. The combo is
    // spent even when no tile was drawn, so the next mark needs a new one.
    if (length >= 5 && comboCount == 2) {
        if (Tile* t = drawCell([](const Tile&) { return true; })) t->showSprite(characters.size() > 26 ? characters[26] : nullptr);
        comboCount = 0;
    }
}

Tile* BoardManager::AddEffect(int effectType) {
    // A number without a power kind is turned down before any tile is drawn or changed.
    if (!powerKind(effectType)) return nullptr;
    Tile* t = drawCell([](const Tile& cell) { return cell.CharacterPower < 1; });
    if (t) {
        t->CharacterPower = effectType;
        t->EffectSpawn(effectType);
    } else {
        engine().log().info("No tile without a power left for a new power tile");
    }
    return t;
}

Tile* BoardManager::AddQuestionMark() {
    // Index 26 holds the question mark, so a shorter letter set has none to place.
    if (characters.size() <= 26) return nullptr;
    Tile* t = drawCell([](const Tile&) { return true; });
    if (t) t->showSprite(characters[26]);
    return t;
}

}  // namespace lg
