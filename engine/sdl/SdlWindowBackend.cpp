#include "engine/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Canvas.h"

namespace lg::sdl {

SdlWindowBackend::SdlWindowBackend(int width, int height, std::filesystem::path fontFile, Log& log, DataArrivals* arrivals) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    // Touches arrive as mouse events (SDL's default); mouse events must not come back as touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const auto openWindow = [&](Uint32 flags) {
        window_.reset(SDL_CreateWindow("Lettergrove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | flags));
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    };
    openWindow(SDL_WINDOW_ALLOW_HIGHDPI);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) {
        log.warning(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
        // Software drawing fills the window's framebuffer, which SDL makes at the window's size
        // in points: in a window with more pixels than points (a browser's canvas at a pixel ratio
        // of 2) it would cover only the top-left corner. The window is opened again at one pixel
        // a point, which the platform stretches over the screen: without a graphics card, drawing
        // every pixel of a 2x screen takes four times as long a frame, and twice the memory.
        SDL_GetWindowSize(window_.get(), &width, &height);
        renderer_.reset();
        window_.reset();
        openWindow(0);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), std::move(fontFile), log, arrivals);
    lastCounter_ = nextFrame_ = SDL_GetPerformanceCounter();
}

SdlWindowBackend::~SdlWindowBackend() {
    drawer_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::pump(Engine& engine) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0) engine.application().setScreenSize(w, h);
    // Fingers and the mouse come in window points; the game takes them in canvas pixels.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    // One scale both ways: the canvas has the shape of the game's part of the window, and the
    // strip below it (for the platform's views) continues the same coordinates.
    const Vec2 canvas = canvasSize(engine.world());
    const float toCanvas = windowWidth > 0 ? canvas.x / static_cast<float>(windowWidth) : 1.f;
    auto at = [&](int x, int y) { return Vec2{static_cast<float>(x) * toCanvas, static_cast<float>(y) * toCanvas}; };
    Input& input = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                fingerDown_ = true;
                input.push({InputEvent::Type::Press, at(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) input.push({InputEvent::Type::Move, at(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                fingerDown_ = false;
                input.push({InputEvent::Type::Release, at(e.button.x, e.button.y)});
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                input.push({InputEvent::Type::Back, {}});
            break;
        default:
            break;  // finger events are ignored: their touches already came as mouse events
        }
    }
    return true;
}

double SdlWindowBackend::frameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::clamp(seconds, 0.0, 0.1);  // a stall (window drag, breakpoint) is not a leap in game time
}

void SdlWindowBackend::present(Engine& engine) {
    drawer_->draw(buildDrawList(engine.world(), engine.sprites()));
    SDL_RenderPresent(renderer_.get());
    keepPace();
}

void SdlWindowBackend::hold(Engine&) { keepPace(); }

void SdlWindowBackend::keepPace() {
    // Never more than 60 frames a second: a screen without vsync (or a faster one) would
    // otherwise draw as fast as the processor allows. Frames keep to a grid of 1/60 s, each one
    // waiting (asleep, not spinning) for its slot; a game that falls behind starts a new grid
    // rather than rushing to catch up.
#ifdef __EMSCRIPTEN__
    return;  // the browser paces the frames with the screen
#endif
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frequency / kFramesPerSecond;
    nextFrame_ += frame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now + frame < nextFrame_ || now > nextFrame_ + frame) {
        nextFrame_ = now;
    } else if (now < nextFrame_) {
        SDL_Delay(static_cast<Uint32>((nextFrame_ - now + frequency / 1000 - 1) * 1000 / frequency));
    }
}

}  // namespace lg::sdl
