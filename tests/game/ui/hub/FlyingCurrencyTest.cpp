// The flying currency: how many icons a request shows, where they go, and when the counters hear
// of it, on real time.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Time.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/data/Texts.h"
#include "game/ui/hub/widgets/DiamondSpawner.h"
#include "game/ui/hub/widgets/EasyDiamondMove.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Makes a reward with just a type and a count, which is what a bag flight needs to choose its
// pictures and its number of icons.
RewardInfo Item(RewardType type, int count) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    return reward;
}

TEST(FlightCounts, TheTwoRequestsHoldOrDrawTheirCounts) {
    // The counts are drawn at random, so the limits are tried many times over.
    for (int round = 0; round < 50; ++round) {
        const int drawn = EasyDiamondParameter({}, engine::Vector3(), CurrencyType::Coin, 0).Count;
        EXPECT_GE(drawn, 8);
        EXPECT_LE(drawn, 11);
        const int bagDrawn = EasyDiamondParameter({}, std::vector<RewardInfo>{}, CurrencyType::InBagProp, 0).Count;
        EXPECT_GE(bagDrawn, 8);
        EXPECT_LE(bagDrawn, 11);
    }
    // A count of 0 asks for a draw, any other is kept up to a limit: 7 stays 7, and 70 is cut to
    // 50 for a flight to a point but to 15 for one into the bag.
    EXPECT_EQ(EasyDiamondParameter({}, engine::Vector3(), CurrencyType::Coin, 70).Count, 50);
    EXPECT_EQ(EasyDiamondParameter({}, engine::Vector3(), CurrencyType::Coin, 7).Count, 7);
    EXPECT_EQ(EasyDiamondParameter({}, std::vector<RewardInfo>{}, CurrencyType::InBagProp, 70).Count, 15);
}

// Fixture with the flight layout on the canvas. Tests raise the spawn event, count the icons under
// the host and read when the counters were told. The frame at the end of the constructor lets the
// host start before the first event is raised.
class Flights : public WidgetTest {
protected:
    Flights() {
        host = EasyDiamondMove::CreateLayout(canvas);
        GameEventManager::AddEventListener(GameEvents::UpdateCurrency, EventHandler<CurrencyType>(this, [this](CurrencyType type) {
                                               // Stamped with unscaled time, since scaled time
                                               // would stand still in the paused test.
                                               updates.push_back({engine::Time::unscaledTime(), type});
                                           }));
        Frames(1);
    }
    std::vector<DiamondSpawner*> Icons() const {
        std::vector<DiamondSpawner*> icons;
        for (int i = 0; i < host->transform()->childCount(); ++i) {
            engine::GameObject* child = host->transform()->GetChild(i)->gameObject();
            auto* icon = child->GetComponent<DiamondSpawner>();
            // Counts icons in flight: hidden children and those already destroyed but still
            // attached are left out.
            if (icon && child->activeSelf() && !child->IsDestroyed()) icons.push_back(icon);
        }
        return icons;
    }
    void Raise(const EasyDiamondParameter& parameter) { EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, parameter); }
    bool BagPlaying(const char* clip) const { return host->BagAnim->IsPlaying(clip); }

    EasyDiamondMove* host = nullptr;
    std::vector<std::pair<float, CurrencyType>> updates;
};

TEST_F(Flights, IconsArriveAndTheCounterHearsASecondAfterTheLastEvenWhilePaused) {
    ASSERT_NE(host, nullptr);
    // Stops scaled time, so icons and counter can only move on if they run on real time.
    engine::Time::SetTimeScale(0);
    const engine::Vector3 target = canvas->TransformPoint({300, 800, 0});
    Raise(EasyDiamondParameter(canvas->position(), target, CurrencyType::Diamond, 4));
    // One icon a frame (each wait of 0.02 s lasts a frame of 0.1 s).
    const float start = engine::Time::unscaledTime();
    Frames(4);
    EXPECT_EQ(Icons().size(), 4u);
    for (DiamondSpawner* icon : Icons()) EXPECT_EQ(icon->ImgIcon->sprite, icon->SpriteDiamond);
    EXPECT_TRUE(updates.empty());
    // 0.4 s plus 0.9 s is 1.3 s, just before the update due at 0.4 + 1.0 = 1.4 s. The next 0.2 s
    // steps over it.
    Seconds(0.9f);
    EXPECT_TRUE(updates.empty());
    Seconds(0.2f);
    ASSERT_EQ(updates.size(), 1u);
    // The tolerance is a little more than one frame of 0.1 s, because the update can only fall on
    // a frame.
    EXPECT_NEAR(updates[0].first - start, 0.4f + 1.0f, 0.11f);
    EXPECT_EQ(updates[0].second, CurrencyType::Diamond);
    EXPECT_TRUE(SoundAsked(Texts::SoundPathCoin));
    // The last icon left at 0.4 s and lasts at most 1.7 s (plus a frame a step).
    Seconds(1.2f);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(Flights, AnIconFliesItsArcToTheTarget) {
    const engine::Vector3 target = canvas->TransformPoint({300, 800, 0});
    Raise(EasyDiamondParameter(canvas->position(), target, CurrencyType::Coin, 1));
    // The first icon is there as soon as the event returns, before a frame has run.
    ASSERT_EQ(Icons().size(), 1u);
    DiamondSpawner* icon = Icons()[0];
    const engine::Vector3 start = icon->transform()->localPosition();
    // The icon drifts 50 to 100 units to a random side. The first waypoint lies at half that drift
    // and 100 to 200 units up, the second at the full drift and back at the starting height.
    const float side = icon->positionTemp2.x - start.x;
    EXPECT_GE(std::abs(side), 50.0f);
    EXPECT_LE(std::abs(side), 100.0f);
    EXPECT_FLOAT_EQ(icon->positionTemp1.x - start.x, side / 2);
    EXPECT_GE(icon->positionTemp1.y - start.y, 100.0f);
    EXPECT_LE(icon->positionTemp1.y - start.y, 200.0f);
    EXPECT_EQ(icon->positionTemp2.y, start.y);
    EXPECT_EQ(icon->ImgIcon->sprite, icon->SpriteCoin);
    // Up, down and the stay: at the second waypoint before it leaves for the target.
    const float leaves = icon->upTime + icon->downTime + icon->stayTime;
    // Stops two frames early, which leaves room for rounding, so the icon is still resting at the
    // second waypoint.
    Frames(static_cast<int>(leaves / 0.01f) - 2, 0.01f);
    EXPECT_NEAR((icon->transform()->localPosition() - icon->positionTemp2).magnitude(), 0.0f, 0.01f);
    const float distance = (icon->transform()->position() - target).magnitude();
    // The reference turns false once the object is destroyed, which ends the loop below; a plain
    // pointer could not tell.
    engine::Ref<engine::GameObject> flown(icon->gameObject());
    engine::Vector3 last;
    // The limit of 200 frames, 2 s, makes a flight that does not end fail the test instead of
    // hanging it.
    for (int frame = 0; frame < 200 && flown; ++frame) {
        // The position is taken before the frame, because the icon may be gone after it.
        last = flown->transform()->position();
        Frames(1, 0.01f);
    }
    EXPECT_FALSE(flown);
    // Its last frame seen within a frame's travel of the target.
    EXPECT_LT((last - target).magnitude(), distance / 50);
}

TEST_F(Flights, ATypeWithoutASpriteKeepsTheTemplatesOwn) {
    // The type has no sprite of its own on the icon, so the expected picture is read from the
    // template.
    const auto own = host->DiamondSpawnerTemplate->GetComponent<DiamondSpawner>()->ImgIcon->sprite;
    Raise(EasyDiamondParameter({}, engine::Vector3(), CurrencyType::RoleExp, 1));
    Frames(1);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->ImgIcon->sprite, own);
}

TEST_F(Flights, BagItemsFlyPerRewardAndTheBagSlidesOutAfterTheLaterFlight) {
    // Three ways to count: 1 stays 1, 9 is cut to 5, and 0 draws 3 to 5. Together that is 9 to 11
    // icons for this flight.
    Raise(EasyDiamondParameter({}, {Item(RewardType::GoldenKey, 1), Item(RewardType::ReliveCoin, 9), Item(RewardType::SliverKey, 0)},
                               CurrencyType::InBagProp, 0));
    EXPECT_TRUE(host->BagTemp->activeSelf());
    EXPECT_TRUE(BagPlaying("MainBagIn"));
    // A second bag flight, of two icons, while the first runs.
    Raise(EasyDiamondParameter({}, {Item(RewardType::DiamondKey, 2)}, CurrencyType::InBagProp, 0));
    // An icon is seen in several frames, so instance ids are kept in sets and it counts once.
    // Looking at every frame also catches icons that land before the last ones leave.
    std::map<std::string, std::set<int>> byPicture;
    for (int frame = 0; frame < 12; ++frame) {
        for (DiamondSpawner* icon : Icons()) {
            if (const auto& sprite = icon->ImgIcon->sprite) byPicture[sprite->path].insert(icon->GetInstanceID());
        }
        Frames(1);
    }
    EXPECT_EQ(byPicture[Texts::GoldenKeyIconPath].size(), 1u);
    EXPECT_EQ(byPicture[Texts::ReliveCoinIconPath].size(), 5u);
    EXPECT_GE(byPicture[Texts::SliverKeyIconPath].size(), 3u);
    EXPECT_LE(byPicture[Texts::SliverKeyIconPath].size(), 5u);
    EXPECT_EQ(byPicture[Texts::DiamondKeyIconPath].size(), 2u);
    // The second ends at 1.8 s; the first, of 9 to 11 icons, between 2.5 and 2.7 s.
    Seconds(0.7f);
    // 12 frames of 0.1 s plus 0.7 s make 1.9 s: the second flight is over and the first is not, so
    // the bag must stay.
    EXPECT_EQ(host->runningBagTimes, 1);
    EXPECT_FALSE(BagPlaying("MainBagOut"));
    // Ten more frames reach 2.9 s, past the latest end of the first flight, and the limit keeps a
    // stuck counter from looping for ever.
    for (int frame = 0; frame < 10 && host->runningBagTimes > 0; ++frame) Frames(1);
    EXPECT_EQ(host->runningBagTimes, 0);
    EXPECT_TRUE(BagPlaying("MainBagOut"));
    // One update for each flight, not one for each reward or icon.
    EXPECT_EQ(updates.size(), 2u);
}

}  // namespace
}  // namespace widgettest
