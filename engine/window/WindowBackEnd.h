#pragma once
// The back end that shows what the engine holds: each frame it draws the scene through the battle
// camera, then every canvas, then (on F1) a debug overlay, into a picture of the screen's size. On a
// display the picture goes to a window, scaled to fit, and the window's mouse and keys come back as
// a touch, a joystick and buttons; offscreen it only draws, and a picture can be saved as PNG. It is
// chosen at start: nothing here runs, or opens a display, unless the front end makes one.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/window/CanvasPainter.h"
#include "engine/window/Painter.h"
#include "engine/window/PointerRouter.h"
#include "engine/window/ScenePainter.h"
#include "engine/window/TextPainter.h"

struct SDL_Window;

namespace engine::window {

struct BackEndOptions {
    // The picture's size; 0 takes the engine's screen size.
    int width = 0;
    int height = 0;
    // A window on the display; false draws offscreen only.
    bool onDisplay = false;
    // The window's size against the picture's.
    float windowScale = 0.5f;
    std::string title = "Battle";
    // The font; none finds a CJK font of the system.
    std::optional<FontFace> font;
    Color ground = Color(0.16f, 0.2f, 0.17f, 1.0f);
};

// What the keys said since the last poll.
struct KeyInput {
    bool quit = false;   // the window was closed
    bool back = false;   // Esc
    bool pause = false;  // P
    // WASD or the arrows held, as a joystick: x right, y up, each in [-1, 1].
    Vector2 stick;
};

class WindowBackEnd {
public:
    // Nullptr with the reason when the window or the font cannot be had (no display: SDL says so).
    static std::unique_ptr<WindowBackEnd> Open(const BackEndOptions& options, std::string& error);
    ~WindowBackEnd();
    WindowBackEnd(const WindowBackEnd&) = delete;
    WindowBackEnd& operator=(const WindowBackEnd&) = delete;

    // Scene, canvases and overlay into the picture; on a display, shown in the window.
    void DrawFrame();
    bool SavePng(const std::filesystem::path& path, std::string& error) const;
    // Window events: the mouse goes to the pointer router, the keys come back.
    KeyInput Poll();

    // The debug overlay (F1 flips it), and the lines it shows.
    bool overlayShown() const { return overlay_; }
    void SetOverlayShown(bool shown) { overlay_ = shown; }
    void SetOverlayLines(std::vector<std::string> lines) { overlayLines_ = std::move(lines); }

    Painter& picture() { return picture_; }
    TextPainter& text() { return *text_; }
    ScenePainter& scene() { return scene_; }
    CanvasPainter& canvases() { return canvases_; }
    PointerRouter& pointer() { return pointer_; }
    bool onDisplay() const { return window_ != nullptr; }

private:
    WindowBackEnd(const BackEndOptions& options, std::unique_ptr<TextPainter> text);
    void DrawSafeArea();
    void DrawOverlay();
    void Present();
    Vector2 ToPicture(int windowX, int windowY) const;

    BackEndOptions options_;
    Painter picture_;
    std::unique_ptr<TextPainter> text_;
    ScenePainter scene_;
    CanvasPainter canvases_;
    PointerRouter pointer_;
    SDL_Window* window_ = nullptr;
    bool overlay_ = false;
    std::vector<std::string> overlayLines_;
    bool keys_[8] = {};
};

}  // namespace engine::window
