// The frame loop in a browser: the browser calls for each frame (it stops calling while the tab
// is hidden), so the loop is handed over rather than run. Around it, what a page needs of the
// game: the save folder copied to the browser's lasting storage after every write, the sound
// paused with the tab, and a few calls for the page and its tests (the game's state, where an
// object is on screen, the back gesture).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/ScriptDriver.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/store/Store.h"

// Copies the save folder to the browser's lasting storage (browser.pre.js says how).
EM_JS(void, lettergroveSyncSaves, (), {
    if (Module.lettergroveSync) Module.lettergroveSync();
});

namespace lg {

namespace {

// The page runs one game: what its frame callback and the calls from the page reach (the browser
// calls plain functions, so this one binding is file-wide; the game's own state is its session's).
struct Running {
    Engine* engine = nullptr;
    Backend* backend = nullptr;
    bool firstFrameDone = false;
    int background = -1;      // the colour last given to the page, 0xRRGGBB
    bool turnedAway = false;  // a phone on its side: no frames until it is upright again
    std::string answer;       // the last text handed to the page; it reads it before the next call
};
Running running;

int channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

void frame(void* arg) {
    auto& r = *static_cast<Running*>(arg);
    const double start = emscripten_get_now();
    // The system's wish for less motion, as the page last heard it (it can change at any time).
    r.engine->application().setSystemReducesMotion(EM_ASM_INT({ return Module.lettergroveLessMotion ? 1 : 0; }) != 0);
    // A share's outcome, once the page has it.
    if (const int shared = EM_ASM_INT({
            var o = Module.lettergroveShareOutcome || 0;
            Module.lettergroveShareOutcome = 0;
            return o;
        }))
        r.engine->application().reportShare(shared == 1   ? Application::ShareOutcome::Copied
                                            : shared == 2 ? Application::ShareOutcome::SheetShown
                                                          : Application::ShareOutcome::Failed);
    if (!runFrame(*r.engine, *r.backend)) {
        // The game quits (the back key on the menu): the page goes where the browser's back goes.
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.lettergroveQuit) Module.lettergroveQuit(); });
        return;
    }
    // The game's own work in this frame (input, step, draw calls), for the page's tests: the
    // last 240 frames, in ms.
    EM_ASM({
        Module.lettergroveFrames = (Module.lettergroveFrames || 0) + 1;
        var times = Module.lettergroveFrameTimes || (Module.lettergroveFrameTimes = []);
        times.push($0);
        if (times.length > 240) times.shift();
    }, emscripten_get_now() - start);
    if (!r.firstFrameDone) {
        r.firstFrameDone = true;
        EM_ASM({
            Module.lettergroveFirstFrameAt = performance.now();  // since the page began loading
            if (Module.lettergroveFirstFrame) Module.lettergroveFirstFrame();
        });
    }
    // The page around the game (the notch's strip, a tablet's sides) in the scene's colour, dimmed
    // with the column under an open panel.
    const Color background = pageColour(r.engine->world());
    const int rgb = (channel(background.r) << 16) | (channel(background.g) << 8) | channel(background.b);
    if (rgb != r.background) {
        r.background = rgb;
        EM_ASM({
            if (Module.lettergroveBackground) Module.lettergroveBackground('#' + (0x1000000 + $0).toString(16).slice(1));
        }, rgb);
    }
}

// The open audio devices (SDL numbers them from 1 as they open; the mixer's is one of them).
template <class Each>
void forOpenAudioDevices(Each each) {
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) each(id);
}

// The tab hidden: no frames come, and the sound stops with them until it shows again.
void pauseSound(bool pause) {
    forOpenAudioDevices([pause](SDL_AudioDeviceID id) { SDL_PauseAudioDevice(id, pause ? 1 : 0); });
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    pauseSound(event->hidden || running.turnedAway);
    return EM_FALSE;
}

}  // namespace

int runLoop(Engine& engine, Backend& backend) {
    EM_ASM({ performance.mark('lettergrove: the menu made'); });
    engine.prefs().setOnWritten([] { lettergroveSyncSaves(); });
    engine.application().setSavedFilesWriter([] { lettergroveSyncSaves(); });
    // The phone's buzz, through the page (browsers without it, and desktops, ignore it).
    engine.application().setVibrator([](int milliseconds) {
        EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
    });
    // Sharing: the phone's share sheet, or the clipboard where the browser has none; how it went
    // comes back a few frames later (1 copied, 2 the sheet shown, 3 failed). Neither exists on a
    // page that is not a secure context (plain http from another machine): Share is not offered.
    // clang-format off

    engine.application().setShareAvailable(EM_ASM_INT({
        return window.isSecureContext && (navigator.share || (navigator.clipboard && navigator.clipboard.writeText)) ? 1 : 0;
    }) != 0);
    // clang-format on
    engine.application().setSharer([](const std::string& text) {
        EM_ASM({
            var text = UTF8ToString($0);
            var report = function (outcome) { Module.lettergroveShareOutcome = outcome; };
            var copy = function () {
                if (navigator.clipboard && navigator.clipboard.writeText)
                    navigator.clipboard.writeText(text).then(function () { report(1); }, function () { report(3); });
                else report(3);
            };
            if (navigator.share) {
                navigator.share({ text: text }).then(function () { report(2); }, function (e) {
                    // The player closing the sheet is no failure; a sheet that cannot open falls back to copying.
                    if (e && e.name === 'AbortError') report(2); else copy();
                });
            } else copy();
        }, text.c_str());
    });
    // The date order of the browser's language: "Dec 25" where the month comes first.
    engine.application().setMonthFirst(EM_ASM_INT({
        try {
            var parts = new Intl.DateTimeFormat(navigator.language, { day: 'numeric', month: 'short' }).formatToParts(new Date(2026, 11, 25));
            for (var i = 0; i < parts.length; ++i) {
                if (parts[i].type === 'month') return 1;
                if (parts[i].type === 'day') return 0;
            }
        } catch (e) {}
        return 0;
    }) != 0);
    // Less motion where the system asks for it: the page follows the setting as it changes.
    EM_ASM({
        if (!window.matchMedia) return;
        var query = matchMedia('(prefers-reduced-motion: reduce)');
        Module.lettergroveLessMotion = query.matches;
        var follow = function (e) { Module.lettergroveLessMotion = e.matches; };
        if (query.addEventListener) query.addEventListener('change', follow);
        else if (query.addListener) query.addListener(follow);
    });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    lettergroveSyncSaves();                                     // what the start wrote: a first launch's working dictionary
    running = Running{.engine = &engine, .backend = &backend};  // the rest as declared: no colour sent yet
    engine.log().info("Running in the browser");
    // A page opened on its side waits from the first frame.
    EM_ASM({ if (Module.lettergroveCheckTurn) setTimeout(Module.lettergroveCheckTurn, 0); });
    emscripten_set_main_loop_arg(frame, &running, 0, 1);  // does not return
    return 0;
}

}  // namespace lg

extern "C" {

// The game's state as the headless driver's "state" prints it.
EMSCRIPTEN_KEEPALIVE const char* lettergrove_state() {
    lg::running.answer = lg::running.engine ? lg::running.engine->application().stateReport() : std::string();
    return lg::running.answer.c_str();
}

// Where a player would touch the named object, in canvas pixels, with the canvas's size (so a
// page can turn it into its own coordinates); "" when no active object has the name.
EMSCRIPTEN_KEEPALIVE const char* lettergrove_where(const char* name) {
    lg::running.answer.clear();
    lg::Engine* engine = lg::running.engine;
    if (!engine || !name) return lg::running.answer.c_str();
    if (lg::GameObject* object = engine->Find(name)) {
        try {
            const lg::Vec2 p = lg::touchPoint(*engine, *object);
            const lg::Vec2 screen = lg::wholeScreenSize(engine->world());
            lg::running.answer = nlohmann::json{{"x", p.x}, {"y", p.y}, {"width", screen.x}, {"height", screen.y}}.dump();
        } catch (const std::exception&) {
        }
    }
    return lg::running.answer.c_str();
}

// Whether the sound is paused (it is while the tab is hidden).
EMSCRIPTEN_KEEPALIVE int lettergrove_sound_paused() {
    int open = 0, paused = 0;
    lg::forOpenAudioDevices([&](SDL_AudioDeviceID id) {
        ++open;
        paused += SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PAUSED ? 1 : 0;
    });
    return open > 0 && paused == open ? 1 : 0;
}

// A phone turned on its side (the page shows "Turn your phone upright"): the game stops, frames
// and sound, until it is upright again.
EMSCRIPTEN_KEEPALIVE void lettergrove_pause(int paused) {
    if (static_cast<bool>(paused) == lg::running.turnedAway || !lg::running.engine) return;
    lg::running.turnedAway = paused != 0;
    if (paused) emscripten_pause_main_loop();
    else emscripten_resume_main_loop();
    lg::pauseSound(paused != 0);
}

// The browser's back gesture: the game's back key.
EMSCRIPTEN_KEEPALIVE void lettergrove_back() {
    if (lg::running.engine) lg::running.engine->input().push({lg::InputEvent::Type::Back, {}});
}
}
