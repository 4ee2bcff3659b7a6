#include "ui/NoticeBoard.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/Widgets.h"

namespace lg {

void NoticeBoard::show(Engine& engine, const std::string& text) {
    using namespace widgets;
    GameObject* board = nullptr;  // found even while closed (Find sees only shown objects)
    engine.forEachRoot([&](GameObject& root) {
        if (!board && root.name == "Notice" && !root.isDestroyed()) board = &root;
    });
    if (!board) {
        board = &canvas(engine, "Notice", 100);
        engine.DontDestroyOnLoad(board);
        GameObject& strip = panel(engine, *board, "NoticePanel", {0, 780}, {1040, 300}, Color::rgb(120, 30, 30));
        label(engine, strip, "NoticeText", "", {0, 30}, {980, 200}, 38);
        GameObject* root = board;
        button(engine, strip, "CloseNotice", "OK", {0, -100}, {240, 80}, menuSprites(engine).buttonOrange,
               [root] { root->SetActive(false); });
    }
    if (GameObject* label = board->FindChild("NoticePanel/NoticeText"))
        if (auto* l = label->GetComponent<Label>()) l->text = text;
    board->SetActive(true);
}

}  // namespace lg
