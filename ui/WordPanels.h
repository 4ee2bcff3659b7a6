#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "progress/LevelWords.h"
#include "ui/DragScroll.h"

namespace lg {

class Button;
class Label;

// What a word's card says (the scenes fill it from the dictionary's definitions).
struct WordCardText {
    std::string word;   // as shown: upper case
    std::string form;   // "a form of goose", or empty
    std::string part;   // "noun", or empty
    std::string gloss;  // the definition, "A valid word", or that the definitions are on their way
};

// The words of a level and a word's card, over the result panels: the "Words" button lists the
// words found in the order played with their points, one column read downwards, and the word the
// player could have played; touching any of them opens its card. A list longer than the panel
// holds scrolls a row at a time under a finger dragged up or down it. Both are modal panels;
// closing the card goes back to the list.
class WordPanels : public Behaviour {
public:
    LG_COMPONENT(WordPanels)
    static constexpr std::size_t kRows = 7;  // the rows the panel shows at once

    GameObject* wordsPanel = nullptr;
    GameObject* listArea = nullptr;  // the rows' rectangle, where a drag scrolls them
    std::array<Button*, kRows> rows{};
    std::array<Label*, kRows> rowTexts{};
    GameObject* scrollThumb = nullptr;  // how far down the list the rows show; hidden when all fit
    Label* moreText = nullptr;
    Button* bestMissedButton = nullptr;
    Label* bestMissedText = nullptr;
    GameObject* cardPanel = nullptr;
    Label* cardWord = nullptr;
    Label* cardForm = nullptr;
    Label* cardPart = nullptr;
    Label* cardGloss = nullptr;
    std::function<WordCardText(const std::string& word)> cardFor;

    void Update() override;
    void showWords(const LevelWords& words);
    void closeWords();
    void showCard(const std::string& word);
    void closeCard();
    // Shows the list from its `first` word on (kept within the list).
    void scrollTo(std::size_t first);
    // The index of the word in the top row.
    [[nodiscard]] std::size_t firstShown() const { return first_; }
    // The word the card shows, "" when it is closed.
    [[nodiscard]] const std::string& cardShown() const { return cardShown_; }
    [[nodiscard]] bool wordsShown() const;
    [[nodiscard]] const LevelWords& listed() const { return listed_; }
    // A row's touch opens its word's card, unless the finger was dragging the list.
    void rowTouched(std::size_t row);

private:
    void fillRows();
    LevelWords listed_;
    std::string cardShown_;
    std::size_t first_ = 0;
    DragScroll drag_;
};

// Builds both panels on the canvas, closed, over what the canvas holds already.
void buildWordPanels(Engine& engine, GameObject& canvas, WordPanels& panels);

}  // namespace lg
