// The bag's new marks (kept in the local store, only what the rules say saves), and the energy
// countdown against a server that answers on the next frame.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/meta/EnergySystem.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "sdk/nakama/InProcessClient.h"

namespace {

// Runs the bag and energy systems against an in-process server and an emptied local store.
// Requests are answered only when the runtime steps, so a case decides by its frames when a reply
// lands.
class BagAndEnergy : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        // The marks are read back from this store by LoadUserData, so entries from an earlier case
        // would show up as marks nobody set.
        UserPrefsX::DeleteAll();
        server = std::make_shared<sdk::nakama::InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "me", "name", {}});
        // Counts the passes of the red dot update, not the changes that asked for one.
        EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, [this] { ++redDots; }));
    }
    void TearDown() override {
        // Gives replies still under way a frame to arrive while the connection and the static data
        // are in place; both are torn down right after.
        runtime.Step(0.02f);
        UserData::Connection = {};
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
        UserPrefsX::DeleteAll();
        // One case stops the game clock, and the scale is global.
        engine::Time::SetTimeScale(1);
    }
    // What the store holds under "NCCs" and "HNRR".
    static std::string Stored(const char* key) { return UserPrefsX::GetString(key, ""); }
    // A frame of `dt` real seconds, then the countdown's frame step.
    void Frame(float dt) {
        // The order matters: a reply is applied during the step, and the countdown then takes this
        // frame's time off the timer that the reply has just set.
        runtime.Step(dt);
        EnergySystem::OnUpdate();
    }
    // The player at `energy` with the server's countdown at `timer`.
    static void Player(int energy, float timer) {
        // Both blocks are replaced by fresh ones, and LoadUserData comes last because it takes the
        // countdown over from them.
        UserData::userCurrencies.emplace();
        UserData::userCurrencies->Energy = energy;
        UserData::userStatsData.emplace();
        UserData::userStatsData->RunningTimer = timer;
        EnergySystem::LoadUserData();
    }
    // The server's answer to the online energy: one point more and the next countdown.
    void AnswerEnergy(int energy, float timer) {
        // The handler runs long after this function has returned, once for each request, so it
        // captures both values by copy.
        server->Register("get_user_online_energy", [energy, timer](const std::string&) {
            return R"({"IsSuccess":true,"Payload":"","Currencies":{"Energy":)" + std::to_string(energy) +
                   R"(},"Stats":{"RunningTimer":)" + std::to_string(timer) + "}}";
        });
    }
    std::size_t EnergyCalls() const { return server->CallsOf("get_user_online_energy").size(); }

    engine::Runtime runtime;
    std::shared_ptr<sdk::nakama::InProcessClient> server;
    int redDots = 0;
};

TEST_F(BagAndEnergy, AChestIsMarkedNewOnceAndOnlySeeingItUnmarksIt) {
    BagSystem::AddChoiceChest(55, 1);
    // The second addition of 55 adds no second mark, and the list keeps the order in which the
    // chests first came.
    BagSystem::AddChoiceChest(55, 3);
    BagSystem::AddChoiceChest(56, 1);
    EXPECT_EQ(BagSystem::NewChoiceChests, (std::vector<int>{55, 56}));
    EXPECT_EQ(Stored("NCCs"), "[55,56]");

    int used = 0;
    EventDispatcher::AddEventListener(Texts::EventOnUseConsumableItem, EventHandler<int>(this, [&](int id) { used = id; }));
    BagSystem::RemoveChoiceChest(55, 1);
    EXPECT_EQ(used, 55);
    EXPECT_EQ(BagSystem::NewChoiceChests, (std::vector<int>{55, 56})) << "using a chest keeps its mark";

    BagSystem::RemoveNewChoiceChest(55);
    EXPECT_EQ(Stored("NCCs"), "[56]");
    BagSystem::ClearNewChoiceChests();
    EXPECT_EQ(Stored("NCCs"), "[]");
    // Loading again shows that the cleared list was also written to the store.
    BagSystem::LoadUserData();
    EXPECT_TRUE(BagSystem::NewChoiceChests.empty());
    runtime.Step(0.02f);  // the badges' pass runs at the end of the frame
    EXPECT_EQ(redDots, 1) << "one pass however many changes asked";
}

TEST_F(BagAndEnergy, AResetItemMarkReachesTheStoreOnlyWithTheNextSave) {
    BagSystem::AddResetRole();
    EXPECT_TRUE(BagSystem::HasNewResetRole);
    // Unlike a chest's mark, this one is not written when it is set.
    EXPECT_EQ(Stored("HNRR"), "");
    BagSystem::SaveUserData();
    // Cleared by hand in memory, so the true found after loading can only have come from the
    // store.
    BagSystem::HasNewResetRole = false;
    BagSystem::LoadUserData();
    EXPECT_TRUE(BagSystem::HasNewResetRole);
    BagSystem::ClearNewResetRole();
    // The store still holds the saved true, since clearing did not write, and loading brings the
    // mark back.
    BagSystem::LoadUserData();
    EXPECT_TRUE(BagSystem::HasNewResetRole) << "clearing is in memory too";
}

TEST_F(BagAndEnergy, TheCountdownRunsOnRealTimeAndAsksOnceWhenItRunsOut) {
    Player(10, 1.0f);
    AnswerEnergy(11, 300);
    engine::Time::SetTimeScale(0);  // a paused game clock does not stop it
    // Six frames of 0.1 seconds take the timer from 1.0 to 0.4, too little for a request. The four
    // frames after them use up the rest and send one.
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_NEAR(EnergySystem::RunningTimer, 0.4f, 1e-4);
    EXPECT_EQ(EnergyCalls(), 0u);
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_EQ(EnergyCalls(), 1u);
    Frame(0.1f);  // the answer arrives
    Frame(0.1f);
    EXPECT_EQ(EnergyCalls(), 1u) << "one request";
    EXPECT_EQ(EnergySystem::Energy(), 11);
    // The frame that delivers the reply takes off 0.1 and the next another 0.1, which leaves
    // 299.8.
    EXPECT_NEAR(EnergySystem::RunningTimer, 300 - 0.2f, 1e-3) << "the reply set the timer anew, two frames ago";
}

TEST_F(BagAndEnergy, TheCountdownStandsAtTheCapAndAtZero) {
    const struct {
        int energy;
        float timer;
        bool senior;
    } cases[] = {{30, 5, false}, {31, 5, false}, {50, 5, true}, {10, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " " << c.timer);
        UserData::IsBugSeniorMonthCard = c.senior;
        Player(c.energy, c.timer);
        AnswerEnergy(c.energy, 0);
        // Sixty frames make 6 seconds, more than the 5 on the timer, so a countdown that ran by
        // mistake would both change the value and send a request.
        for (int i = 0; i < 60; ++i) Frame(0.1f);
        // Compared exactly, because the timer must not be touched at all.
        EXPECT_EQ(EnergySystem::RunningTimer, c.timer);
        EXPECT_EQ(EnergyCalls(), 0u);
    }
}

TEST_F(BagAndEnergy, ACountdownThatFindsAnotherRequestInFlightTriesAgainLater) {
    Player(10, 0.5f);
    AnswerEnergy(11, 300);
    request_frame::Begin();  // another request is out
    // The 0.5 seconds run out within these 0.6, but the other request holds the new one back.
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_EQ(EnergyCalls(), 0u);
    request_frame::End();
    // One second after the other request has ended there is still no call. The next 2.5 seconds
    // bring exactly one, so the retry waits and does not fire on each frame.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(EnergyCalls(), 0u) << "not at once";
    for (int i = 0; i < 25; ++i) Frame(0.1f);
    EXPECT_EQ(EnergyCalls(), 1u) << "a few seconds later";
}

}  // namespace
