/*
 * Shows the daily puzzle's state on a card and on a menu button: today's result, streaks, a month
 * of coloured marks and the time to the next puzzle. Opening the card reads the stored results and
 * sets all its texts and marks; after that Update changes only the countdown and the note on how a
 * share went. The button's component rebuilds its own caption about once a second. The build
 * functions create the widgets and connect them to the components.
 */
#include "ui/DailyPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "formats/Daily.h"
#include "ui/Widgets.h"

namespace lg {

using namespace widgets;

namespace {

// Gives three glyphs whatever the count, the filled ones first: 2 gives two filled stars and one
// hollow.
std::string starsText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < stars ? "\u2605" : "\u2606";
    return out;
}

constexpr Color kWonMark = Color::rgb(70, 160, 80), kLostMark = Color::rgb(200, 80, 60), kNoMark = Color::rgb(220, 208, 180);

}  // namespace

// Hours are not padded, minutes and seconds are: 3725 seconds gives "1:02:05".
std::string countdownText(long seconds) {
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return out;
}

std::string dailyStatusText(Engine& engine) {
    const auto result = dailyResult(engine.prefs(), Date::today());
    if (!result) return "Not played yet";
    return result->won ? "Won " + starsText(result->stars) : "Lost";
}

void DailyPanel::show() {
    Store& store = engine().prefs();
    const Date today = Date::today();
    const auto result = dailyResult(store, today);
    const DailyStreaks streaks = dailyStreaks(store, today);
    if (dateText) dateText->text = longDate(today, engine().application().monthFirst());
    if (statusText)
        statusText->text = !result ? "Today's puzzle is waiting"
                                   : (result->won ? "Won " + starsText(result->stars) : std::string("Lost")) + " with " +
                                         std::to_string(result->score) + " points";
    if (streakText) streakText->text = "Streak " + std::to_string(streaks.current) + "    Best " + std::to_string(streaks.best);
    for (std::size_t i = 0; i < kDays; ++i) {
        // The oldest day comes first and today last: with 30 days, i = 0 is 29 days ago and i = 29
        // is today. The casts matter because the unsigned subtraction would wrap instead of going
        // negative.
        const Date day = today.plusDays(static_cast<long>(i) - static_cast<long>(kDays) + 1);
        const auto r = dailyResult(store, day);
        // A day without a result gets the neutral colour, so a missed day does not look like a
        // lost one.
        if (Image* image = marks[i] ? marks[i]->GetComponent<Image>() : nullptr) image->color = !r ? kNoMark : (r->won ? kWonMark : kLostMark);
    }
    const bool canShare = engine().application().shareAvailable();
    if (shareButton) {
        // Two separate rules: the button is hidden where the platform cannot share, and shown but
        // disabled until today has a result.
        shareButton->interactable = result.has_value();
        shareButton->gameObject().SetActive(canShare);
    }
    // With Share hidden, Play moves to the middle of the row.
    if (playButton) playButton->localPosition.x = canShare ? -220.f : 0.f;
    if (shareNote) shareNote->text.clear();
    // Below zero means no note is up; from zero on it is the time the note has been showing.
    noteShown_ = -1;
    // Starting from the current count keeps a share reported before this opening from being
    // announced now.
    shareReportsSeen_ = engine().application().shareReports();
    // Already at the one-second limit, so the next Update writes the countdown at once instead of
    // leaving it blank or stale for a second.
    sinceRefresh_ = 1;
    if (panel) panel->SetActive(true);
}

void DailyPanel::close() {
    if (panel) panel->SetActive(false);
}

void DailyPanel::shareResult() {
    const Date today = Date::today();
    // Read again rather than kept from show: if the date has changed while the card was open, this
    // looks for the new day's result and shares nothing if there is none.
    const auto result = dailyResult(engine().prefs(), today);
    if (!result) return;
    engine().application().share(dailyShareText(today, *result, dailyStreaks(engine().prefs(), today).current));
}

void DailyPanel::Update() {
    if (!panel || !panel->activeSelf() || !nextText) return;
    // How a share went: copied, or it failed; a share sheet speaks for itself.
    const Application& app = engine().application();
    // Comparing counts, not outcomes, lets a second share with the same outcome show its note
    // again.
    if (app.shareReports() != shareReportsSeen_) {
        shareReportsSeen_ = app.shareReports();
        const auto outcome = app.lastShareOutcome();
        const char* said = outcome == Application::ShareOutcome::Copied   ? "Copied: paste it anywhere"
                           : outcome == Application::ShareOutcome::Failed ? "Could not share"
                                                                          : "";
        if (shareNote) shareNote->text = said;
        // An outcome with no text starts no timer, as there is nothing to clear later.
        noteShown_ = *said ? 0 : -1;
    }
    if (noteShown_ >= 0) {
        noteShown_ += engine().time().deltaTime;
        if (noteShown_ >= kNoteSeconds) {
            noteShown_ = -1;
            if (shareNote) shareNote->text.clear();
        }
    }
    sinceRefresh_ += engine().time().deltaTime;
    if (sinceRefresh_ < 1) return;
    sinceRefresh_ = 0;
    nextText->text = "Next puzzle in " + countdownText(secondsToNextPuzzle());
}

void DailyButton::refresh() {
    if (caption) caption->text = dailyStatusText(engine()) + "\n" + countdownText(secondsToNextPuzzle());
}

// Rebuilding the whole caption, not just the time, also brings in a new result or a change of date
// without anyone calling refresh.
void DailyButton::Update() {
    sinceRefresh_ += engine().time().deltaTime;
    if (sinceRefresh_ < 1) return;
    sinceRefresh_ = 0;
    refresh();
}

void buildDailyPanel(Engine& engine, GameObject& canvas, DailyPanel& daily) {
    const MenuSprites sprites = menuSprites(engine);
    DailyPanel* d = &daily;
    GameObject& card = modalCard(engine, canvas, "dailyPanel", {940, 1260}, "Daily puzzle");
    daily.dateText = label(engine, card, "Date", "", {0, 430}, {860, 60}, 40, kInkSoft).GetComponent<Label>();
    daily.statusText = label(engine, card, "Status", "", {0, 330}, {860, 80}, 48, kInk).GetComponent<Label>();
    daily.streakText = label(engine, card, "Streak", "", {0, 230}, {860, 70}, 44, kTitleInk).GetComponent<Label>();
    label(engine, card, "Last30", "The last 30 days", {0, 130}, {860, 56}, 40, kInkSoft);
    for (std::size_t i = 0; i < DailyPanel::kDays; ++i) {
        // Two rows of 15, centred: x runs from -390 to about 390, and i = 15 starts the lower row.
        // The oldest day is therefore top left and today bottom right.
        const float x = -390.f + static_cast<float>(i % 15) * 55.7f, y = i < 15 ? 60.f : 0.f;
        GameObject& mark = panel(engine, card, "Day" + std::to_string(i + 1), {x, y}, {44, 44}, kNoMark);
        // The marks only show colour, so they are kept from catching touches.
        mark.GetComponent<Image>()->raycastTarget = false;
        daily.marks[i] = &mark;
    }
    daily.nextText = label(engine, card, "Next", "", {0, -90}, {860, 60}, 38, kInkSoft).GetComponent<Label>();
    // The card closes before `play` runs, and `play` may be unset. The handler holds a plain
    // pointer, so the DailyPanel must outlive the button.
    daily.playButton = &button(engine, card, "PlayDaily", "Play", {-220, -250}, {380, kMinTouch}, sprites.buttonGreen, [d] {
        d->close();
        if (d->play) d->play();
    });
    daily.shareButton = button(engine, card, "ShareDaily", "Share", {220, -250}, {380, kMinTouch}, sprites.buttonBlue, [d] { d->shareResult(); })
                            .GetComponent<Button>();
    daily.shareNote = label(engine, card, "ShareNote", "", {0, -365}, {860, 60}, 40, kTitleInk).GetComponent<Label>();
    button(engine, card, "CloseDailyPanel", "Close", {0, -480}, {400, kMinTouch}, sprites.buttonOrange, [d] { d->close(); });
    daily.panel = card.parent();
}

GameObject& dailyButton(Engine& engine, GameObject& canvas, Vec2 at, DailyPanel& daily) {
    DailyPanel* d = &daily;
    // Three lines on the button: its name, today's status, and the time to the next puzzle.
    GameObject& b = button(engine, canvas, "ShowDailyPanel", "", at, {480, 190}, menuSprites(engine).buttonBlue, [d] { d->show(); });
    // The button's own caption is left empty, so the name and the changing status can be separate
    // labels with their own sizes and places.
    label(engine, b, "Name", "Daily puzzle", {0, 48}, {440, 56}, 44);
    auto& status = b.AddComponent<DailyButton>();
    status.caption = label(engine, b, "Caption", "", {0, -30}, {440, 92}, 38, kHudText).GetComponent<Label>();
    return b;
}

}  // namespace lg
