/*
 * Runs the frame's input pass: deliver() ages the last touch, takes the queued events and applies
 * them in order, hit testing the UI first and the world only where no UI element takes the point.
 * What a press landed on, a button or a world object, is remembered in Input until the release,
 * which compares it with what lies under the finger by then to decide on a click. Handlers run in
 * the middle of the pass and may remove objects, so the world's removal notice clears the
 * remembered pointers.
 */
#include "engine/input/InputDispatch.h"

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"

namespace lg {

namespace {

// The topmost UI element that takes touches at this point.
GameObject* uiHit(const World& world, Vec2 point) {
    // Each match replaces the one before, so the last element visited wins: this is the topmost
    // one only while forEachUiElement visits back to front.
    GameObject* hit = nullptr;
    forEachUiElement(world, [&](GameObject& o, const Rect& rect) {
        const auto* image = o.GetComponent<Image>();
        if (image && image->enabled && image->raycastTarget && rect.contains(point)) hit = &o;
    });
    return hit;
}

// The button that a touch on this element presses: the element's own, or its nearest ancestor's.
GameObject* buttonOf(GameObject* element) {
    // A null element gives null, which the release relies on when the finger is lifted over no UI.
    for (GameObject* o = element; o; o = o->parent())
        if (o->GetComponent<Button>()) return o;
    return nullptr;
}

// Searches the subtree depth first, carrying the best hit so far along. An inactive object or a
// canvas ends the search for everything below it too.
void collidersAt(GameObject& object, Vec2 world, GameObject*& best, int& bestOrder) {
    if (!object.activeSelf() || object.GetComponent<Canvas>()) return;
    if (const auto* collider = object.GetComponent<BoxCollider>(); collider && collider->enabled && collider->bounds().contains(world)) {
        const auto* r = object.GetComponent<SpriteRenderer>();
        const int order = r ? r->sortingOrder : 0;
        // Equal orders go to the object visited later: with orders 0, 2, 2, 1 in visiting order
        // the third wins. Testing best first lets a negative order win when it is the only hit.
        if (!best || order >= bestOrder) {
            best = &object;
            bestOrder = order;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collidersAt(*object.child(i), world, best, bestOrder);
}

// The topmost world object whose collider holds this point.
GameObject* worldHit(const World& world, Vec2 point) {
    const Camera* camera = findMainCamera(world);
    if (!camera || point.y > canvasSize(world).y) return nullptr;  // the strip below the game shows no world
    const Vec2 worldPoint = camera->ScreenToWorldPoint(point);
    GameObject* best = nullptr;
    int bestOrder = 0;
    world.forEachRoot([&](GameObject& root) { collidersAt(root, worldPoint, best, bestOrder); });
    return best;
}

// Calls fn on each active and enabled behaviour of the object; a null object is skipped, so
// callers need no check. The loop goes by index and rereads the size because a handler may change
// the component list.
template <class Fn>
void tell(World& world, GameObject* object, const char* what, Fn fn) {
    if (!object) return;
    for (std::size_t i = 0; i < object->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object->components()[i].get()); b && b->isActiveAndEnabled())
            world.guarded(*b, what, [&] { fn(*b); });
}

}  // namespace

// Dropping the owner's earlier claim keeps it to one handler, and moves a renewed claim behind the
// others.
void Input::claimBackKey(const void* owner, std::function<bool()> handler) {
    releaseBackKey(owner);
    backClaims_.emplace_back(owner, std::move(handler));
}

void Input::releaseBackKey(const void* owner) {
    std::erase_if(backClaims_, [owner](const auto& claim) { return claim.first == owner; });
}

InputDispatch::InputDispatch(World& world) : world_(world) {
    world_.subscribeRemoved([this](GameObject& o) { forget(o); });
}

// After this a release finds null instead of a dangling pointer, so a removed object gets no
// click, up or exit call.
void InputDispatch::forget(const GameObject& o) {
    if (input_.pressedWorld_ == &o) input_.pressedWorld_ = nullptr;
    if (input_.hoveredWorld_ == &o) input_.hoveredWorld_ = nullptr;
    if (input_.pressedButton_ == &o) input_.pressedButton_ = nullptr;
}

void InputDispatch::deliver() {
    Input& in = input_;
    in.backDown_ = false;
    // An ended touch stays readable until the next pass and goes here. A finger held still for a
    // frame thus reads Began, Stationary, Ended, then nothing.
    if (in.touch_) {
        if (in.touch_->phase == TouchPhase::Ended) in.touch_.reset();
        else in.touch_->phase = TouchPhase::Stationary;
    }
    // Events that a handler pushes during the pass land in the emptied queue and wait for the next
    // one.
    auto events = std::move(in.queue_);
    in.queue_.clear();

    // Moves the hover to another object, or to none: exit goes out before enter, and staying on
    // the same object sends neither.
    auto hover = [&](GameObject* now) {
        if (now == in.hoveredWorld_) return;
        GameObject* old = in.hoveredWorld_;
        in.hoveredWorld_ = now;
        tell(world_, old, "OnMouseExit", [](Behaviour& b) { b.OnMouseExit(); });
        tell(world_, now, "OnMouseEnter", [](Behaviour& b) { b.OnMouseEnter(); });
    };

    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEvent::Type::Back: {
            bool taken = false;
            // Loops over a copy, as a handler may claim or release while it runs. Claims are asked
            // oldest first, and after one takes the key the rest are not called.
            for (auto& [owner, handler] : std::vector(in.backClaims_)) taken = taken || handler();
            if (!taken) in.backDown_ = true;
            break;
        }
        case InputEvent::Type::Press: {
            in.fingerDown_ = true;
            in.touch_ = Touch{e.position, TouchPhase::Began};
            GameObject* ui = uiHit(world_, e.position);
            in.overUI_ = ui != nullptr;
            // An element without a button still ends the press here, so a plain panel shields the
            // world behind it.
            if (ui) {
                in.pressedButton_ = buttonOf(ui);
                if (in.pressedButton_) in.pressedButton_->GetComponent<Button>()->pressed = true;
                break;
            }
            in.pressedWorld_ = worldHit(world_, e.position);
            hover(in.pressedWorld_);
            tell(world_, in.pressedWorld_, "OnMouseDown", [](Behaviour& b) { b.OnMouseDown(); });
            break;
        }
        case InputEvent::Type::Move: {
            if (!in.fingerDown_) break;
            // A press and a move in one pass stay Began at the moved position, so code that reads
            // the touch once a frame does not miss the start.
            in.touch_ = Touch{e.position, in.touch_ && in.touch_->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved};
            in.overUI_ = uiHit(world_, e.position) != nullptr;
            // While a button is held the world gets no hover, even when the finger slides off the
            // button. Otherwise sliding onto UI counts as leaving the world object.
            if (!in.pressedButton_) hover(in.overUI_ ? nullptr : worldHit(world_, e.position));
            break;
        }
        case InputEvent::Type::Release: {
            if (!in.fingerDown_) break;
            in.fingerDown_ = false;
            in.touch_ = Touch{e.position, TouchPhase::Ended};
            GameObject* ui = uiHit(world_, e.position);
            in.overUI_ = ui != nullptr;
            // Cleared before the handler runs. A click needs the release on the same button,
            // though not on the same element: pressing its label and lifting on its icon counts.
            if (GameObject* pressed = std::exchange(in.pressedButton_, nullptr)) {
                auto* button = pressed->GetComponent<Button>();
                button->pressed = false;
                if (buttonOf(ui) == pressed && button->interactable && button->onClick && pressed->activeInHierarchy()) {
                    try {
                        button->onClick();
                    } catch (const std::exception& ex) {
                        world_.log().error(pressed->name + ": button handler failed: " + ex.what());
                    }
                }
                break;
            }
            if (GameObject* pressed = std::exchange(in.pressedWorld_, nullptr)) {
                // The pressed object gets its up call wherever the finger is lifted; the click
                // call follows only if it is still the topmost hit with no UI over it.
                tell(world_, pressed, "OnMouseUp", [](Behaviour& b) { b.OnMouseUp(); });
                if (!ui && worldHit(world_, e.position) == pressed)
                    tell(world_, pressed, "OnMouseUpAsButton", [](Behaviour& b) { b.OnMouseUpAsButton(); });
            }
            hover(nullptr);
            break;
        }
        }
    }
}

}  // namespace lg
