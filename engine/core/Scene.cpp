/*
 * Takes ownership of an object as the last root of a scene.
 */
#include "engine/core/Scene.h"

namespace lg {

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->scene_ = this;
    roots_.push_back(std::move(object));
}

}  // namespace lg
