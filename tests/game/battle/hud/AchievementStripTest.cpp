// The achievement strip and its cards on real time, the chest button, the blessing icons' fill and the
// blessing screen with its cells.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiObject.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/battle/hud/BlessingBuffUI.h"
#include "game/battle/hud/GroupHUDBlessingBuffItem.h"
#include "game/battle/hud/GroupInBattleAchievementTipsItem.h"
#include "game/battle/hud/InBattleAchievementTipsHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/account/GroupBlessingBuffItem.h"
#include "sdk/nakama/InProcessClient.h"
#include "tests/fixtures/records/ActivityRecords.h"

namespace {

// Drives the battle's achievement strip and blessing widgets without a battle, on UI objects built
// under one root, in frames of 0.1 s, so 30 frames make 3 s. For the strip,
// InBattleAchievementSystem holds the score and the chests; achievements it finds reached wait in
// the handler's queue, become cards and only then add their score. The blessing widgets read the
// user's records and the clock when Init is called, so those are written first. All of this is
// static state, which the fixture resets before and after each test.
constexpr float kFrame = 0.1f;

InBattleAchievementStaticData Reached(int id, int score) {
    InBattleAchievementStaticData a;
    a.Id = id;
    a.Name = "reached " + std::to_string(id);
    QuestConditionInfo holdsAtOnce;
    // With no damage taken the condition reads 0 < 1 and holds from the start, so the first check
    // of any kind reaches the achievement.
    holdsAtOnce.Type = SurvivalCompleteType::TakeDamage;
    holdsAtOnce.Comparer = CompareType::Lesser;
    holdsAtOnce.Count = 1;
    a.Conditions = std::vector<QuestConditionInfo>{holdsAtOnce};
    a.RewardScore = score;
    return a;
}

class HudPeripheryTest : public enginetest::RuntimeTest {
protected:
    engine::GameObject* root = nullptr;

    void SetUp() override {
        StaticsRegistry::ResetAll();
        // The switch is set after the reset, so the reset cannot overwrite it.
        StaticDatas::IsBattleAchievementOpen = true;
        root = engine::ui::CreateUiObject("Screens");
    }
    void TearDown() override {
        // Releases a clock that a test has pinned. It is done here because TearDown also runs when
        // an ASSERT has ended the test early.
        engine::UtcClock::Set(std::nullopt);
        StaticsRegistry::ResetAll();
    }

    InBattleAchievementTipsHandler* Strip(std::vector<InBattleAchievementStaticData> achievements, std::vector<int> chests) {
        std::vector<InBattleAchievementChestData> rows;
        // Each number is the score a chest needs, and the name made from it is the one its sprite
        // is looked up by: 10 gives "Chest10".
        for (int score : chests) rows.push_back({score, "Chest" + std::to_string(score)});
        InBattleAchievementRewardData reward;
        reward.Id = 1;
        reward.ChestGroupIndexs = std::vector<int>{0};
        // The tables must be in place before the system's Init, and the system must be ready
        // before the handler's Init, which shows its score and chest.
        InBattleAchievementSystem::SetStaticDatas(std::move(achievements), std::move(rows), {reward, reward, reward});
        InBattleAchievementSystem::Init();
        engine::GameObject* strip = engine::ui::CreateUiObject("InBattleAchievementTipsHandler", root->transform());
        auto* handler = InBattleAchievementTipsHandler::CreateLayout(strip);
        Frames(1, kFrame);
        handler->Init();
        return handler;
    }

    // The driver is rooted at the cell itself, so a cell of the same name elsewhere on the screen
    // cannot be pressed by mistake.
    static bool Press(engine::Component* cell) { return engine::ui::UiDriver(cell->gameObject()).Press(cell->gameObject()->name); }
    engine::Transform* Cards(InBattleAchievementTipsHandler* strip) { return strip->GroupAchievementParent->transform(); }
    engine::ui::UiDriver Driver() const { return engine::ui::UiDriver(root); }
};

TEST_F(HudPeripheryTest, CardsShowThreeAtATimeOneAFrameAndScoreAfterTheirFirstFace) {
    std::vector<InBattleAchievementStaticData> five;
    for (int id = 1; id <= 5; ++id) five.push_back(Reached(id, 10));
    InBattleAchievementTipsHandler* strip = Strip(five, {100});
    EXPECT_EQ(Driver().ReadText("TextAchievementScore"), "0/100");

    // A single kill event reaches all five at once, as their condition is about damage and already
    // holds.
    InBattleAchievementSystem::Check(SurvivalCompleteType::Kill, -1, 1, QuestsOperator::Add);
    ASSERT_EQ(strip->QueueAchievementData.size(), 5u);
    for (int frame = 1; frame <= 4; ++frame) {
        Frames(1, kFrame);
        // One card appears per frame up to three: 1, 2, 3 and still 3 in the fourth frame, while
        // two achievements wait in the queue.
        EXPECT_EQ(Cards(strip)->childCount(), std::min(frame, 3)) << "frame " << frame;
    }
    // Newest on top.
    EXPECT_EQ(Cards(strip)->GetChild(0)->GetComponentInChildren<engine::ui::Text>()->text, "reached 3");

    // The first card appeared 0.4 s ago; nothing scores before its 3 s.
    Frames(25, kFrame);
    // 29 frames or 2.9 s in, even the first card is short of its 3 s.
    EXPECT_EQ(InBattleAchievementSystem::Score(), 0);
    Frames(4, kFrame);
    // At 33 frames the cards of frames 1, 2 and 3 have all had their 3 s, so three times 10 points
    // are in.
    EXPECT_EQ(InBattleAchievementSystem::Score(), 30);
    EXPECT_EQ(Driver().ReadText("TextAchievementScore"), "30/100");
    // New cards go on top, so the last child is the oldest card; its first face is hidden once it
    // has scored.
    EXPECT_FALSE(Cards(strip)->GetChild(2)->Find("GroupAchievement")->gameObject()->activeSelf());

    // The fourth waits for the oldest card to go, 5 s after it appeared.
    Frames(16, kFrame);
    // At 4.9 s no card has gone yet, so the fourth and fifth achievements are still queued.
    EXPECT_EQ(strip->QueueAchievementData.size(), 2u);
    // These frames lead to 5.3 s, past the 5 s of each of the first three cards, which frees the
    // places for the two that waited.
    Frames(4, kFrame);
    EXPECT_EQ(strip->QueueAchievementData.size(), 0u);
    // The fourth and fifth took the places of the first two; the third is gone too.
    EXPECT_EQ(Cards(strip)->childCount(), 2);
    // Six seconds outlast a card's whole life, so the last two score (30 + 20 = 50) and disappear.
    Frames(60, kFrame);
    EXPECT_EQ(InBattleAchievementSystem::Score(), 50);
    EXPECT_EQ(Cards(strip)->childCount(), 0);
}

TEST_F(HudPeripheryTest, ACardTakesTheStyleOfTheLastScoreItReaches) {
    struct Case {
        int score;
        int style;
        const char* bg;
    };
    // A score takes the highest style that is not above it: 25 gets 20, 60 gets 50, and 30 gets 30
    // exactly. A score of 5 lies below the style of 10 and still gets it, so a small score is
    // never left without a style.
    const Case cases[] = {{25, 20, "Bg_P"}, {60, 50, "Bg_R"}, {5, 10, "Bg_B"}, {30, 30, "Bg_Y"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const InBattleAchievementTipsStyle& style = GroupInBattleAchievementTipsItem::CalculateStyle(c.score);
        EXPECT_EQ(style.Score, c.style);
        EXPECT_EQ(style.BgPath, std::string("UIAssets/UISprites/InBattleAchievement/") + c.bg);
    }
    // Purple names are (110, 5, 224).
    engine::GameObject* card = engine::Object::Instantiate(GroupInBattleAchievementTipsItem::CreateTemplate(root->transform()));
    card->SetActive(true);
    auto* item = card->GetComponent<GroupInBattleAchievementTipsItem>();
    item->Init(std::make_shared<const InBattleAchievementStaticData>(Reached(1, 25)));
    // 25 points fall under the style of 20, the purple one, whose blue part of 224 is about 0.878
    // as a fraction.
    EXPECT_NEAR(item->TextName->color.b, 224 / 255.0f, 1e-6);
    EXPECT_EQ(item->TextScore->text, "+25");
}

TEST_F(HudPeripheryTest, TheChestButtonOpensAFilledChestOnce) {
    InBattleAchievementTipsHandler* strip = Strip({}, {10, 10});
    auto chestSprite = engine::Sprite::Make("Chest10");
    // The sprite is registered before any chest fills, so it can be found by name when the button
    // changes its picture.
    engine::Sprite::Add(chestSprite);
    EXPECT_EQ(strip->CurrentChestIndex, -1);
    ASSERT_TRUE(Driver().Press("BtnChest"));
    // With no chest filled, the press must stop before the system is asked to open one; otherwise
    // this warning would appear.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no chest to open"), 0);

    InBattleAchievementSystem::AddScore(15);
    EXPECT_EQ(strip->CurrentChestIndex, 0);
    // Of the 15 points, 10 fill the first chest and 5 count towards the second, which also needs
    // 10: half a bar.
    EXPECT_EQ(Driver().ReadText("TextAchievementScore"), "5/10");
    EXPECT_FLOAT_EQ(strip->ImgAchievementProgress->value(), 0.5f);
    EXPECT_EQ(strip->ImgChest->sprite, chestSprite);
    ASSERT_TRUE(Driver().Press("BtnChest"));
    // Opened: the chest greys out again and a second press draws nothing.
    EXPECT_EQ(strip->CurrentChestIndex, -1);
    // The count is taken after the real opening, so errors logged by that one do not matter; only
    // the second press must add none.
    const int drawn = logs.Count(engine::LogLevel::Error);
    ASSERT_TRUE(Driver().Press("BtnChest"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), drawn);
    engine::Sprite::ClearLoaded();
}

TEST_F(HudPeripheryTest, ABlessingIconFillsByTheShareOfItsFullLengthLeft) {
    constexpr std::int64_t now = 1767225600000;
    // The clock is pinned, so the time left is exactly the expiry minus now, however long the test
    // takes.
    engine::UtcClock::SetMilliseconds(now);
    BlessingBuffData blessing;
    blessing.Id = 4;
    struct Case {
        const char* name;
        bool monthCard;
        std::optional<std::int64_t> expiry;
        int duration;
        float fill;
    };
    const Case cases[] = {
        {"a month card", true, std::nullopt, 7200, 1.0f},
        {"the whole length left", false, now + 7200 * 1000, 7200, 1.0f},
        {"half left", false, now + 3600 * 1000 + 999, 7200, 0.5f},
        {"run out", false, now, 7200, 0.0f},
        {"never had", false, std::nullopt, 7200, 0.0f},
        {"no full length", false, now + 1000, 0, 0.0f},
    };
    GroupHUDBlessingBuffItem* icon = GroupHUDBlessingBuffItem::Create(root->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticDatas::BlessingBuffDuration = c.duration;
        std::map<int, std::int64_t> times;
        // A blessing never had has no entry at all, while one that ran out has an entry equal to
        // now; both must come out empty.
        if (c.expiry) times[4] = *c.expiry;
        UserData::userActivityData = UserActivityData{.BlessingBuffExpirationTimes = times};
        // Month cards are set after the activity data has been replaced as a whole, so the
        // replacement cannot drop them.
        test_records::SetMonthCards(c.monthCard);
        // One icon serves all the cases, so Init must work out both fills anew and keep nothing
        // from the case before.
        icon->Init(std::make_shared<const BlessingBuffData>(blessing));
        EXPECT_FLOAT_EQ(icon->ImgProgress->fillAmount(), c.fill);
        EXPECT_FLOAT_EQ(icon->ImgProgressLight->fillAmount(), c.fill);
    }
}

TEST_F(HudPeripheryTest, TheBlessingScreenShowsAtMostFivePlacesAndItsCellsAskForBlessings) {
    std::vector<BlessingBuffData> six(6);
    for (int i = 0; i < 6; ++i) six[static_cast<std::size_t>(i)].Id = i + 1;
    BlessingBuffSystem::SetStaticDatas(six);
    UserData::userActivityData = UserActivityData{.BlessingBuffExpirationTimes = std::map<int, std::int64_t>{}};
    auto server = std::make_shared<sdk::nakama::InProcessClient>();
    UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
    // The server refuses every request, so no blessing comes into force and the same cell can ask
    // again on the next press.
    server->Register("blessing_buff", [](const std::string&) { return std::string(R"({"IsSuccess":false})"); });
    auto asked = [&] { return server->CallsOf("blessing_buff"); };
    std::vector<std::string> videos;
    GameDataManager::SupportAD = true;
    GameHelper::ShowRewardVideo = [&](const std::string& placement, VideoType, GameHelper::VideoCallback reward,
                                      GameHelper::VideoCallback end, GameHelper::VideoCallback) {
        videos.push_back(placement);
        if (reward) reward();
        if (end) end();
    };

    BlessingBuffUI* screen = BlessingBuffUI::CreateLayout(root->transform());
    screen->gameObject()->SetActive(true);
    screen->Init();
    // Six blessings meet five places: the sixth is reported once and left out, and the first five
    // are still laid out.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "6 blessings for 5 places"), 1);
    for (int i = 0; i < BlessingBuffUI::ItemPosCount; ++i) EXPECT_EQ(screen->ItemPosList[static_cast<std::size_t>(i)]->childCount(), 1);
    EXPECT_EQ(screen->GroupBuffDescs->childCount(), 5);
    ASSERT_TRUE(GuideManager::Instance().GuideObjectDic[GuideObject::FirstBlessItem]);

    // Outside the tutorial a cell asks after a rewarded video; in it, at once.
    auto* second = screen->ItemPosList[1]->GetChild(0)->GetComponent<GroupBlessingBuffItem>();
    ASSERT_TRUE(Press(second));
    EXPECT_EQ(videos, std::vector<std::string>{Texts::VideoBlessingBuff});
    ASSERT_EQ(asked().size(), 1u);
    // The inner payload is JSON text within JSON, hence the escaped quotes; the second place shows
    // the blessing with id 2.
    EXPECT_EQ(asked()[0].Payload, R"({"handlerName":"OnGetBlessingBuff","payload":"{\"id\":2}"})");
    GuideManager::Instance().IsGuiding = true;
    ASSERT_TRUE(Press(second));
    // During the tutorial the request goes out without a video: the requests rise to 2 while the
    // videos stay at 1.
    EXPECT_EQ(videos.size(), 1u);
    EXPECT_EQ(asked().size(), 2u);
    // The tutorial flag is cleared first, so the silence of the next press is due to the month
    // card alone.
    GuideManager::Instance().IsGuiding = false;
    // With a month card every blessing is in force: nothing to ask.
    test_records::SetMonthCards(true);
    ASSERT_TRUE(Press(second));
    EXPECT_EQ(asked().size(), 2u);
    // The callback holds a reference to the local list of videos, so it must not stay installed
    // after the test returns.
    GameHelper::ShowRewardVideo = nullptr;
}

}  // namespace
