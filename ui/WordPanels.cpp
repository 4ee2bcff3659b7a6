/*
 * Shows a level's words in a scrolling modal list, and a single word on a card over it. showWords
 * copies the words into listed_, and fillRows writes the stretch that starts at first_ into a
 * fixed set of row buttons, so scrolling moves first_ and rewrites the rows instead of creating
 * objects. Touching a row or the best-missed button leads to showCard, which takes its texts from
 * cardFor. buildWordPanels creates the objects and stores the pointers the other methods work on;
 * it does not set cardFor, and without that no card opens.
 */
#include "ui/WordPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "ui/Widgets.h"

namespace lg {

using namespace widgets;

namespace {

std::string pointsText(int points) { return "+" + std::to_string(points); }

constexpr float kRowStep = 160;  // canvas pixels from one row to the next
constexpr float kListTop = 600;  // the top row's centre on the card
// From the top edge of the first row to the bottom edge of the last: six steps between seven
// centres, plus half a row's height at each end.
constexpr float kScrollTrack = kRowStep * (WordPanels::kRows - 1) + kMinTouch;

}  // namespace

bool WordPanels::wordsShown() const { return wordsPanel && wordsPanel->activeSelf(); }

void WordPanels::showWords(const LevelWords& words) {
    // A copy, so the rows and the best-missed button do not depend on the caller's object
    // afterwards.
    listed_ = words;
    first_ = 0;
    drag_.reset();
    fillRows();
    if (moreText) moreText->text = words.found.empty() ? "No words found in this level" : "";
    if (bestMissedButton) bestMissedButton->gameObject().SetActive(words.bestMissed.has_value());
    if (bestMissedText && words.bestMissed)
        bestMissedText->text = "You could have played: " + words.bestMissed->word + "  " + pointsText(words.bestMissed->points);
    if (wordsPanel) wordsPanel->SetActive(true);
}

void WordPanels::scrollTo(std::size_t first) {
    const std::size_t count = listed_.found.size();
    // The last page stays full: with 10 words first_ stops at 3, showing words 4 to 10. The size
    // is tested first because count - kRows is unsigned and would wrap round for a shorter list.
    first_ = count > kRows ? std::min(first, count - kRows) : 0;
    fillRows();
}

void WordPanels::fillRows() {
    const auto& found = listed_.found;
    for (std::size_t i = 0; i < kRows; ++i) {
        // k is the place in the whole list, so the number shown stays with its word as the rows
        // scroll.
        const std::size_t k = first_ + i;
        const bool used = k < found.size();
        if (rows[i]) rows[i]->gameObject().SetActive(used);
        if (used && rowTexts[i]) rowTexts[i]->text = std::to_string(k + 1) + ".  " + found[k].word + "  " + pointsText(found[k].points);
    }
    if (!scrollThumb) return;
    const bool scrolls = found.size() > kRows;
    scrollThumb->SetActive(scrolls);
    // Exactly kRows words would make the divisor of along zero, so the thumb is placed only for
    // longer lists.
    if (!scrolls) return;
    // The thumb's length is the share of the list shown, its place how far down the rows are.
    const float shown = static_cast<float>(kRows) / static_cast<float>(found.size());
    const float along = static_cast<float>(first_) / static_cast<float>(found.size() - kRows);
    auto* rect = scrollThumb->GetComponent<RectTransform>();
    rect->height = kScrollTrack * shown;
    const float top = kListTop + kMinTouch / 2;
    // With 14 words the thumb is half the track long; at first_ = 7 along is 1, so it has moved
    // down the other half and its bottom meets the track's. Half its height comes off because y is
    // its centre.
    scrollThumb->localPosition.y = top - rect->height / 2 - along * (kScrollTrack - rect->height);
}

void WordPanels::rowTouched(std::size_t row) {
    // Without this test, a drag released over a row could open that row's card.
    if (drag_.dragged()) return;
    const std::size_t k = first_ + row;
    if (k < listed_.found.size()) showCard(listed_.found[k].word);
}

void WordPanels::Update() {
    // While the card covers the list, a finger moving on it must not scroll the rows beneath.
    if (!wordsShown() || !listArea || (cardPanel && cardPanel->activeSelf())) {
        drag_.reset();
        return;
    }
    const auto* area = listArea->GetComponent<RectTransform>();
    if (!area) return;
    if (const auto first = drag_.follow(engine().input(), area->canvasRect(), first_, kRowStep)) scrollTo(*first);
}

void WordPanels::showCard(const std::string& word) {
    if (!cardFor || word.empty()) return;
    const WordCardText text = cardFor(word);
    if (cardWord) cardWord->text = text.word;
    if (cardForm) cardForm->text = text.form;
    if (cardPart) cardPart->text = text.part;
    if (cardGloss) cardGloss->text = text.gloss;
    // Keeps the word as it was asked for, not text.word, which is the form meant for display.
    cardShown_ = word;
    if (cardPanel) cardPanel->SetActive(true);
}

void WordPanels::closeWords() {
    // The card is a separate panel, so hiding the list alone would leave it open.
    closeCard();
    if (wordsPanel) wordsPanel->SetActive(false);
}

void WordPanels::closeCard() {
    cardShown_.clear();
    if (cardPanel) cardPanel->SetActive(false);
}

void buildWordPanels(Engine& engine, GameObject& canvas, WordPanels& panels) {
    const MenuSprites sprites = menuSprites(engine);
    // The button callbacks keep this pointer, so panels must outlive the buttons and stay at the
    // same address.
    WordPanels* p = &panels;

    // The list: one column read downwards, a row at a time under a dragging finger, with its
    // scroll bar at the side.
    GameObject& card = modalCard(engine, canvas, "wordsPanel", {960, 1660}, "Words");
    constexpr float listHeight = kScrollTrack;
    const float listCentre = kListTop + kMinTouch / 2 - listHeight / 2;
    GameObject& list = panel(engine, card, "WordsList", {0, listCentre}, {900, listHeight}, Color{0, 0, 0, 0});
    // Transparent and untouchable: it supplies the rectangle in which Update follows a drag.
    list.GetComponent<Image>()->raycastTarget = false;
    panels.listArea = &list;
    for (std::size_t i = 0; i < WordPanels::kRows; ++i) {
        // Relative to the list, whose centre lies at 120 on the card: the rows sit at 480, 320 and
        // so on down to -480.
        const float y = kListTop - static_cast<float>(i) * kRowStep - listCentre;
        GameObject& row = button(engine, list, "Word" + std::to_string(i + 1), "", {-20, y}, {800, kMinTouch}, sprites.tile,
                                 [p, i] { p->rowTouched(i); });
        panels.rows[i] = row.GetComponent<Button>();
        panels.rowTexts[i] = label(engine, row, "Text", "", {0, 0}, {760, 80}, 44, kInk).GetComponent<Label>();
    }
    panel(engine, list, "ScrollTrack", {430, 0}, {14, listHeight}, Color::rgb(226, 210, 176));
    // A child of the card, not of the list, because fillRows places it in card coordinates
    // measured from kListTop.
    panels.scrollThumb = &panel(engine, card, "ScrollThumb", {430, kListTop}, {14, listHeight}, kInkSoft);
    // Takes the top row's place, which is free when no word was found.
    panels.moreText = label(engine, card, "More", "", {0, kListTop}, {860, 60}, 44, kInk).GetComponent<Label>();
    GameObject& best = button(engine, card, "BestMissedWord", "", {0, -525}, {860, kMinTouch}, sprites.buttonBlue, [p] {
        if (p->listed().bestMissed) p->showCard(p->listed().bestMissed->word);
    });
    panels.bestMissedButton = best.GetComponent<Button>();
    panels.bestMissedText = label(engine, best, "Text", "", {0, 0}, {820, 80}, 40).GetComponent<Label>();
    button(engine, card, "CloseWords", "Close", {0, -700}, {400, kMinTouch}, sprites.buttonOrange, [p] { p->closeWords(); });
    panels.wordsPanel = card.parent();

    // A word's card, over the list (or over the level, from the word row).
    GameObject& cardBack = modal(engine, canvas, "wordCardPanel");
    GameObject& c = panel(engine, cardBack, "Card", {0, 0}, {900, 980}, Color::white(), sprites.panel);
    panels.cardWord = label(engine, c, "Word", "", {0, 380}, {820, 110}, 76, kTitleInk).GetComponent<Label>();
    panels.cardForm = label(engine, c, "Form", "", {0, 285}, {820, 60}, 38, kInkSoft).GetComponent<Label>();
    panels.cardPart = label(engine, c, "Part", "", {0, 220}, {820, 60}, 38, kInkSoft).GetComponent<Label>();
    // Room for the longest gloss the definitions hold, whole, at the text's own size.
    panels.cardGloss = label(engine, c, "Gloss", "", {0, -15}, {800, 390}, 42, kInk).GetComponent<Label>();
    button(engine, c, "CloseCard", "Close", {0, -375}, {400, kMinTouch}, sprites.buttonOrange, [p] { p->closeCard(); });
    cardBack.SetActive(false);
    panels.cardPanel = &cardBack;
}

}  // namespace lg
