#include "ui/AboutPanel.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Canvas.h"
#include "ui/Widgets.h"

namespace lg {

using namespace widgets;

namespace {

constexpr const char* kCredits =
    "Word lists: SCOWL by Kevin Atkinson and others (dictionary/SCOWL-COPYRIGHT.txt). "
    "Font: DejaVu Sans (fonts/DejaVu-LICENSE.txt). "
    "Definitions: WordNet 3.0 by Princeton University, under this licence:";

// The licence's paragraphs as one block of text: its line breaks inside a paragraph removed.
std::string paragraphs(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') continue;
        if (c == '\n') {
            const bool blank = i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r');
            if (blank) {
                out += "\n";
                while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) ++i;
            } else if (!out.empty() && out.back() != ' ' && out.back() != '\n') {
                out += ' ';
            }
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

void AboutPanel::show() {
    if (licence && licence->text.empty()) {
        const auto text = engine().resources().LoadText("dictionary/WORDNET-LICENSE");
        if (!text) engine().log().error("About: dictionary/WORDNET-LICENSE.txt not found in " + engine().resources().dataDir().string());
        licence->text = text ? paragraphs(*text) : "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.";
    }
    if (panel) panel->SetActive(true);
}

void AboutPanel::close() {
    if (panel) panel->SetActive(false);
}

void buildAboutPanel(Engine& engine, GameObject& canvas, AboutPanel& about) {
    const MenuSprites sprites = menuSprites(engine);
    AboutPanel* a = &about;
    GameObject& card = modalCard(engine, canvas, "aboutPanel", {980, 1640}, "About Lettergrove", 60);
    label(engine, card, "Credits", kCredits, {0, 560}, {900, 200}, 32, kInk);
    about.licence = label(engine, card, "Licence", "", {0, -70}, {900, 1040}, 24, kInkSoft).GetComponent<Label>();
    button(engine, card, "CloseAboutPanel", "Close", {0, -700}, {400, kMinTouch}, sprites.buttonOrange, [a] { a->close(); });
    about.panel = card.parent();
}

}  // namespace lg
