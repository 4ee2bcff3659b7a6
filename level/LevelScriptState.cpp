/*
 * Fills two entries of a JSON state object the caller already owns, reading the scene and the
 * stored results without changing them. describeLevel finds the guide by its object's name, while
 * dailyJson combines the board's open daily, if there is one, with the results and streaks kept in
 * the engine's store.
 */
#include "level/LevelScriptState.h"

#include "board/BoardState.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/Daily.h"
#include "level/FirstWordGuide.h"

namespace lg {

namespace {

// The daily puzzle: the one open, or today's.
nlohmann::json dailyJson(Engine& engine) {
    const BoardState& board = boardState();
    const Date today = Date::today();
    const Date date = board.daily ? board.daily->date : today;
    // Empty when that date has no result; score and share are then null, so an unplayed day
    // differs from one that scored 0.
    const auto result = dailyResult(engine.prefs(), date);
    // The streaks as of the date open: the dates won in a row up to it (today's when none is).
    const DailyStreaks streaks = dailyStreaks(engine.prefs(), date);
    return {{"date", date.text()},
            {"playing", GameController::playing().dailyRecord() != nullptr},
            {"status", !result ? "not played" : result->won ? "won"
                                                            : "lost"},
            {"stars", result ? result->stars : 0},
            {"score", result ? nlohmann::json(result->score) : nlohmann::json(nullptr)},
            {"streak", streaks.current},
            {"bestStreak", streaks.best},
            {"share", result ? nlohmann::json(dailyShareText(date, *result, streaks.current)) : nlohmann::json(nullptr)}};
}

}  // namespace

void describeLevel(Engine& engine, nlohmann::json& state) {
    // Without this object "hint" is not written at all; a guide that points at nothing gives null.
    if (GameObject* guideObject = engine.Find("FirstWordGuide")) {
        const auto* guide = guideObject->GetComponent<FirstWordGuide>();
        const Tile* at = guide ? guide->pointedAt() : nullptr;
        state["hint"] = at ? nlohmann::json{{"x", at->xIndex}, {"y", at->yIndex}, {"letter", at->letter()}} : nlohmann::json(nullptr);
    }
    state["daily"] = dailyJson(engine);
}

}  // namespace lg
