#include "ui/WordPanels.h"

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "ui/Widgets.h"

namespace lg {

using namespace widgets;

namespace {

std::string pointsText(int points) { return "+" + std::to_string(points); }

}  // namespace

bool WordPanels::wordsShown() const { return wordsPanel && wordsPanel->activeSelf(); }

void WordPanels::showWords(const LevelWords& words) {
    listed_ = words;
    for (std::size_t i = 0; i < kRows; ++i) {
        const bool used = i < words.found.size();
        if (rows[i]) rows[i]->gameObject().SetActive(used);
        if (used && rowTexts[i]) rowTexts[i]->text = words.found[i].word + "  " + pointsText(words.found[i].points);
    }
    if (moreText) {
        const std::size_t more = words.found.size() > kRows ? words.found.size() - kRows : 0;
        moreText->text = words.found.empty() ? "No words found in this level"
                         : more          ? "and " + std::to_string(more) + " more"
                                         : "";
    }
    if (bestMissedButton) bestMissedButton->gameObject().SetActive(words.bestMissed.has_value());
    if (bestMissedText && words.bestMissed)
        bestMissedText->text = "You could have played: " + words.bestMissed->word + "  " + pointsText(words.bestMissed->points);
    if (wordsPanel) wordsPanel->SetActive(true);
}

void WordPanels::closeWords() {
    closeCard();
    if (wordsPanel) wordsPanel->SetActive(false);
}

void WordPanels::showCard(const std::string& word) {
    if (!cardFor || word.empty()) return;
    const WordCardText text = cardFor(word);
    if (cardWord) cardWord->text = text.word;
    if (cardForm) cardForm->text = text.form;
    if (cardPart) cardPart->text = text.part;
    if (cardGloss) cardGloss->text = text.gloss;
    cardShown_ = word;
    if (cardPanel) cardPanel->SetActive(true);
}

void WordPanels::closeCard() {
    cardShown_.clear();
    if (cardPanel) cardPanel->SetActive(false);
}

void buildWordPanels(Engine& engine, GameObject& canvas, WordPanels& panels) {
    const MenuSprites sprites = menuSprites(engine);
    WordPanels* p = &panels;

    // The list: two columns of six, then the best word missed.
    GameObject& card = modalCard(engine, canvas, "wordsPanel", {960, 1560}, "Words");
    for (std::size_t i = 0; i < WordPanels::kRows; ++i) {
        const float x = i < 6 ? -215.f : 215.f, y = 540.f - static_cast<float>(i % 6) * 152.f;
        GameObject& row = button(engine, card, "Word" + std::to_string(i + 1), "", {x, y}, {410, kMinTouch}, sprites.tile,
                                 [p, i] {
                                     if (i < p->listed().found.size()) p->showCard(p->listed().found[i].word);
                                 });
        panels.rows[i] = row.GetComponent<Button>();
        panels.rowTexts[i] = label(engine, row, "Text", "", {0, 0}, {380, 80}, 40, kInk).GetComponent<Label>();
    }
    panels.moreText = label(engine, card, "More", "", {0, -330}, {860, 60}, 36, kInkSoft).GetComponent<Label>();
    GameObject& best = button(engine, card, "BestMissedWord", "", {0, -470}, {860, kMinTouch}, sprites.buttonBlue, [p] {
        if (p->listed().bestMissed) p->showCard(p->listed().bestMissed->word);
    });
    panels.bestMissedButton = best.GetComponent<Button>();
    panels.bestMissedText = label(engine, best, "Text", "", {0, 0}, {820, 80}, 40).GetComponent<Label>();
    button(engine, card, "CloseWords", "Close", {0, -650}, {400, kMinTouch}, sprites.buttonOrange, [p] { p->closeWords(); });
    panels.wordsPanel = card.parent();

    // A word's card, over the list (or over the level, from the word row).
    GameObject& cardBack = modal(engine, canvas, "wordCardPanel");
    GameObject& c = panel(engine, cardBack, "Card", {0, 0}, {900, 860}, Color::white(), sprites.panel);
    panels.cardWord = label(engine, c, "Word", "", {0, 320}, {820, 110}, 76, kTitleInk).GetComponent<Label>();
    panels.cardForm = label(engine, c, "Form", "", {0, 225}, {820, 60}, 38, kInkSoft).GetComponent<Label>();
    panels.cardPart = label(engine, c, "Part", "", {0, 160}, {820, 60}, 38, kInkSoft).GetComponent<Label>();
    panels.cardGloss = label(engine, c, "Gloss", "", {0, -40}, {800, 320}, 42, kInk).GetComponent<Label>();
    button(engine, c, "CloseCard", "Close", {0, -320}, {400, kMinTouch}, sprites.buttonOrange, [p] { p->closeCard(); });
    cardBack.SetActive(false);
    panels.cardPanel = &cardBack;
}

}  // namespace lg
