#pragma once
#include <array>
#include <string>

#include "board/WordVerdict.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "formats/Powers.h"

namespace lg {

// One board cell's letter tile. Its first child is the letter image (a second renderer showing
// the same letter); a power tile's effect is its second child.
class Tile : public Behaviour {
public:
    LG_COMPONENT(Tile)

    static inline const Color selectedColor{0.5f, 0.5f, 0.5f, 1};
    int CharacterPower = 0;  // 0 none, else a power's number (formats/Powers.h: 1 block, 2 line, 3 cross)
    SpriteRenderer* render = nullptr;
    bool isSelected = false;
    // 0: the selection highlight; 1 to 3: the effect templates of the three powers.
    std::array<GameObject*, 4> characterEffects{};
    int xIndex = 0;
    int yIndex = 0;

    void Awake() override;
    void remapReferences(const CloneMap& map) override;

    // Puts the effect of a power on this tile: a copy of its template as the tile's second child.
    void EffectSpawn(int power);

    // The touch handler: adds the letter to the word, or submits the word when already selected.
    void OnMouseDown() override;
    void Select();
    void Deselect();
    void writeWord();
    void destroyChoosenLetters();
    // Entry points handing to the level's flow (BoardRequests); the game's own code never calls them: no round trip.
    void ClearWordMatches();   // sends the word from this tile; an accepted one is emptied and refilled
    WordVerdict ClearMatch();  // checks the word, empties an accepted word's tiles and fires their powers
    // Empties the power's area around (x, y) (a line draws its row or its column first) and says so.
    void firePower(const PowerKind& power, int x, int y);
    // The three powers by their numbers: a 3x3 block, a row or a column, a row and a column.
    void Power1(int x, int y) { firePower(*powerKind(1), x, y); }
    void Power2(int x, int y) { firePower(*powerKind(2), x, y); }
    void Power3(int x, int y) { firePower(*powerKind(3), x, y); }

    // The letter image (first child) and its renderer.
    [[nodiscard]] GameObject* letterImage() const;
    [[nodiscard]] SpriteRenderer* letterRenderer() const;
    // The power effect (second child), when the tile has one.
    [[nodiscard]] GameObject* effectObject() const;
    // Shows a sprite on both renderers.
    void showSprite(const Sprite* sprite);
    // The letter shown ("&" for a question mark); empty for an empty cell.
    [[nodiscard]] std::string letter() const;

private:
    // Empties every qualifying cell for which inArea(x, y) holds.
    template <class InArea>
    void emptyArea(InArea inArea);
};

// How much a power effect is scaled on its tile (its sprite is drawn at a sixth of a cell).
inline constexpr float kEffectScale = 6.2f;

// Drives a power effect: a slow glow so a power tile stands out from the letters around it.
class EffectAnimation : public Behaviour {
public:
    LG_COMPONENT(EffectAnimation)
    float period = 1.2f;  // seconds per glow cycle
    float minAlpha = 0.45f;
    float spinDegreesPerSecond = 0;
    void Update() override;

private:
    double phase_ = 0;
};

// The look of a picked tile: lifted into warm light. On the selection highlight (which hangs under
// the letter image and casts the shadow), its first child shows the letter image's letter in
// warm light, larger and raised, over the greyed tile, so the letter stays dark on light.
class PickedLook : public Behaviour {
public:
    LG_COMPONENT(PickedLook)
    static constexpr Color kWarmLight{1, 0.86f, 0.56f, 1};
    static constexpr float kLift = 1.14f;  // the lit tile's size, of the tile's
    void Awake() override { callLateUpdate(); }
    void LateUpdate() override;
};

}  // namespace lg
