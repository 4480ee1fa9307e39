#pragma once
// One survival battle played headless through the real menu, world, spawner and screens: the menu
// enters the sample map, the battle panel starts the battle, the scripted driver plays it, the result
// screen ends it and the menu goes back to the main screen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/client/Launcher.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class GameMenu;
class GameWorld;

namespace client {

struct BattleSummary {
    std::uint32_t seed = 0;
    int mapId = 0;
    // "victory", "defeat", or "unfinished" when the frame limit came first.
    std::string result = "unfinished";
    int waves = 0;
    int totalWaves = 0;
    int kills = 0;
    int heroLevel = 0;
    std::string mapName;
    // Skill offers taken on the skill choice panel, and the names they showed.
    int skillsChosen = 0;
    std::vector<std::string> skills;
    // Coins the battle gathered, and props the hero picked up.
    int coins = 0;
    int propsPicked = 0;
    // Bosses that took the field, and those killed.
    int bossesMet = 0;
    int bossesKilled = 0;
    double damageDealt = 0;
    // Battle clock at the end, and frames run (the time played: frames times the frame's seconds; the
    // battle clock stops while a screen pauses it and a victory sets it to the map's whole rule).
    float battleSeconds = 0;
    int frames = 0;
    float playedSeconds = 0;
    bool backToMain = false;
    // The result screen as it last stood before it closed: its texts as shown (the survival and best
    // times and the new-record mark only on the defeat screen) and the reward cells revealed.
    struct ResultScreen {
        bool shown = false;
        bool hasTimes = false;
        std::string kills;
        std::string time;
        std::string bestTime;
        bool newRecord = false;
        std::vector<std::string> rewards;
    } screen;
    // Battle reports the server's map procedure received.
    int reports = 0;
    // Errors and warnings logged while playing.
    int errors = 0;
    int warnings = 0;
    // Wall time of a frame, the one figure that depends on the machine.
    double meanFrameMs = 0;
    double worstFrameMs = 0;

    // The printed lines; without the frame time for comparing runs.
    std::string Text(bool withFrameTime) const;
};

struct PlayOutcome {
    int exitCode = 0;
    // Why the battle could not be played (exit code 2), or empty.
    std::string error;
    BattleSummary summary;
};

class InputDriver;
class LocalMapServer;

// The menu scene's objects for one battle, the entry through the menu and the frames the driver plays;
// gone again with it. Needs a live engine runtime; PlayBattle below is the whole road.
class BattleSession {
public:
    explicit BattleSession(const LaunchOptions& options);
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // Loads the tables, places the menu, world and screens and enters the first map through the menu;
    // false with the reason when a table or the map does not load.
    bool Enter(std::string& error);
    // One frame: the driver's input, then the engine's step; the summary follows the battle.
    void Frame();
    // The result screen was shown and the menu is back on the main screen.
    bool Ended() const;
    GameWorld* World() const;
    BattleSummary& Summary() { return summary_; }
    // Battle reports the local map server received so far, and skill offers the driver took.
    int Reports() const;
    int OffersTaken() const;
    std::vector<std::string> SkillsTaken() const;

private:
    void Listen();
    void OnResult(bool victory);
    void Snapshot();
    // Copies the open result screen into the summary.
    void ReadResultScreen();
    // The progress line of a wave that starts or ends.
    void Progress(const char* what);
    void TearDown();

    LaunchOptions options_;
    std::vector<engine::Ref<engine::GameObject>> objects_;
    std::vector<engine::Ref<engine::GameObject>> templates_;
    engine::Ref<GameMenu> menu_;
    engine::Ref<GameWorld> world_;
    std::unique_ptr<LocalMapServer> server_;
    std::unique_ptr<InputDriver> driver_;
    BattleSummary summary_;
    bool resultShown_ = false;
    // The wave the last progress line spoke of (0: none yet).
    int progressWave_ = 0;
    // Unique ids of the bosses seen on the field.
    std::vector<int> bossesSeen_;
    double totalMs_ = 0;
};

// Plays in an engine runtime of its own over the options' resource folder; everything the battle made
// is gone again when it returns, so a process can play several, each from the same start.
PlayOutcome PlayBattle(const LaunchOptions& options);

}  // namespace client
