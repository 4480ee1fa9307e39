#pragma once
// The battle shown: in a window with the player at the keys and the mouse (`--window`), or drawn
// offscreen into pictures (`--shots DIR --every S`), or both. The same battle as the headless play,
// through the same session; only the input and the drawing differ.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/client/Launcher.h"
#include "engine/window/WindowBackEnd.h"

namespace client {

// The back end set up for the battle's stand-ins: the portrait reference screen, their looks, and
// the screens laid out once the session has placed them.
class BattleView {
public:
    // Nullptr with the reason when the window (or the font) cannot be had.
    static std::unique_ptr<BattleView> Open(bool onDisplay, std::string& error);
    // After the session entered: lays out its screens and gives them their canvas.
    void Attach();
    // Closes the engine's frame of immediate draws: after every frame, drawn or not.
    static void EndFrame();
    // Draws the frame the engine holds (and shows it on a display).
    void Draw();
    engine::window::WindowBackEnd& backEnd() { return *backEnd_; }
    // Live actors the last Draw saw.
    int actorsDrawn() const { return actors_; }

private:
    std::unique_ptr<engine::window::WindowBackEnd> backEnd_;
    int actors_ = 0;
};

// Returns the exit code as RunHeadless does, and 2 when `--window` finds no display.
int RunWindowed(const LaunchOptions& options);

// Pictures a shots run wrote, with the summary lines, for tests; the files are under options.shotsDir.
struct ShotsOutcome {
    int exitCode = 0;
    std::string error;
    std::vector<std::filesystem::path> pictures;
};
ShotsOutcome PlayWithShots(const LaunchOptions& options);

}  // namespace client
