#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

class Camera;
struct Sprite;

// The map's ground beside its picture. The camera of a screen wider than the map stands at the
// bounds' upper limit, so its view reaches past the picture's left edge (and could past its
// right): there, columns of the side picture are laid, one picture's width each, as many as the
// view needs, and more if the screen grows. None is made (nor its tiles loaded) on a screen the
// picture fills, as a phone's.
class BackgroundSides : public Behaviour {
public:
    LG_COMPONENT(BackgroundSides)
    const Camera* camera = nullptr;
    Rect picture;   // the world area of the map's own picture
    int tiles = 0;  // its rows, bottom first, as the side picture's
    // Row 1..tiles of the side picture, shown a picture's width across; nothing when it is missing.
    std::function<const Sprite*(int tile)> sideTile;
    int sortingOrder = -100;

    void remapReferences(const CloneMap& map) override;
    void Start() override;
    void LateUpdate() override;  // once the camera has moved this frame
    // The columns laid so far to the left and to the right of the picture.
    [[nodiscard]] int leftColumns() const { return left_; }
    [[nodiscard]] int rightColumns() const { return right_; }

private:
    void addColumn(int offset);  // -1 the first column to the left, 1 the first to the right
    std::vector<const Sprite*> rows_;
    bool loaded_ = false;
    int left_ = 0, right_ = 0;
};

}  // namespace lg
