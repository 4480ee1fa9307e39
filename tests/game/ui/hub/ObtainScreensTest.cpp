// The obtained-rewards and chest-opening screens on the placed UI root, opened by their events and
// timed on real time while the game is paused.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Time.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/ui/hub/CommentPanel.h"
#include "game/ui/hub/widgets/ObtainUI.h"
#include "game/ui/hub/widgets/OpenChestUI.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {
namespace {

// Drives both reward screens through EventDispatcher and judges them by their widgets and by the
// events they raise in return. Obtained places the root, fills the bag and equipment tables and
// registers listeners that log flights, special screens and summary sizes in its three vectors.
// Chests builds on it, so a chest that ends by raising EventShowRewardUI is seen both as an entry
// in summaries and as the obtained-rewards screen opening. Tests show a list, then tap, skip or
// exit, and compare the logs.
RewardInfo Reward(RewardType type, int count = 1, int itemId = 0, int quality = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    reward.Quality = quality;
    return reward;
}

// An id that opens the legacy skin screen; the skin with id 7 further down opens none.
constexpr int kLegacySkin = 101001;
constexpr int kSword = 4001;

// The root placed, with the rating panel, a bag row for keys, one sword, and what the screens raise.
class Obtained : public MenuTest {
protected:
    Obtained() {
        // Has to come first: the rating panel is built under the menu's transform.
        Place();
        menu->CommentPanel = engine::Ref<CommentPanel>(CommentPanel::CreateLayout(menu->transform()));
        // Hidden from the start, so RatingShown turns true only when a screen activates the panel.
        menu->CommentPanel->gameObject()->SetActive(false);
        StaticDatas::OpenRate = true;
        PropItemInfo keys;
        keys.Type = RewardType::GoldenKey;
        BagSystem::PropInfoDic[RewardType::GoldenKey] = keys;
        PropItemInfo hidden;
        hidden.Type = RewardType::Points;
        // A kind with this flag gets no flight on exit: the exit test shows four rewards and
        // expects three flights.
        hidden.DontShowInBag = true;
        BagSystem::PropInfoDic[RewardType::Points] = hidden;
        auto sword = std::make_shared<EquipStaticData>();
        sword->Id = kSword;
        sword->Name = "屠龙刀";
        EquipSystem::EquipInfoDic[kSword] = sword;
        EventDispatcher::AddEventListener(Texts::EventSpawnUIDiamonds,
                                          EventHandler<EasyDiamondParameter>(this, [this](EasyDiamondParameter p) { flights.push_back(p); }));
        for (const char* event : {Texts::EventOpenSpyObtainUI, Texts::EventOpenSpySkinObtainUI, Texts::EventOpenWeaponSkinObtainUI,
                                  Texts::EventOpenSWeaponObtainUI, Texts::EventOpenSRoleObtainUI}) {
            // The event name is captured by value, so each handler keeps its own after the loop
            // moves on. An entry reads as the name, a space and the id, for example
            // "EventOpenSpyObtainUI 103".
            EventDispatcher::AddEventListener(event, EventHandler<int>(this, [this, event](int id) {
                                                  raised.push_back(std::string(event) + " " + std::to_string(id));
                                              }));
        }
        EventDispatcher::AddEventListener(Texts::EventCloseLevelUpUI, EventHandler<>(this, [this] { raised.push_back("close level-up"); }));
        // Show raises this same event, so it adds an entry too. The chest tests start with Open
        // instead, which leaves the chest's own summary as the sole source of entries.
        EventDispatcher::AddEventListener(Texts::EventShowRewardUI, EventHandler<std::vector<RewardInfo>>(this, [this](std::vector<RewardInfo> list) {
                                              summaries.push_back(list.size());
                                          }));
    }
    ObtainUI& Obtain() { return *menu->ObtainUI(); }
    OpenChestUI& Chest() { return *menu->OpenChestUI(); }
    void Show(std::vector<RewardInfo> rewards) { EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, std::move(rewards)); }
    bool RatingShown() const { return menu->CommentPanel->gameObject()->activeSelf(); }

    std::vector<EasyDiamondParameter> flights;
    std::vector<std::string> raised;
    std::vector<std::size_t> summaries;
};

TEST_F(Obtained, TwelveRewardsRevealOneATenthApartAndTheExitStandsWithTheTwelfth) {
    engine::Time::SetTimeScale(0);
    Show(std::vector<RewardInfo>(12, Reward(RewardType::GoldenKey, 2)));
    ASSERT_EQ(Obtain().groupRewardItems.size(), 12u);
    // Unscaled time, because with a time scale of 0 the scaled clock stands still.
    const float start = engine::Time::unscaledTime();
    std::vector<float> shownAt(12, -1);
    float exitAt = -1;
    // 50 frames of 0.05 s are 2.5 s, well past the last reveal at 1.4 s.
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1, 0.05f);
        const float now = engine::Time::unscaledTime() - start;
        for (std::size_t k = 0; k < 12; ++k) {
            // The -1 means not seen yet, so the first frame that finds the cell active is the one
            // kept.
            if (shownAt[k] < 0 && Obtain().groupRewardItems[k]->Parent->activeSelf()) shownAt[k] = now;
        }
        if (exitAt < 0 && Obtain().GroupExitPanel->activeSelf()) exitAt = now;
    }
    // The first cell is due at 0.3 s and the twelfth at 0.3 + 1.1 = 1.4 s. Sampling once a frame
    // can see a reveal up to 0.05 s late, hence a tolerance of one frame and a little rounding.
    for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(shownAt[k], 0.3f + 0.1f * static_cast<float>(k), 0.051f) << k;
    EXPECT_NEAR(exitAt, 1.4f, 0.051f);
    EXPECT_NEAR(exitAt, shownAt[11], 0.051f);
    // Revealed cells still take no click.
    EXPECT_FALSE(Obtain().groupRewardItems[0]->BtnItem->enabled());
}

TEST_F(Obtained, ExitSendsEachKindFlyingWhereItBelongs) {
    Show({Reward(RewardType::Diamond, 50), Reward(RewardType::Coin, 900), Reward(RewardType::GoldenKey, 2),
          Reward(RewardType::Points, 5)});
    Obtain().OnClickBtnExit();
    // Diamond, coin and key fly in list order; the points are left out.
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_EQ(flights[0].Type, CurrencyType::Diamond);
    EXPECT_EQ(flights[0].TargetPosition, menu->ImgDiamond()->transform()->position());
    EXPECT_EQ(flights[1].Type, CurrencyType::Coin);
    EXPECT_EQ(flights[1].TargetPosition, menu->ImgCoin()->transform()->position());
    EXPECT_EQ(flights[2].Type, CurrencyType::InBagProp);
    // A bag flight carries its reward along, so the receiver can tell which prop is flying.
    ASSERT_EQ(flights[2].Rewards.size(), 1u);
    EXPECT_EQ(flights[2].Rewards[0].Type, RewardType::GoldenKey);
    for (const EasyDiamondParameter& flight : flights) EXPECT_EQ(flight.SpawnPosition, Obtain().transform()->position());
    EXPECT_FALSE(Obtain().gameObject()->activeSelf());
}

TEST_F(Obtained, SpecialScreensAndTheLevelUpCloseFollowWhatTheListHolds) {
    struct Case {
        const char* name;
        std::vector<RewardInfo> rewards;
        std::vector<std::string> raised;
    } cases[] = {
        {"a role and a legacy skin: the role's screen only",
         {Reward(RewardType::Role, 1, 103), Reward(RewardType::ActorSkin, 1, kLegacySkin)},
         {"EventOpenSpyObtainUI 103", "close level-up"}},
        {"a legacy skin alone",
         {Reward(RewardType::ActorSkin, 1, kLegacySkin)},
         {"EventOpenSpySkinObtainUI 101001", "close level-up"}},
        {"a skin of the new scheme", {Reward(RewardType::ActorSkin, 1, 7)}, {}},
        {"a role and a weapon skin: both screens",
         {Reward(RewardType::Role, 1, 103), Reward(RewardType::WeaponSkin, 1, 55)},
         {"EventOpenSpyObtainUI 103", "EventOpenWeaponSkinObtainUI 55", "close level-up"}},
        {"after a weapon skin, a list without", {Reward(RewardType::GoldenKey, 1)}, {}},
    };
    // The cases share one screen and run in order, so a special screen left over from one list
    // would show up in the next. The last case relies on this: it follows a weapon skin and
    // expects nothing raised. The level-up close appears just in the cases where a special screen
    // opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        Show(c.rewards);
        Obtain().OnClickBtnExit();
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(Obtained, PurpleEquipmentAsksForTheRatingBlueDoesNot) {
    struct Case {
        int quality;
        bool rating;
    } cases[] = {{2, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        // The panel stays active once shown, so it is hidden again before each case.
        menu->CommentPanel->gameObject()->SetActive(false);
        Show({Reward(RewardType::Equip, 1, kSword, c.quality)});
        Obtain().OnClickBtnExit();
        EXPECT_EQ(RatingShown(), c.rating);
    }
}

TEST_F(Obtained, ASecondShowingBeforeTheExitKeepsTheFirstCloseAction) {
    std::vector<std::string> closed;
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUIWithCallback, std::vector<RewardInfo>{Reward(RewardType::Coin)},
                                  std::function<void()>([&] { closed.push_back("first"); }));
    // The second showing comes with no exit between, so both close actions are pending when the
    // button is clicked.
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUIWithCallback, std::vector<RewardInfo>{Reward(RewardType::Diamond)},
                                  std::function<void()>([&] { closed.push_back("second"); }));
    ActivitySystem::IsActivityOpenBox = true;
    Obtain().OnClickBtnExit();
    // One exit runs both actions, in the order they were shown.
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ActivitySystem::IsActivityOpenBox);
    Show({Reward(RewardType::Coin)});
    Obtain().OnClickBtnExit();
    // The actions were dropped after running, so a later showing without a callback adds nothing.
    EXPECT_EQ(closed.size(), 2u);
}

class Chests : public Obtained {
protected:
    void Open(std::vector<RewardInfo> rewards, ChestStyle style = ChestStyle::Big) {
        EventDispatcher::TriggerEvent(Texts::EventOpenOpenChestUI, std::move(rewards), style);
    }
    // Waits for the tap area (0.6 s for the chest, 0.9 s for the reveal), then taps.
    bool TapWhenShown() {
        // Gives up after 40 frames, which are 2 s and longer than either wait. If the area has not
        // appeared by then the press fails, and the callers assert on the result.
        for (int frame = 0; frame < 40 && !Chest().GroupPanelClose->activeSelf(); ++frame) Frames(1, 0.05f);
        return Driver().Press("OpenChestUI/GroupPanelClose/BtnClose");
    }
};

TEST_F(Chests, OneRewardOffersNoSkipAndEndsWithoutASummary) {
    engine::Time::SetTimeScale(0);
    Open({Reward(RewardType::GoldenKey, 3)}, ChestStyle::Small);
    EXPECT_TRUE(Chest().GroupChest3->activeSelf());
    EXPECT_FALSE(Chest().GroupChest->activeSelf());
    // 0.7 s is past the chest's 0.6 s but inside the 0.9 s reveal that follows, so the tap area is
    // still hidden.
    Seconds(0.7f);
    EXPECT_FALSE(Chest().BtnSkip->gameObject()->activeSelf());
    EXPECT_FALSE(Chest().GroupPanelClose->activeSelf());
    ASSERT_TRUE(TapWhenShown());
    EXPECT_TRUE(summaries.empty());
    EXPECT_FALSE(Chest().gameObject()->activeSelf());
}

TEST_F(Chests, ThreeRewardsTakeThreeTapsThenTheSummary) {
    Open({Reward(RewardType::GoldenKey), Reward(RewardType::Coin), Reward(RewardType::Diamond)});
    Seconds(0.7f);
    EXPECT_TRUE(Chest().BtnSkip->gameObject()->activeSelf());
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        // The index counts the rewards already tapped away: 0 before the first tap, 2 before the
        // last.
        EXPECT_EQ(Chest().showIndex, tap);
        ASSERT_TRUE(TapWhenShown());
        // The first two taps move on to the next reward; the third ends the chest and raises the
        // summary.
        EXPECT_EQ(summaries.size(), tap < 2 ? 0u : 1u);
    }
    EXPECT_EQ(summaries, std::vector<std::size_t>{3});
    EXPECT_FALSE(Chest().gameObject()->activeSelf());
    // The summary is the obtained-rewards screen.
    EXPECT_TRUE(Obtain().gameObject()->activeSelf());
}

TEST_F(Chests, SkipSummarisesAndOpensTheTrialScreensOfTheRest) {
    ActivitySystem::IsActivityOpenBox = true;
    // Matches the id of the third reward, which is what makes that equipment open a trial screen.
    EquipSystem::CurrentTrialWeaponId = kSword;
    Open({Reward(RewardType::GoldenKey), Reward(RewardType::Coin), Reward(RewardType::Equip, 1, kSword, 6)});
    Seconds(0.7f);
    // Pressed while the first reward is showing, so the sword has not been reached and its screen
    // can only come from the skip.
    ASSERT_TRUE(Driver().Press("OpenChestUI/BtnSkip"));
    EXPECT_EQ(summaries, std::vector<std::size_t>{3});
    EXPECT_EQ(raised, std::vector<std::string>{"EventOpenSWeaponObtainUI 4001"});
    // The skip leaves the flag set; it falls when the obtained-rewards screen is exited, which
    // does not happen here.
    EXPECT_TRUE(ActivitySystem::IsActivityOpenBox) << "the summary clears it";
    EXPECT_FALSE(Chest().gameObject()->activeSelf());
}

TEST_F(Chests, AnEquipmentRewardIsNamedByItsQualityAndName) {
    // All six entries are white except the one set below, so the label's colour proves which index
    // was looked up. The index for Purple1 has to stay below 6.
    menu->EquipInfoTextQualityColors.assign(6, engine::Color::white);
    const int tier = EquipSystem::ConvertEquipQualityToIndex(EquipQuality::Purple1);
    menu->EquipInfoTextQualityColors[static_cast<std::size_t>(tier)] = engine::Color(0.6f, 0.2f, 0.9f, 1);
    Open({Reward(RewardType::Equip, 1, kSword, 4)});
    Seconds(0.7f);
    // The first line is the label for quality 4, the second the name from the row the fixture
    // stored under kSword.
    EXPECT_EQ(Chest().TextRewardName->text, "杰出 + 1\n屠龙刀");
    EXPECT_EQ(Chest().TextRewardName->color, engine::Color(0.6f, 0.2f, 0.9f, 1));
}

}  // namespace
}  // namespace menutest
