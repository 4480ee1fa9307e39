/*
 * Composes each frame into one in-memory picture and, when a window exists, copies it there
 * scaled; the same window's events are turned back into picture coordinates and key states. Open
 * is the way in: it settles the font first and asks for SDL video only when a display is wanted,
 * so window_ stays null offscreen, and Present and Poll have nothing to do there. DrawFrame fixes
 * the layer order. Poll drains the event queue, passes the mouse to the pointer router, and keeps
 * held keys in keys_ from one call to the next.
 */
#include "engine/window/WindowBackEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "engine/window/PngFile.h"

namespace engine::window {
namespace {

// The held keys, by the joystick direction they push.
enum HeldKey { kLeft, kRight, kUp, kDown };

// The result is an index into keys_, with -1 for a key that pushes no direction, so the caller
// must test it before indexing.
int HeldFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_a: case SDLK_LEFT: return kLeft;
        case SDLK_d: case SDLK_RIGHT: return kRight;
        case SDLK_w: case SDLK_UP: return kUp;
        case SDLK_s: case SDLK_DOWN: return kDown;
        default: return -1;
    }
}

// The keys the game reads through ui::Input.
std::optional<ui::KeyCode> StruckKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_1: return ui::KeyCode::Alpha1;
        case SDLK_2: return ui::KeyCode::Alpha2;
        case SDLK_3: return ui::KeyCode::Alpha3;
        case SDLK_4: return ui::KeyCode::Alpha4;
        case SDLK_ESCAPE: return ui::KeyCode::Escape;
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<WindowBackEnd> WindowBackEnd::Open(const BackEndOptions& options, std::string& error) {
    std::optional<FontFace> face = options.font ? options.font : TextPainter::FindCjkFont();
    if (!face) {
        error = "no CJK font found on the system (install fonts-noto-cjk)";
        return nullptr;
    }
    auto text = std::make_unique<TextPainter>(*face);
    if (!text->ok()) {
        error = text->error();
        return nullptr;
    }
    std::unique_ptr<WindowBackEnd> made(new WindowBackEnd(options, std::move(text)));
    // Offscreen ends here, before SDL video is started.
    if (!options.onDisplay) return made;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; only a caller that names one
    // (SDL_VIDEODRIVER) gets a window there.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The driver is compared with the variable itself, so "dummy" is accepted when SDL_VIDEODRIVER
    // says "dummy", but refused when SDL picked it on its own.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        // The destructor stops the video subsystem only when window_ is set, so each failure
        // between SDL_InitSubSystem and a created window has to stop it here by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A picture 1920 wide at a scale of 0.5 gives a window 960 wide. The floor of 1 keeps a tiny
    // or zero scale from asking for an empty window.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(made->picture_.width()) * options.windowScale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(made->picture_.height()) * options.windowScale)));
    made->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!made->window_) {
        error = std::string("the window does not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return made;
}

// canvases_ is built on *text_ and pointer_ on canvases_. Members are initialised in the order the
// class declares them, so that order must stay text_, canvases_, pointer_.
WindowBackEnd::WindowBackEnd(const BackEndOptions& options, std::unique_ptr<TextPainter> text)
    : options_(options),
      picture_(options.width > 0 ? options.width : Screen::width(), options.height > 0 ? options.height : Screen::height()),
      text_(std::move(text)),
      canvases_(*text_),
      pointer_(canvases_) {}

WindowBackEnd::~WindowBackEnd() {
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Later layers cover earlier ones: the safe-area shade dims scene and canvases alike, and the
// overlay is drawn after it so that its lines stay readable over a shaded edge.
void WindowBackEnd::DrawFrame() {
    scene_.Draw(picture_, options_.ground);
    canvases_.Draw(picture_);
    DrawSafeArea();
    if (overlay_) DrawOverlay();
    if (window_) Present();
}

// Outside the safe area a device hides part of the picture: shaded over everything, so that a layout
// that runs under a notch shows it.
void WindowBackEnd::DrawSafeArea() {
    const Rect safe = Screen::safeArea();
    const float w = static_cast<float>(picture_.width()), h = static_cast<float>(picture_.height());
    const float left = safe.x, right = safe.x + safe.width;
    // The safe area counts y from the bottom, the picture from the top, so the two edges swap.
    // With h = 1000, safe.y = 50 and safe.height = 900, top is 50 and bottom is 950.
    const float top = h - (safe.y + safe.height), bottom = h - safe.y;
    const Color shade(0, 0, 0, 0.5f);
    if (top > 0) picture_.FillRect(0, 0, w, top, shade);
    if (bottom < h) picture_.FillRect(0, bottom, w, h, shade);
    // The side bands run only between the top and bottom bands; overlapping them would shade the
    // corners twice and make them darker.
    if (left > 0) picture_.FillRect(0, std::max(0.0f, top), left, std::min(h, bottom), shade);
    if (right < w) picture_.FillRect(right, std::max(0.0f, top), w, std::min(h, bottom), shade);
}

void WindowBackEnd::DrawOverlay() {
    const int size = std::max(14, picture_.height() / 60);
    const float lineHeight = static_cast<float>(size) * 1.4f;
    float width = 0;
    // A first pass finds the widest line, because the box has to be drawn before the text that
    // lies on it.
    for (const std::string& line : overlayLines_) width = std::max(width, text_->Measure(line, size));
    const float height = lineHeight * static_cast<float>(overlayLines_.size());
    picture_.FillRect(8, 8, 24 + width, 16 + height, Color(0, 0, 0, 0.65f));
    float y = 12;
    for (const std::string& line : overlayLines_) {
        TextBlock block;
        block.text = line;
        block.fontSize = size;
        block.color = Color(0.6f, 1.0f, 0.6f, 1.0f);
        block.x0 = 16;
        block.y0 = y;
        // The block gets 4 pixels more than the measured width, and still ends 4 pixels inside the
        // box.
        block.x1 = 16 + width + 4;
        block.y1 = y + lineHeight;
        block.wrap = false;
        // Tags in a debug line are shown as written instead of being applied.
        block.richText = false;
        text_->Draw(picture_, block);
        y += lineHeight;
    }
}

void WindowBackEnd::Present() {
    // Fetched anew for each frame, since SDL makes a window's surface invalid when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // The surface borrows the picture's pixels without copying them, so it must not outlive this
    // call. The const_cast only satisfies SDL's signature, as the blit just reads the source. The
    // row length of width * 4 relies on Pixel being four bytes in ARGB8888 layout.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture_.pixels().data()), picture_.width(),
                                                             picture_.height(), 32, picture_.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_BlitScaled(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
}

bool WindowBackEnd::SavePng(const std::filesystem::path& path, std::string& error) const { return WritePng(picture_, path, error); }

// Maps the middle of a window pixel, hence the added 0.5. With a picture 1080 wide in a window 540
// wide, windowX 0 becomes 1 and 539 becomes 1079. It needs a window, which Poll has checked before
// calling.
Vector2 WindowBackEnd::ToPicture(int windowX, int windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {(static_cast<float>(windowX) + 0.5f) * static_cast<float>(picture_.width()) / static_cast<float>(w),
            (static_cast<float>(windowY) + 0.5f) * static_cast<float>(picture_.height()) / static_cast<float>(h)};
}

KeyInput WindowBackEnd::Poll() {
    KeyInput input;
    if (!window_) return input;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: input.quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) pointer_.Down(ToPicture(event.button.x, event.button.y), picture_.height());
                break;
            case SDL_MOUSEMOTION: pointer_.Move(ToPicture(event.motion.x, event.motion.y), picture_.height()); break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) pointer_.Up(ToPicture(event.button.x, event.button.y), picture_.height());
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = event.type == SDL_KEYDOWN;
                const SDL_Keycode key = event.key.keysym.sym;
                // Held state follows both press and release and outlives this call, so a key kept
                // down still moves the stick in polls that bring no event for it.
                if (const int held = HeldFor(key); held >= 0) keys_[held] = down;
                // Key repeat is ignored here, otherwise holding F1 would flicker the overlay and
                // holding Esc would report back again and again.
                if (down && !event.key.repeat) {
                    if (const auto struck = StruckKey(key)) ui::Input::PressKey(*struck);
                    if (key == SDLK_ESCAPE) input.back = true;
                    if (key == SDLK_p) input.pause = true;
                    if (key == SDLK_F1) overlay_ = !overlay_;
                }
                break;
            }
            default: break;
        }
    }
    // Opposite keys cancel to 0. Right and up together give (1, 1), which is longer than 1; the
    // vector is not normalised here.
    input.stick = Vector2(static_cast<float>(keys_[kRight]) - static_cast<float>(keys_[kLeft]),
                          static_cast<float>(keys_[kUp]) - static_cast<float>(keys_[kDown]));
    return input;
}

}  // namespace engine::window
