/*
 * Sets the camera's orthographic size once, at the start, from the screen's ratio of height to
 * width.
 */
#include "board/ScreenController.h"

#include "engine/runtime/Engine.h"
#include "formats/ScreenFit.h"
#include "engine/io/Application.h"

namespace lg {

float ScreenController::fittedSize(int width, int height, float sceneSize) {
    if (width <= 0) return sceneSize;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    // 1080x1920 gives about 1.78 and takes the phone size; 1536x2048 gives about 1.33 and keeps
    // the scene's size.
    return static_cast<double>(ratio) >= 1.6 ? screenfit::kPhoneCameraSize : sceneSize;
}

void ScreenController::Start() {
    if (!camera) return;
    camera->orthographicSize =
        fittedSize(engine().application().screenWidth(), engine().application().gameHeight(), camera->orthographicSize);
}

}  // namespace lg
