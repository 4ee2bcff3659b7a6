#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "progress/LevelWords.h"

namespace lg {

class Button;
class Label;

// What a word's card says (the scenes fill it from the dictionary's definitions).
struct WordCardText {
    std::string word;  // as shown: upper case
    std::string form;  // "a form of goose", or empty
    std::string part;  // "noun", or empty
    std::string gloss; // the definition, "A valid word", or that the definitions are on their way
};

// The words of a level and a word's card, over the result panels: the "Words" button lists the
// words found in the order played with their points and the best word missed; touching any of
// them opens its card. Both are modal panels; closing the card goes back to the list.
class WordPanels : public Behaviour {
public:
    LG_COMPONENT(WordPanels)
    static constexpr std::size_t kRows = 12;  // the words listed; more are summed up in a line

    GameObject* wordsPanel = nullptr;
    std::array<Button*, kRows> rows{};
    std::array<Label*, kRows> rowTexts{};
    Label* moreText = nullptr;
    Button* bestMissedButton = nullptr;
    Label* bestMissedText = nullptr;
    GameObject* cardPanel = nullptr;
    Label* cardWord = nullptr;
    Label* cardForm = nullptr;
    Label* cardPart = nullptr;
    Label* cardGloss = nullptr;
    std::function<WordCardText(const std::string& word)> cardFor;

    void showWords(const LevelWords& words);
    void closeWords();
    void showCard(const std::string& word);
    void closeCard();
    // The word the card shows, "" when it is closed.
    [[nodiscard]] const std::string& cardShown() const { return cardShown_; }
    [[nodiscard]] bool wordsShown() const;
    [[nodiscard]] const LevelWords& listed() const { return listed_; }

private:
    LevelWords listed_;
    std::string cardShown_;
};

// Builds both panels on the canvas, closed, over what the canvas holds already.
void buildWordPanels(Engine& engine, GameObject& canvas, WordPanels& panels);

}  // namespace lg
