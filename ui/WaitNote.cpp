/*
 * Keeps one root object named WaitNote that carries a line of text above the scenes. The first
 * show builds it, later ones reuse it with a new text, and hide only deactivates it.
 */
#include "ui/WaitNote.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "ui/Widgets.h"

namespace lg {

namespace {

Label* textOf(GameObject* note) {
    GameObject* text = note ? note->FindChild("WaitPanel/WaitText") : nullptr;
    return text ? text->GetComponent<Label>() : nullptr;
}

}  // namespace

void WaitNote::show(Engine& engine, const std::string& text) {
    using namespace widgets;
    GameObject* note = engine.findRoot("WaitNote");
    if (!note) {
        note = &canvas(engine, "WaitNote", 90);
        // The wait may span a scene change, so the note must outlive the scene it was made in.
        engine.DontDestroyOnLoad(note);
        GameObject& strip = panel(engine, *note, "WaitPanel", {0, -640}, {860, 130}, Color{0.12f, 0.14f, 0.24f, 0.92f},
                                  menuSprites(engine).panel);
        strip.GetComponent<Image>()->raycastTarget = false;
        label(engine, strip, "WaitText", "", {0, 0}, {800, 110}, 44, Color::rgb(253, 243, 220));
    }
    if (Label* l = textOf(note)) l->text = text;
    note->SetActive(true);
}

void WaitNote::hide(Engine& engine) {
    if (GameObject* note = engine.findRoot("WaitNote")) note->SetActive(false);
}

std::string WaitNote::shown(Engine& engine) {
    GameObject* note = engine.findRoot("WaitNote");
    Label* l = textOf(note);
    // A hidden note keeps its last text, so the active flag has to be checked too.
    return note && note->activeSelf() && l ? l->text : "";
}

}  // namespace lg
