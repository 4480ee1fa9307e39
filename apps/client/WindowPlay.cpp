/*
 * Plays one battle from login to the hub visit after it, with a window, with pictures, or with
 * both. Play opens the BattleView first, then starts the engine runtime, logs in and enters the
 * session. Each pass of its loop reads the keys, steps the session, closes the frame's draws, and
 * then draws and takes pictures as needed. KeyPlayer and Shooter reach the screens through UI
 * drivers on the same root, which exists only once the session has entered. Progress is saved
 * before the runtime quits.
 */
#include "apps/client/WindowPlay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "apps/client/PlaySession.h"
#include "apps/client/ServerLogin.h"
#include "apps/client/StandInLooks.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/Application.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiDriver.h"
#include "engine/window/WindowBackEnd.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletManager.h"
#include "game/battle/flow/GameWorld.h"
#include "game/ui/hub/root/GameMenu.h"

namespace client {
namespace {

// The UI root: the hub's screens and the battle's beside them.
constexpr const char* kScreensRoot = "GameMenu";
constexpr const char* kJoystick = "TouchJoystickParent";
// The joystick's finger as the keys push it, in panel pixels (as the scripted driver's).
constexpr engine::Vector2 kStickPress{540, 400};
constexpr float kStickPush = 200;

// A screen that opens, by the object that shows it and the name its picture takes; the skill
// choice counts as open once its block (the opening animation) is gone.
struct WatchedScreen {
    const char* path;
    // Null for a screen that counts as open as soon as it is shown.
    const char* blocker;
    const char* name;
};
// The order matters when two screens open in the same frame: the later entry names the picture.
constexpr WatchedScreen kScreens[] = {
    {"SkillChoiceUI", "SkillChoiceUI/GroupBlock", "skill-choice"},
    {"ReliveUI", nullptr, "relive"},
    {"VictoryUI", nullptr, "victory"},
    {"DefeatUI", nullptr, "defeat"},
    {"WorldBossResultUI", nullptr, "world-boss-result"},
};

// The player at the keys: the held direction walks the joystick through its pointer handlers,
// P pauses, Esc is the back button (the top dialog's cancel, else the pause screen's continue,
// else pause).
class KeyPlayer {
public:
    explicit KeyPlayer(engine::GameObject* screens) : ui_(screens) {}

    // Buttons are handled before the stick, so a pause pressed in this frame can already hide the
    // joystick for the check below.
    void Act(const engine::window::KeyInput& keys, bool mouseDown) {
        if (keys.pause) Press({"SuspendUI/BtnContinue", "HUD:BtnPause"});
        if (keys.back) Press({"MessageBoxUI/ContentShow/BtnCancel", "MessageBoxUI/ContentShow/BtnClose", "SuspendUI/BtnContinue", "HUD:BtnPause"});
        const bool pushing = keys.stick.x != 0 || keys.stick.y != 0;
        // A held mouse button takes the joystick away from the keys, so the two never drag it
        // together. A hidden joystick also ends the push.
        if (!pushing || mouseDown || !ui_.IsShown(kJoystick)) {
            Lift();
            return;
        }
        // A press that was not accepted leaves down_ false and is tried again next frame.
        if (!down_) down_ = ui_.PointerDown(kJoystick, kStickPress);
        if (!down_) return;
        const float length = std::sqrt(keys.stick.x * keys.stick.x + keys.stick.y * keys.stick.y);
        // Dividing by the length gives diagonals the same push as a single key. For a stick of (1,
        // 1) the length is 1.414 and the drag ends near (681, 541), 200 pixels from the press; (1,
        // 0) ends at (740, 400). The length cannot be zero here because pushing is true.
        ui_.Drag(kJoystick, kStickPress + keys.stick * (kStickPush / length));
    }
    // Does nothing when no finger is down, so it can be called on every idle frame and once more
    // after the loop.
    void Lift() {
        if (down_) ui_.PointerUp(kJoystick, kStickPress);
        down_ = false;
    }

private:
    // Presses the first button in the list that is shown and stops, so the order sets the
    // priority. With none shown the key has no effect.
    void Press(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            std::string_view name = button;
            // The prefix is cut before the lookup: "HUD:BtnPause" is searched as "BtnPause".
            if (name.starts_with("HUD:")) name.remove_prefix(4);
            if (ui_.IsShown(name)) {
                ui_.Press(name);
                return;
            }
        }
    }

    engine::ui::UiDriver ui_;
    bool down_ = false;
};

// Seconds are padded with zeros to seven characters, so names sort by time: 12.5 with "victory"
// gives "t0012.50-victory.png". The same name within the same hundredth of a second gives the same
// file.
std::string ShotName(float seconds, const char* screen) {
    char name[64];
    std::snprintf(name, sizeof name, "t%07.2f-%s.png", static_cast<double>(seconds), screen);
    return name;
}

// Decides after each frame whether a picture is due and keeps the paths written. It holds
// references to the options and the view, so both must outlive it. The first timed mark is one
// full interval in, not at zero.
class Shooter {
public:
    Shooter(const LaunchOptions& options, BattleView& view, engine::GameObject* screens)
        : options_(options), view_(view), ui_(screens), next_(options.shotEvery) {}

    // After a frame: a picture when the battle clock passed the next mark or a screen just opened.
    // False when a picture could not be written.
    bool After(float seconds, bool& drawn, std::string& error) {
        if (options_.shotsDir.empty()) return true;
        const char* reason = nullptr;
        for (std::size_t i = 0; i < std::size(kScreens); ++i) {
            const WatchedScreen& screen = kScreens[i];
            const bool open = ui_.IsShown(screen.path) && !(screen.blocker && ui_.IsShown(screen.blocker));
            // Only the change from closed to open counts. The state is stored on every frame, so a
            // screen that closes and opens again gets another picture.
            if (open && !open_[i]) reason = screen.name;
            open_[i] = open;
        }
        // The small margin keeps float rounding in the clock from delaying a mark by a frame. A
        // newly opened screen takes precedence over the plain "battle" name, but marks still move
        // on: at 12 seconds with an interval of 5 and the next mark at 5, one picture is taken and
        // the next mark becomes 15.
        if (!reason && seconds + 1e-4f >= next_) reason = "battle";
        while (seconds + 1e-4f >= next_) next_ += options_.shotEvery;
        if (!reason) return true;
        // Offscreen frames are drawn only when a picture needs them; a window has already drawn
        // this one.
        if (!drawn) {
            view_.Draw();
            drawn = true;
        }
        const std::filesystem::path path = options_.shotsDir / ShotName(seconds, reason);
        if (!view_.backEnd().SavePng(path, error)) return false;
        written_.push_back(path);
        return true;
    }
    std::vector<std::filesystem::path>& written() { return written_; }

private:
    const LaunchOptions& options_;
    BattleView& view_;
    engine::ui::UiDriver ui_;
    float next_;
    bool open_[std::size(kScreens)] = {};
    std::vector<std::filesystem::path> written_;
};

// Exit code 2 stands for a picture folder, view or battle picture that failed, and 1 for a battle
// left unfinished or without a return to the hub. Login and Enter supply their own codes.
ShotsOutcome Play(const LaunchOptions& options) {
    ShotsOutcome outcome;
    if (!options.shotsDir.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(options.shotsDir, failed);
        if (failed || !std::filesystem::is_directory(options.shotsDir)) {
            outcome.exitCode = 2;
            outcome.error = "cannot make the picture folder '" + options.shotsDir.string() + "'";
            return outcome;
        }
    }
    std::string error;
    // Opened before the runtime exists, so a failure can return with nothing to quit. The view is
    // also declared first and therefore outlives the runtime.
    std::unique_ptr<BattleView> view = BattleView::Open(options.window, error);
    if (!view) {
        outcome.exitCode = 2;
        outcome.error = options.window ? "--window needs a display: " + error : error;
        return outcome;
    }
    engine::window::WindowBackEnd* backEnd = &view->backEnd();

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.resourceRoot = options.resourceRoot;
    runtimeOptions.persistentDataPath = options.dataDir.string();
    engine::Runtime runtime(runtimeOptions);
    // Runs after the runtime has received its data path and before login, so that a fresh run logs
    // in with the player already forgotten.
    if (options.fresh) ForgetPlayer(engine::Application::persistentDataPath());
    {
        engine::LogCapture logs(false);
        ServerLogin login(options);
        outcome.exitCode = login.Run(outcome.error);
        if (outcome.exitCode != 0) {
            runtime.Quit();
            return outcome;
        }
        std::fputs(login.Summary().Text(true).c_str(), stdout);
        BattleSession session(options);
        // A failed Enter skips the play but still goes on to the saving and the final Quit.
        if (!session.Enter(outcome.error, outcome.exitCode)) {
            // The exit code is the one Enter gave.
        } else {
            // Must follow Enter, which places the screens that Attach looks up by name.
            view->Attach();
            engine::GameObject* screens = engine::GameObject::Find(kScreensRoot);
            KeyPlayer keys(screens);
            Shooter shooter(options, *view, screens);
            const auto frameTime = std::chrono::duration<double>(options.frameSeconds);
            auto nextFrame = std::chrono::steady_clock::now();
            const int limit = options.frames > 0 ? options.frames : kBattleFrameCap;
            bool quit = false;
            auto lastFrame = std::chrono::steady_clock::now();
            while (!quit && session.Summary().frames < limit && !session.Ended()) {
                if (options.window) {
                    const engine::window::KeyInput input = backEnd->Poll();
                    // The loop tests this only at its top, so the frame in which the player quits
                    // is still played to its end.
                    quit = input.quit;
                    keys.Act(input, backEnd->pointer().pressed());
                }
                session.Frame();
                BattleView::EndFrame();
                bool drawn = false;
                if (options.window) {
                    view->Draw();
                    drawn = true;
                    const BattleSummary& summary = session.Summary();
                    const auto now = std::chrono::steady_clock::now();
                    // Measures from one pass to the next, including the sleep, so 0.0167 seconds
                    // shows as 60 fps. The floor below avoids a division by zero.
                    const double wall = std::chrono::duration<double>(now - lastFrame).count();
                    lastFrame = now;
                    const auto* bullets = Game::Weapon::BulletManager::Instance();
                    backEnd->SetOverlayLines({"fps " + std::to_string(static_cast<int>(std::lround(1.0 / std::max(1e-6, wall)))),
                                              "frame " + std::to_string(summary.meanFrameMs).substr(0, 5) + " ms",
                                              "actors " + std::to_string(view->actorsDrawn()),
                                              "bullets " + std::to_string(bullets ? bullets->Count() : 0)});
                }
                // A failed picture ends the battle loop; the error left set also keeps the hub
                // pictures from being tried.
                if (!shooter.After(session.Summary().battleSeconds, drawn, error)) {
                    outcome.exitCode = 2;
                    outcome.error = error;
                    break;
                }
                if (options.window) {
                    // Deadlines advance by a fixed step rather than from the time of waking, so
                    // oversleeping does not add up. A late frame does not wait at all. Without a
                    // window the battle runs unpaced.
                    nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
                    std::this_thread::sleep_until(nextFrame);
                }
            }
            keys.Lift();
            session.Summary().backToMain = session.Ended();
            session.Summary().reports = session.Reports();
            session.Summary().skillsChosen = session.OffersTaken();
            // Taken before the hub visit, so the difference from the later reading is what the
            // visit changed. After a quit there is no visit between the two.
            session.Summary().afterBattle = Holdings::Now();
            if (!quit) session.VisitHubAfterBattle();
            session.Summary().after = Holdings::Now();
            // The hub as it was left, and its chapter selection and chapter chests opened over it.
            if (!options.shotsDir.empty() && session.Ended() && error.empty()) {
                const std::pair<const char*, const char*> hubShots[] = {
                    {"hub", nullptr}, {"select-map", Texts::EventOpenSelectMapUI}, {"chapter-chests", Texts::EventOpenChapterChestUI}};
                for (const auto& [name, event] : hubShots) {
                    if (event) EventDispatcher::TriggerEvent(event);
                    // One step after the event lets the opened screen update before it is drawn.
                    engine::Runtime::Current()->Step(options.frameSeconds);
                    BattleView::EndFrame();
                    view->Draw();
                    const std::filesystem::path path = options.shotsDir / ShotName(session.Summary().battleSeconds, name);
                    if (!view->backEnd().SavePng(path, error)) break;
                    shooter.written().push_back(path);
                    GameMenu* menu = GameMenu::Instance.Get();
                    // Each opened screen is closed again so that it does not cover the next
                    // picture. The comparison is between pointers, which works because the table
                    // above uses the same constants.
                    if (menu && event == Texts::EventOpenSelectMapUI) menu->SelectMapUIObject->SetActive(false);
                    if (menu && event == Texts::EventOpenChapterChestUI) menu->ChapterChestUIObject->SetActive(false);
                }
            }
            outcome.pictures = std::move(shooter.written());
        }
        // On disk before the process ends: the next run starts from what this one earned.
        UserData::SaveUserData();
        UserPrefsX::Save();
        const BattleSummary summary = session.Summary();
        if (outcome.error.empty()) {
            std::fputs(summary.Text(options.window).c_str(), stdout);
            if (summary.result == "unfinished" || !summary.backToMain) outcome.exitCode = 1;
        }
    }
    runtime.Quit();
    return outcome;
}

}  // namespace

// The style hook keeps a raw pointer to the view. It stays valid when the unique_ptr is moved,
// since the view itself remains at its heap address, and the view owns the back end that holds the
// hook.
std::unique_ptr<BattleView> BattleView::Open(bool onDisplay, std::string& error) {
    // The stand-in screens are laid out for a portrait phone.
    engine::Screen::SetResolution(1080, 1920);
    engine::window::BackEndOptions options;
    options.onDisplay = onDisplay;
    auto backEnd = engine::window::WindowBackEnd::Open(options, error);
    if (!backEnd) return nullptr;
    auto view = std::unique_ptr<BattleView>(new BattleView());
    view->backEnd_ = std::move(backEnd);
    BattleView* self = view.get();
    view->backEnd_->scene().SetStyleHook([self](const engine::GameObject& object) {
        // Live actors are counted as a side effect of the painter asking for each object's style.
        if (const Agent* agent = object.GetComponent<Agent>(); agent && agent->IsAliving()) ++self->actors_;
        return StandInStyle(object);
    });
    view->backEnd_->scene().SetInstancedStyleHook(StandInInstancedStyle);
    return view;
}

void BattleView::Attach() {
    if (engine::GameObject* screens = engine::GameObject::Find(kScreensRoot)) LayOutScreens(*screens);
}

// The frame's instanced draws become its record, which the scene painter reads.
void BattleView::EndFrame() { engine::Graphics::RenderFrame(); }

// The count must restart before drawing, because the style hook adds to it while the frame is
// painted.
void BattleView::Draw() {
    actors_ = 0;
    backEnd_->DrawFrame();
}

ShotsOutcome PlayWithShots(const LaunchOptions& options) { return Play(options); }

int RunWindowed(const LaunchOptions& options) {
    const ShotsOutcome outcome = Play(options);
    if (!outcome.error.empty()) std::fprintf(stderr, "client: %s\n", outcome.error.c_str());
    if (!options.shotsDir.empty() && outcome.error.empty()) {
        std::fprintf(stdout, "  pictures: %zu in %s\n", outcome.pictures.size(), options.shotsDir.string().c_str());
    }
    return outcome.exitCode;
}

}  // namespace client
