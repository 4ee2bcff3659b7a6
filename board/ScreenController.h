#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace lg {

// Widens the camera's view on tall screens.
class ScreenController : public Behaviour {
public:
    LG_COMPONENT(ScreenController)
    Camera* camera = nullptr;
    void Start() override;
    // The camera size for a screen of that many pixels; the scene's own when not tall.
    static float fittedSize(int width, int height, float sceneSize);
};

}  // namespace lg
