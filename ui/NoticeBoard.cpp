/*
 * Keeps the notice as a root object named "Notice". show() builds it when no such root is found,
 * and otherwise only changes its text and switches it on; the OK button and hide() switch it off
 * without destroying it.
 */
#include "ui/NoticeBoard.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/Widgets.h"

namespace lg {

void NoticeBoard::hide(Engine& engine, const std::string& text) {
    GameObject* board = engine.findRoot("Notice");
    if (!board) return;
    const GameObject* label = board->FindChild("NoticePanel/NoticeText");
    const auto* l = label ? label->GetComponent<Label>() : nullptr;
    // The text is compared so that a caller whose fault is over does not take away a different
    // notice that has replaced its own.
    if (l && l->text == text) board->SetActive(false);
}

void NoticeBoard::show(Engine& engine, const std::string& text) {
    using namespace widgets;
    GameObject* board = engine.findRoot("Notice");
    if (!board) {
        board = &canvas(engine, "Notice", 100);
        engine.DontDestroyOnLoad(board);
        GameObject& strip = panel(engine, *board, "NoticePanel", {0, 760}, {1040, 360}, Color::rgb(120, 30, 30));
        label(engine, strip, "NoticeText", "", {0, 60}, {980, 200}, 38);
        GameObject* root = board;
        button(engine, strip, "CloseNotice", "OK", {0, -95}, {240, kMinTouch}, menuSprites(engine).buttonOrange,
               [root] { root->SetActive(false); });
    }
    if (GameObject* label = board->FindChild("NoticePanel/NoticeText"))
        if (auto* l = label->GetComponent<Label>()) l->text = text;
    board->SetActive(true);
}

}  // namespace lg
