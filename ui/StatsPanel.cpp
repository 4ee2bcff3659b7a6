/*
 * Builds the statistics panel once and fills it at each opening. buildStatsPanel() lays out
 * caption and value labels and stores the value labels in the StatsPanel; show() reads the
 * statistics, turns them into texts and writes those into the labels by index before the panel
 * becomes visible.
 */
#include "ui/StatsPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "formats/PlayerStats.h"
#include "ui/Widgets.h"

namespace lg {

using namespace widgets;

namespace {

// Same order as the texts put together in show(): only the index ties a caption to its value.
constexpr std::array<const char*, StatsPanel::kLines> kCaptions{
    "Levels won", "Stars", "Words found", "Longest word", "Best word", "Average word length", "Nuts earned", "Nuts spent",
    "Power tiles fired"};

std::string orDash(const std::string& text) { return text.empty() ? "\u2013" : text; }

}  // namespace

void StatsPanel::show() {
    // Without countLevels the level count passed on is 0.
    const PlayerStats s = readStats(engine().prefs(), countLevels ? countLevels() : 0);
    char average[16];
    std::snprintf(average, sizeof average, "%.1f", s.averageWordLength());
    const std::array<std::string, kLines> shown{
        std::to_string(s.levelsWon),
        std::to_string(s.stars) + " of " + std::to_string(s.starsPossible),
        std::to_string(s.wordsFound),
        orDash(s.longestWord),
        s.bestWord.empty() ? orDash("") : s.bestWord + " +" + std::to_string(s.bestWordPoints),
        s.wordsFound ? std::string(average) : orDash(""),
        std::to_string(s.nutsEarned),
        std::to_string(s.nutsSpent),
        std::to_string(s.powersFired)};
    // A value label that was not set is skipped, so show() also works before the panel has been
    // built.
    for (std::size_t i = 0; i < kLines; ++i)
        if (values[i]) values[i]->text = shown[i];
    if (panel) panel->SetActive(true);
}

void StatsPanel::close() {
    if (panel) panel->SetActive(false);
}

void buildStatsPanel(Engine& engine, GameObject& canvas, StatsPanel& stats) {
    const MenuSprites sprites = menuSprites(engine);
    // The Close button keeps this pointer, so the StatsPanel has to live as long as the button can
    // be pressed.
    StatsPanel* s = &stats;
    GameObject& card = modalCard(engine, canvas, "statsPanel", {940, 1360}, "Stats");
    for (std::size_t i = 0; i < StatsPanel::kLines; ++i) {
        // Rows go down from 440 in steps of 108: the third is at 224, the ninth at -424, above the
        // Close button at -570.
        const float y = 440.f - static_cast<float>(i) * 108.f;
        Label* caption = label(engine, card, std::string("Caption") + std::to_string(i + 1), kCaptions[i], {-190, y}, {480, 70}, 40, kInkSoft)
                             .GetComponent<Label>();
        caption->align = TextAlign::Left;
        Label* value = label(engine, card, std::string("Value") + std::to_string(i + 1), "", {240, y}, {380, 70}, 44, kInk).GetComponent<Label>();
        value->align = TextAlign::Right;
        stats.values[i] = value;
    }
    button(engine, card, "CloseStatsPanel", "Close", {0, -570}, {400, kMinTouch}, sprites.buttonOrange, [s] { s->close(); });
    // The card's parent is what show() and close() switch, and the card goes with it.
    stats.panel = card.parent();
}

}  // namespace lg
