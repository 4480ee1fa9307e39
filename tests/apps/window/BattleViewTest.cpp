// The battle as the window back end draws it offscreen: the stand-ins where the world has them,
// the skill choice's cards pressed with the mouse, pictures that repeat, and the display flags.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "apps/client/PlaySession.h"
#include "tests/support/LocalServerProcess.h"
#include "tests/support/OfflineGame.h"
#include "apps/client/StandInLooks.h"
#include "apps/client/WindowPlay.h"
#include "engine/object/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/window/ScenePainter.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/GroupSelectSkillItem.h"
#include "game/battle/hud/SkillChoiceUI.h"

namespace {

namespace fs = std::filesystem;
using engine::window::Painter;

// A seeded battle with the scripted player and the back end drawing it offscreen.
struct ViewedBattle {
    // Members are built in this order and destroyed in reverse: the runtime comes first and
    // outlives the rest, and options must precede the session that is built from it.
    engine::Runtime runtime;
    engine::LogCapture logs;
    client::LaunchOptions options;
    sc::test::OfflineGame game;
    client::BattleSession session{options};
    std::unique_ptr<client::BattleView> view;
    std::string error;

    // The options are filled by a lambda in the initialiser list because the session takes them
    // when it is built, before the constructor's body runs.
    explicit ViewedBattle(std::uint32_t seed, std::string language = "") : options([&] {
        client::LaunchOptions o;
        o.seed = seed;
        o.language = language;
        return o;
    }()) {
        view = client::BattleView::Open(false, error);
        int exitCode = 0;
        // The checks short-circuit: the battle is entered only with a view open and the game data
        // loaded. Tests must assert entered before they use anything else.
        entered = view && game.Loaded() && session.Enter(error, exitCode);
        if (entered) view->Attach();
    }
    // Runs before any member is destroyed, so the runtime quits while the view and the session
    // still exist.
    ~ViewedBattle() { runtime.Quit(); }
    // Plays until the condition holds or the battle clock passes `seconds`.
    template <class Until>
    bool PlayUntil(float seconds, Until until) {
        // Also stops when the battle ends early. The condition is tested after each frame, so on
        // true the world is still as that frame left it.
        while (session.Summary().battleSeconds < seconds && !session.Ended()) {
            session.Frame();
            client::BattleView::EndFrame();
            if (until()) return true;
        }
        return false;
    }
    // The picture belongs to the back end, so the reference must not outlive the view.
    Painter& Draw() {
        view->Draw();
        return view->backEnd().picture();
    }
    // The drawing camera is dereferenced unchecked, so a test has to make sure there is one first.
    engine::Vector2 PictureOf(engine::Vector3 world) const {
        return engine::window::ScenePainter::GroundToPicture(*engine::window::ScenePainter::DrawingCamera(), world, 1920);
    }
    // The picture is 1080 by 1920. A margin of 20 accepts x from 20 up to but not including 1060,
    // and y up to 1900.
    static bool Inside(engine::Vector2 p, float margin) { return p.x >= margin && p.y >= margin && p.x < 1080 - margin && p.y < 1920 - margin; }

    bool entered = false;
};

engine::window::Pixel ColourOf(const engine::GameObject& object) { return Painter::Pack(client::StandInStyle(object)->fill); }

TEST(BattlePicture, TheHeroAndTheEnemiesShowWhereTheWorldHasThem) {
    ViewedBattle battle(3);
    ASSERT_TRUE(battle.entered) << battle.error;
    // The condition is never true, so this plays on to 20 seconds of battle time.
    battle.PlayUntil(20.0f, [] { return false; });
    ASSERT_NE(engine::window::ScenePainter::DrawingCamera(), nullptr);
    const Painter& picture = battle.Draw();

    const Agent* hero = GameWorld::CurrentPlayer.Get();
    ASSERT_NE(hero, nullptr);
    const engine::Vector2 at = battle.PictureOf(hero->transform()->position());
    // Must hold before the pixel is read, or the coordinates could lie outside the picture.
    ASSERT_TRUE(ViewedBattle::Inside(at, 0)) << at.x << "," << at.y;
    EXPECT_EQ(picture.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), ColourOf(*hero->gameObject()))
        << "the hero's colour where its feet project";

    // Every live enemy in the registry, away from the edges and the top bar: its colour at its feet,
    // unless a drop, a bullet or another actor drawn after it lies on that very pixel.
    int seen = 0, shown = 0;
    for (const auto& [id, ref] : GameWorld::Instance()->currentAgentEnemies) {
        const Agent* enemy = ref.Get();
        // The registry can hold references that are gone, dead or inactive; none of them is
        // expected in the picture.
        if (!enemy || !enemy->IsAliving() || !enemy->gameObject()->activeInHierarchy()) continue;
        const engine::Vector2 p = battle.PictureOf(enemy->transform()->position());
        if (!ViewedBattle::Inside(p, 20) || p.y < 400) continue;
        ++seen;
        shown += picture.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)) == ColourOf(*enemy->gameObject());
    }
    ASSERT_GE(seen, 3) << "enemies on screen at 20 s";
    // At least 80 percent in whole numbers: of 5 enemies 4 are enough (40 against 40), while of 3
    // all must show, as 20 is less than 24.
    EXPECT_GE(shown * 10, seen * 8) << shown << " of " << seen;
}

TEST(SkillChoicePicture, ThreeCardsShowTheirChineseNamesAndTheMouseTakesTheFirst) {
    ViewedBattle battle(1);
    ASSERT_TRUE(battle.entered) << battle.error;
    engine::ui::UiDriver ui(engine::GameObject::Find("GameMenu"));
    // Waits for more than the panel itself: GroupBlock must be hidden and the first card's button
    // shown before the picture is taken and the mouse pressed.
    const bool open = battle.PlayUntil(600.0f, [&] {
        return ui.IsShown("SkillChoiceUI") && !ui.IsShown("SkillChoiceUI/GroupBlock") && ui.IsShown("SkillChoiceUI/GroupSelectSkillItem0/BtnItem");
    });
    ASSERT_TRUE(open) << "a skill choice opened";
    const Painter& picture = battle.Draw();
    // Its shade lies over the whole battle, not a quarter of it.
    const auto shade = ui.Get<engine::ui::RectTransform>("SkillChoiceUI")->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so these four checks pin the
    // rectangle to the full picture.
    EXPECT_NEAR(shade[0].x, 0, 0.5f);
    EXPECT_NEAR(shade[0].y, 0, 0.5f);
    EXPECT_NEAR(shade[2].x, 1080, 0.5f);
    EXPECT_NEAR(shade[2].y, 1920, 0.5f);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string card = "SkillChoiceUI/GroupSelectSkillItem" + std::to_string(i);
        const auto* name = ui.Get<engine::ui::Text>(card + "/TextName");
        ASSERT_NE(name, nullptr);
        // A Chinese character in UTF-8 usually takes three bytes, so this asks for more than one.
        EXPECT_GT(name->text.size(), 3u);
        // Bytes from 0xE0 up begin sequences of three or more bytes, where common Chinese
        // characters lie; an English name would begin below 0x80.
        EXPECT_GE(static_cast<unsigned char>(name->text[0]), 0xE0) << "a Chinese name: " << name->text;
        // Text pixels: near-white among the card's own background inside the name's rectangle.
        const auto corners = name->rectTransform()->GetWorldCorners();
        int light = 0;
        // UI coordinates grow upwards and picture rows downwards, so the top corner gives the
        // first row: a top at 1500 starts at row 420.
        for (int y = 1920 - static_cast<int>(corners[1].y); y < 1920 - static_cast<int>(corners[0].y); ++y) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                // Asking for high red and high blue leaves out strong yellows and reds, which
                // would pass on red alone.
                light += Painter::Red(picture.PixelAt(x, y)) > 200 && Painter::Blue(picture.PixelAt(x, y)) > 200;
            }
        }
        EXPECT_GT(light, 150);
    }

    // The first card's face pressed and released with the mouse path: that offer is granted, once.
    std::vector<int> granted;
    auto grant = GameWorld::DoGameReward;
    // The global reward hook is wrapped, not replaced: it notes the id and still calls the old
    // one, so the game goes on as usual. The lambda refers to locals of this test, so the hook has
    // to be put back before they go.
    GameWorld::DoGameReward = [&](const SurvivalRewardInfo& reward, SkillGroup group) {
        granted.push_back(reward.Id);
        grant(reward, group);
    };
    auto* panel = ui.Get<SkillChoiceUI>("SkillChoiceUI");
    // Read before the press, so that nothing the choice changes can affect the expected id.
    const int firstOffer = panel->items[0]->cacheRewardInfo.Id;
    const auto corners = ui.Get<engine::ui::RectTransform>("SkillChoiceUI/GroupSelectSkillItem0")->GetWorldCorners();
    // The middle of the card across, and 200 pixels above its middle. With corners at 600 and 1200
    // the middle is row 1020 and the press lands on row 820.
    const engine::Vector2 press((corners[0].x + corners[2].x) / 2, 1920 - (corners[0].y + corners[2].y) / 2 - 200);
    auto& pointer = battle.view->backEnd().pointer();
    pointer.Down(press, 1920);
    pointer.Up(press, 1920);
    // The second card pressed after it takes nothing.
    const auto second = ui.Get<engine::ui::RectTransform>("SkillChoiceUI/GroupSelectSkillItem1")->GetWorldCorners();
    const engine::Vector2 other((second[0].x + second[2].x) / 2, 1920 - (second[0].y + second[2].y) / 2);
    // Draws once more between the presses, so the second one meets the panel as the first choice
    // left it.
    battle.Draw();
    pointer.Down(other, 1920);
    pointer.Up(other, 1920);
    GameWorld::DoGameReward = grant;
    // Comparing the whole list checks both presses: the first granted its own offer, and the
    // second added nothing.
    EXPECT_EQ(granted, std::vector<int>{firstOffer});
    EXPECT_TRUE(panel->hasChoose);
    EXPECT_EQ(battle.session.OffersTaken(), 0) << "taken by the mouse, not the scripted player";
}

// ---- The executable ----

struct ClientRun {
    // Stays -1 when the command could not be started or did not exit normally, so it cannot be
    // mistaken for one of the exit codes expected here.
    int exitCode = -1;
    std::string output;
};

// One local server for the suite's runs of the executable; each run a new player unless it names its own.
sc::test::LocalServerProcess& Server() {
    // Started by the first run that needs it and kept until the test program exits. The process id
    // in the folder name keeps parallel test programs apart.
    static sc::test::LocalServerProcess server(fs::temp_directory_path() / ("window-server-" + std::to_string(::getpid())));
    return server;
}

ClientRun RunClient(const std::string& arguments, const std::string& environment = "") {
    ClientRun run;
    // A caller that names a server gets none of these defaults, so it must also pass its own
    // player folder.
    const std::string player = arguments.find("--server") == std::string::npos
                                   ? "--server " + Server().Url() + " --fresh --data " +
                                         (fs::temp_directory_path() / ("window-player-" + std::to_string(::getpid()))).string() + " "
                                   : std::string();
    // The environment text stands before the executable, so it can be a wrapper such as env -u
    // DISPLAY. The shell splits the arguments at spaces, and stderr is joined to the output so
    // that messages can be searched.
    const std::string command = environment + " " + std::string(SC_CLIENT_EXE) + " " + player + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    // pclose returns a wait status, not the exit code, so it has to be decoded.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::pair<std::string, std::string>> Pictures(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // A directory is listed in no fixed order; sorting by name lets two runs be compared entry by
    // entry.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShotsCommand, ASeededBattleWritesTheSameFilesWithTheSamePixelsTwice) {
    const fs::path base = fs::temp_directory_path() / ("window-shots-" + std::to_string(::getpid()));
    fs::remove_all(base);
    // A server of its own inside the folder, so the folder is cleared before this line and not
    // after it.
    sc::test::LocalServerProcess server(base / "server");
    ASSERT_TRUE(server.Running()) << server.Log();
    // Each run a new player: both play the same battle.
    const std::string args = "--server " + server.Url() + " --fresh --data " + (base / "player").string() +
                             " --seed 5 --every 20 --frames 6000 --shots ";
    const ClientRun first = RunClient(args + (base / "a").string());
    const ClientRun second = RunClient(args + (base / "b").string());
    // Both 0 and 1 count as a finished run here; 2 is the code for flags that cannot be used.
    ASSERT_LE(first.exitCode, 1) << first.output;
    ASSERT_LE(second.exitCode, 1) << second.output;
    const auto a = Pictures(base / "a"), b = Pictures(base / "b");
    ASSERT_GE(a.size(), 4u);
    // With a picture every 20 seconds the first is due at 20. The zero-padded time makes the order
    // of names the order of time.
    EXPECT_EQ(a.front().first, "t0020.00-battle.png");
    bool screen = false;
    for (const auto& [name, bytes] : a) screen = screen || name.find("skill-choice") != std::string::npos;
    EXPECT_TRUE(screen) << "a picture of the skill choice as it opened";
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        // A plain comparison keeps the bytes of two pictures out of the failure message, which
        // EXPECT_EQ would print.
        EXPECT_TRUE(a[i].second == b[i].second) << a[i].first << " differs";
    }
    // A failed ASSERT returns before this, so the pictures then stay on disk to be looked at.
    fs::remove_all(base);
}

TEST(DisplayFlags, BadValuesAndAMissingDisplayEndWithExitCodeTwo) {
    struct Case {
        const char* what;
        std::string arguments;
        std::string environment;
        std::string message;
    };
    const Case cases[] = {
        {"a window with no display", "--window --frames 10", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--window needs a display"},
        {"a language the texts do not carry", "--language XX", "", "--language takes one of EN, CN"},
        {"no seconds between pictures", "--shots /tmp/x --every 0", "", "--every needs a number"},
        {"a picture folder that cannot be made", "--shots /proc/no-such/dir --frames 10", "", "cannot make the picture folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClientRun run = RunClient(c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The client prints this text when a battle starts, so its absence shows that the flags
        // were rejected before play began.
        EXPECT_EQ(run.output.find("battle on map"), std::string::npos) << run.output;
    }
}

TEST(DisplayFlags, TheLanguageGivesTheScreensTheirTexts) {
    ViewedBattle battle(1, "en");
    ASSERT_TRUE(battle.entered) << battle.error;
    engine::ui::UiDriver ui(engine::GameObject::Find("GameMenu"));
    ASSERT_TRUE(battle.PlayUntil(600.0f, [&] { return ui.IsShown("SkillChoiceUI/GroupSelectSkillItem0/BtnItem"); }));
    // The sample texts translate some of the offers; every name is one or the other.
    int english = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string name = ui.ReadText("SkillChoiceUI/GroupSelectSkillItem" + std::to_string(i) + "/TextName").value_or("");
        ASSERT_FALSE(name.empty());
        // A first byte below 0x80 is ASCII and so counts as an English name; a Chinese name begins
        // with a higher byte.
        english += static_cast<unsigned char>(name[0]) < 0x80;
    }
    EXPECT_GE(english, 1);
    // The headless play takes the flag as well.
    const ClientRun run = RunClient("--language EN --frames 30");
    // The run is cut off after 30 frames and ends with 1, not with the 2 of a rejected flag; the
    // map line below confirms that the battle began.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("battle on map 1"), std::string::npos) << run.output;
}

}  // namespace
