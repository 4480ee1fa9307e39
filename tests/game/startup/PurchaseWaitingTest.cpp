/*
 * Drives the purchase overlay through dispatcher events and simulated frames, then reads its
 * waiting flag and the show and hide requests it sent. Nothing waits on real time, since Seconds
 * steps the runtime.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/data/Texts.h"
#include "game/startup/platform/PurchaseWaitingManager.h"

namespace {

// The overlay in a scene, and the cover's show and hide requests it made.
class PurchaseWaiting : public ::testing::Test {
protected:
    void SetUp() override {
        overlay = engine::GameObject::Create("PurchaseWaiting")->AddComponent<PurchaseWaitingManager>();
        EventDispatcher::AddEventListener(Texts::EventShowLoading,
                                          EventHandler<bool>(this, [this](bool show) { cover.push_back(show); }));
    }
    // The listener captures this fixture, so it is dropped before the fixture is destroyed.
    void TearDown() override { EventDispatcher::Cleanup(); }
    // Frames last 0.25 s, so 59 s is 236 frames; a remainder shorter than a frame is cut off.
    void Seconds(float seconds) { runtime.StepFrames(static_cast<int>(seconds * 4), 0.25f); }

    engine::Runtime runtime;
    PurchaseWaitingManager* overlay = nullptr;
    std::vector<bool> cover;
};

TEST_F(PurchaseWaiting, EveryPurchaseWaitGivesUpSixtySecondsAfterItsOwnStart) {
    for (int wait = 0; wait < 2; ++wait) {
        SCOPED_TRACE(wait);
        cover.clear();
        EventDispatcher::TriggerEvent(Texts::EventOnStartPurchaseWait, true, false);
        Seconds(59);
        EXPECT_TRUE(overlay->waitingIAPSucceed);
        EXPECT_EQ(cover, std::vector<bool>{true});
        Seconds(2);
        EXPECT_FALSE(overlay->waitingIAPSucceed);
        EXPECT_EQ(cover, (std::vector<bool>{true, false}));
    }
    // Ended early, the next wait still gets its full time.
    EventDispatcher::TriggerEvent(Texts::EventOnStartPurchaseWait, true, false);
    // If the success left the first wait's timer running, it would fire 30 s into the second wait,
    // well before the check at 59 s.
    Seconds(30);
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseSucceed);
    EventDispatcher::TriggerEvent(Texts::EventOnStartPurchaseWait, true, false);
    Seconds(59);
    EXPECT_TRUE(overlay->waitingIAPSucceed);
}

TEST_F(PurchaseWaiting, ASuccessWithNoWaitOnlyHidesTheCover) {
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseSucceed);
    EXPECT_EQ(cover, std::vector<bool>{false});
    EXPECT_FALSE(overlay->waitingIAPSucceed);
    // Goes past the sixty-second limit to show that the success armed no timeout, which would add
    // a second false.
    Seconds(70);
    EXPECT_EQ(cover, std::vector<bool>{false});
}

}  // namespace
