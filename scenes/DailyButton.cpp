// The daily puzzle's button and page, on the menu and the map: the page's Play opens today's
// puzzle in the game scene.
#include "formats/Daily.h"
#include "level/Daily.h"
#include "scenes/Scenes.h"
#include "ui/DailyPanel.h"
#include "ui/Widgets.h"

namespace lg {

DailyPanel& addDailyButton(Engine& engine, GameObject& canvas, Vec2 at, std::optional<Vec2> anchor) {
    auto& page = engine.CreateObject("DailyPanel").AddComponent<DailyPanel>();
    page.play = [&engine] { openDaily(engine, Date::today()); };
    GameObject& button = dailyButton(engine, canvas, at, page);
    if (anchor) widgets::anchored(button, *anchor);
    return page;
}

}  // namespace lg
