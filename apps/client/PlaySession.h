#pragma once
// One survival battle played headless through the real menu, world, spawner and screens: the menu
// enters the sample map, the battle panel starts the battle, the scripted driver plays it, the result
// screen ends it and the menu goes back to the main screen.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/client/Launcher.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class GameMenu;
struct BigMapInfo;
class GameWorld;

namespace client {

// Frames a battle may run when no count is asked for: far beyond any battle of the sample map, so that
// nothing runs for ever.
inline constexpr int kBattleFrameCap = 30 * 60 * 60;

// What the player holds of the currencies a battle can change.
struct Holdings {
    int coins = 0;
    int diamonds = 0;
    int energy = 0;
    int level = 0;
    int openMaps = 0;
    static Holdings Now();
};

struct BattleSummary {
    std::uint32_t seed = 0;
    // The name the server gave the battle when it opened it.
    std::string battleId;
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
    // The battle's report was answered by the server (nothing of it waits for a resend).
    int reports = 0;
    // The record before the battle (after the map's energy was paid), after its report, and at the end
    // of the run (the hub's claims after the battle included).
    Holdings before, afterBattle, after;
    // Errors and warnings logged while playing.
    int errors = 0;
    int warnings = 0;
    // The hub before and after the battle, as the player saw it: the account (it differs from run to
    // run), the coins on the top bar at each stage, the energy on the top bar before and after the
    // start, the chapter's texts, the chapter chests claimed, the lit badges and the pop-ups answered.
    struct Hub {
        bool shown = false;
        std::string account;
        std::string coinsAtStart, coinsAfterBattle, coinsAfterChests;
        std::string energyBefore, energyAfter;
        std::string chapterBefore, chapterAfter, liveTimeAfter;
        bool nextChapterOpen = false;
        std::vector<std::string> badgesAfterBattle;
        int chestsClaimed = 0;
        std::vector<std::string> answers;
    } hub;
    // Wall time of a frame, the one figure that depends on the machine.
    double meanFrameMs = 0;
    double worstFrameMs = 0;

    // The printed lines; without the frame time for comparing runs.
    std::string Text(bool withFrameTime) const;
};


class InputDriver;
class HubDriver;

// The menu scene's objects for one battle, the entry through the menu and the frames the driver plays;
// gone again with it. Needs a live engine runtime; PlayBattle below is the whole road.
class BattleSession {
public:
    explicit BattleSession(const LaunchOptions& options);
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // After the login: asks the server to open the selected map, places the menu, world and screens and
    // enters the map through the menu; false with the reason and the exit code (2: a table or the map
    // does not load or the server gave no answer; 3: the server refused the map).
    bool Enter(std::string& error, int& exitCode);
    // One frame: the driver's input, then the engine's step; the summary follows the battle.
    void Frame();
    // The result screen was shown and the menu is back on the main screen.
    bool Ended() const;
    // Back on the hub: its pop-ups answered, its figures read, the chapter chests claimed.
    void VisitHubAfterBattle();
    GameWorld* World() const;
    BattleSummary& Summary() { return summary_; }
    // Whether the battle's report was answered, and skill offers the driver took.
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
    // Runs the server's answers to the requests under way as they come, up to kServerWait.
    void AwaitServer();
    static constexpr std::chrono::seconds kServerWait{30};
    // Waits until no answer of the server has come for kQuiet (up to kServerWait).
    void Settle();
    static constexpr std::chrono::milliseconds kQuiet{100};

    LaunchOptions options_;
    std::vector<engine::Ref<engine::GameObject>> objects_;
    std::vector<engine::Ref<engine::GameObject>> templates_;
    engine::Ref<GameMenu> menu_;
    engine::Ref<GameWorld> world_;
    std::unique_ptr<InputDriver> driver_;
    std::unique_ptr<HubDriver> hub_;
    // Steps frames answering the hub's pop-ups until none is shown and the server has answered
    // everything, at most `limit` frames.
    void SettleHub(int limit);
    // Frames for the flying currency of a grant to reach its counter (on the stepped clock).
    void FlightFrames();
    // The hub's entry: chapter 1 chosen on the map selection, then its start button.
    bool StartFromHub(std::string& error, int& exitCode);
    std::vector<std::string> tips_;
    BattleSummary summary_;
    bool resultShown_ = false;
    // The wave the last progress line spoke of (0: none yet).
    int progressWave_ = 0;
    // Unique ids of the bosses seen on the field.
    std::vector<int> bossesSeen_;
    double totalMs_ = 0;
};

// The main map the record has selected (clamped to the table), or none.
std::shared_ptr<BigMapInfo> SelectedMainMap();

}  // namespace client
