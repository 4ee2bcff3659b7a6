#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

class Button;
class Label;

// The daily puzzle's page: today's status and result, the streak and the best streak, the last
// 30 dates as a row of marks, and buttons to play today's puzzle and to share its result.
class DailyPanel : public Behaviour {
public:
    LG_COMPONENT(DailyPanel)
    static constexpr std::size_t kDays = 30;

    GameObject* panel = nullptr;
    Label* dateText = nullptr;
    Label* statusText = nullptr;
    Label* streakText = nullptr;
    Label* nextText = nullptr;
    std::array<GameObject*, kDays> marks{};  // oldest first; their lit children: won, lost
    Button* shareButton = nullptr;           // offered only where sharing can work
    GameObject* playButton = nullptr;        // beside Share, or alone in the middle
    Label* shareNote = nullptr;              // "Copied" for a moment after Share
    std::function<void()> play;              // opens today's puzzle

    void show();
    void close();
    void shareResult();
    void Update() override;

    static constexpr double kNoteSeconds = 1.5;

private:
    double sinceRefresh_ = 0;
    int shareReportsSeen_ = 0;
    double noteShown_ = -1;  // seconds the note has shown, below 0 when none
};

// The "Daily" button of the menu and the map: opens the page; its caption says today's status and
// the time to the next puzzle, refreshed every second.
class DailyButton : public Behaviour {
public:
    LG_COMPONENT(DailyButton)
    Label* caption = nullptr;
    void Start() override { refresh(); }
    void Update() override;
    void refresh();

private:
    double sinceRefresh_ = 0;
};

// Today's status in words: "Not played yet", "Won ★★☆", "Lost".
std::string dailyStatusText(Engine& engine);
// "5:12:03".
std::string countdownText(long seconds);

// Builds the page on the canvas, closed, over what the canvas holds already.
void buildDailyPanel(Engine& engine, GameObject& canvas, DailyPanel& panel);
// The button that opens it, at a position of the canvas, with its caption under it.
GameObject& dailyButton(Engine& engine, GameObject& canvas, Vec2 at, DailyPanel& panel);

}  // namespace lg
