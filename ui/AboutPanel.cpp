/*
 * Fills and scrolls a card that credits the sources of the game's words, font and definitions and
 * shows a licence a page at a time. The first opening loads the licence, joins its wrapped lines
 * and splits it into paragraphs, which later openings reuse. scrollTo picks the run of whole
 * paragraphs that fits and writes both the licence label and the hint below it. While the card is
 * open, Update turns drags into paragraph numbers for scrollTo.
 */
#include "ui/AboutPanel.h"

#include <algorithm>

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
            // A line break directly followed by another ends a paragraph, and the rest of the run
            // is swallowed: "a\nb\n\n\nc" becomes "a b\nc". Testing for '\r' too makes this work
            // with CRLF files.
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

namespace {

// About what the licence's box holds at its text size, in characters (its lines wrap short).
constexpr std::size_t kPageCharacters = 620;
constexpr float kParagraphStep = 160;  // canvas pixels of drag from one paragraph to the next

std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        // Without a further line break find gives npos, and adding 1 to that would wrap to 0 and
        // loop forever. Cut to the text's size, it makes `from` pass the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        if (end > from) out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

}  // namespace

void AboutPanel::show() {
    if (paragraphs_.empty()) {
        const auto text = engine().resources().LoadText("dictionary/WORDNET-LICENSE");
        if (!text) engine().log().error("About: dictionary/WORDNET-LICENSE.txt not found in " + engine().resources().dataDir().string());
        // Without the file a one-line notice stands in as the only paragraph, so the list is not
        // empty and the load is not tried again.
        paragraphs_ = splitParagraphs(text ? paragraphs(*text) : "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.");
    }
    drag_.reset();
    scrollTo(0);
    if (panel) panel->SetActive(true);
}

void AboutPanel::scrollTo(std::size_t first) {
    // The last page is full: scrolling stops once the last paragraph shows.
    std::size_t last = paragraphs_.size();
    // Walks back from the end while the paragraphs still fit a page. With sizes 300, 400, 200 and
    // 350 it takes 350 and 200 (550), stops at 400 (950 is over 620), and so leaves 2 as the
    // furthest first paragraph.
    for (std::size_t held = 0; last > 0 && held + paragraphs_[last - 1].size() <= kPageCharacters; --last) held += paragraphs_[last - 1].size();
    // A final paragraph longer than a page leaves `last` one past the end, so it is brought back
    // to a valid index, or to 0 when there are no paragraphs.
    last = std::min(last, paragraphs_.empty() ? 0 : paragraphs_.size() - 1);
    first_ = std::min(first, last);
    std::string shown;
    std::size_t end = first_;
    // The first paragraph is taken whatever its length; otherwise one longer than a page would
    // show nothing.
    for (std::size_t held = 0; end < paragraphs_.size() && (end == first_ || held + paragraphs_[end].size() <= kPageCharacters); ++end) {
        held += paragraphs_[end].size();
        shown += (shown.empty() ? "" : "\n") + paragraphs_[end];
    }
    if (licence) licence->text = shown;
    if (more) {
        const bool above = first_ > 0, below = end < paragraphs_.size();
        more->text = !above && !below ? "" : std::string(above ? "\u25B2 " : "") + "Drag for more of the licence" + (below ? " \u25BC" : "");
    }
}

void AboutPanel::Update() {
    if (!panel || !panel->activeSelf() || !licence) return;
    const auto* area = licence->gameObject().GetComponent<RectTransform>();
    if (!area) return;
    if (const auto first = drag_.follow(engine().input(), area->canvasRect(), first_, kParagraphStep)) scrollTo(*first);
}

void AboutPanel::close() {
    if (panel) panel->SetActive(false);
}

void buildAboutPanel(Engine& engine, GameObject& canvas, AboutPanel& about) {
    const MenuSprites sprites = menuSprites(engine);
    AboutPanel* a = &about;
    GameObject& card = modalCard(engine, canvas, "aboutPanel", {980, 1640}, "About Lettergrove", 60);
    label(engine, card, "Credits", kCredits, {0, 545}, {900, 280}, 38, kInk);
    about.licence = label(engine, card, "Licence", "", {0, -85}, {900, 920}, 38, kInkSoft).GetComponent<Label>();
    about.more = label(engine, card, "LicenceMore", "", {0, -590}, {900, 56}, 38, kInkSoft).GetComponent<Label>();
    button(engine, card, "CloseAboutPanel", "Close", {0, -700}, {400, kMinTouch}, sprites.buttonOrange, [a] { a->close(); });
    // The card's parent is what show and close switch, so whatever modalCard put around the card
    // goes with it.
    about.panel = card.parent();
}

}  // namespace lg
