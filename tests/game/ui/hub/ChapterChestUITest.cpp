// The chapter chests: which chests are earned, the strip around the next chest with its texts, scale,
// inset and caption, and a claim against a held server (granted, refused, or a chapter without chests).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/map/ChapterChestItem.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "tests/game/ui/hub/MapScreensFixture.h"

namespace menutest {
namespace {

// Fixture that opens the chest screen by its event and reads it back from the live layout.
// Progress has to run before Open, because the screen is checked against the record as it stood
// when it opened. A claim stays pending in held until Release gives it a reply, and a frame runs
// after that before the screen is read again.
class ChapterChests : public MapScreens {
protected:
    // Open and Screen use menu without a check, so the menu is placed before a test body starts.
    ChapterChests() { Place(); }
    ChapterChestUI* Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenChapterChestUI);
        return menu->ChapterChestUI();
    }
    engine::ui::UiDriver Screen() const { return engine::ui::UiDriver(menu->ChapterChestUI()->gameObject()); }
    // The strip's items after the template: (left text, chapter text, scale).
    struct Item {
        std::string des, chapter;
        float scale;
        // The scale is compared exactly, which holds because the scales expected here, 1 and 4,
        // have exact float values.
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> Strip() const {
        std::vector<Item> items;
        engine::Transform* strip = Screen().Find("ContentChapterChest")->transform();
        // Child 0 is the template, so entry 0 of the result is child 1, and a strip with nothing
        // but its template reads as empty.
        for (int i = 1; i < strip->childCount(); ++i) {
            const auto* item = strip->GetChild(i)->gameObject()->GetComponent<ChapterChestItem>();
            items.push_back({item->TextLeftDes->text, item->TextLeftChapter->text, item->transform()->localScale().x});
        }
        return items;
    }
    int Inset() const { return Screen().Get<engine::ui::HorizontalLayoutGroup>("ContentChapterChest")->padding.left; }
    bool Claimable() const { return Screen().Get<engine::ui::Button>("BtnGet")->interactable; }
    // Payload is a JSON array carried as a string, so its quotes keep their backslashes inside the
    // raw literal. Reply(true, 1, 1) carries one Coin reward of count 1 and names chest 1 as the
    // next; a refusal carries an empty array but still has its ShopData.
    static std::string Reply(bool ok, int nextChest, int coins) {
        const std::string rewards = ok ? R"([{\"Type\":\"Coin\",\"Count\":)" + std::to_string(coins) + "}]" : "[]";
        return std::string(R"({"IsSuccess":)") + (ok ? "true" : "false") + R"(,"Payload":")" + rewards +
               R"(","ShopData":{"GetChestBosIndex":)" + std::to_string(nextChest) + "}}";
    }
};

TEST_F(ChapterChests, SurvivalChestsNeedMoreThanTheirTimeAndPassingEarnsAllThree) {
    struct Case {
        const char* what;
        int passed, open, best, earned;
    };
    // A best time counts for the open chapter, and each passed chapter adds three. Chapter 1 has
    // its survival chests at 300 and 600 seconds and chapter 2 at 120 and 300, so 301 in chapter 2
    // gives 3 + 2 and 100 gives just the 3. With all three chapters passed the sum stops at 9,
    // whatever the best time.
    const Case cases[] = {
        {"exactly the threshold", -1, 0, 300, 0},
        {"a second over it", -1, 0, 301, 1},
        {"over both", -1, 0, 601, 2},
        {"chapter 1 passed, over both of chapter 2", 0, 1, 301, 3 * 1 + 2},
        {"chapter 1 passed, below chapter 2", 0, 1, 100, 3},
        {"every chapter passed", 2, 2, 9999, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress(c.passed, c.open, c.best, 0);
        EXPECT_EQ(ChapterChestUI::EarnedChestCount(), c.earned);
        // The same screen is opened again for each case, so this also proves that opening takes a
        // fresh count from the record.
        EXPECT_EQ(Open()->TotleCount, c.earned);
    }
}

TEST_F(ChapterChests, SurvivalTimesReadInSecondsMinutesOrBoth) {
    // A part that is zero is left out: 60 has no seconds part and 45 no minutes part, while 90
    // splits into 1 minute and 30 seconds.
    const std::pair<int, const char*> cases[] = {{45, "45秒"}, {60, "1分钟"}, {90, "1分钟30秒"}, {600, "10分钟"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ChapterChestItem::TimeText(seconds), text) << seconds;
}

TEST_F(ChapterChests, TheStripShowsTheNextChestsChaptersEnlargedAtItsPlace) {
    // 301 seconds earns one chest and the next to claim is chest 0, so the button must be live.
    Progress(-1, 0, 301, 0);
    Open();
    EXPECT_EQ(Strip(), (std::vector<Item>{{"5分钟", "章节1", 4}, {"10分钟", "章节1", 1}, {"通关", "章节1", 1},
                                          {"2分钟", "章节2", 1}, {"5分钟", "章节2", 1}, {"通关", "章节2", 1}}));
    // The inset follows the place of the enlarged chest: 453 for the first in the strip, -453 for
    // the third, checked further down.
    EXPECT_EQ(Inset(), 453);
    EXPECT_EQ(Screen().ReadText("TextDes"), "生存超过5分钟");
    EXPECT_TRUE(Claimable());

    // Chest 5 is chapter 2's pass chest: the strip holds chapters 2 and 3, the chest third in it.
    Progress(1, 2, 0, 5);
    Open();
    // Chests count from 0, three to a chapter: 5 / 3 = 1 is the second chapter and 5 % 3 = 2 its
    // third chest, so the enlarged item is strip[2].
    const std::vector<Item> strip = Strip();
    ASSERT_EQ(strip.size(), 6u);
    EXPECT_EQ(strip[0], (Item{"2分钟", "章节2", 1}));
    EXPECT_EQ(strip[2], (Item{"通关", "章节2", 4}));
    EXPECT_EQ(strip[3], (Item{"1分钟", "章节3", 1}));
    EXPECT_EQ(Inset(), -453);
    EXPECT_EQ(Screen().ReadText("TextDes"), "通关章节2");
}

TEST_F(ChapterChests, AClaimSendsTheNextChestAndAGrantMovesTheStripOn) {
    // 601 seconds is over both survival times, so two chests can be claimed in a row before the
    // pass chest stops the player.
    Progress(-1, 0, 601, 0);
    Open();
    ASSERT_TRUE(Screen().Press("BtnGet"));
    ASSERT_EQ(held->Count("purchase"), 1);
    const auto sent = nlohmann::json::parse(server->payloads.back());
    EXPECT_EQ(sent["productName"], "ChapterChestReward");
    // The chest index travels as a string, not as a number.
    EXPECT_EQ(sent["payload"], "0");
    EXPECT_TRUE(menu->LoadingMask->activeSelf());
    // The press runs first, then the count is read. The check passes if the button ignores the
    // press or if the press sends nothing more; a second pending purchase fails it.
    EXPECT_FALSE(Screen().Press("BtnGet") && held->Count("purchase") > 1) << "one claim at a time";

    // The reply names chest 1 as the next, and the strip, caption and button must all follow that
    // index.
    held->Release(Reply(true, 1, 1));
    Frames(1);
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
    EXPECT_EQ(menu->ObtainUI()->gameObject()->activeSelf(), true);
    EXPECT_EQ(Strip()[1].scale, 4) << "the next chest is enlarged";
    EXPECT_EQ(Screen().ReadText("TextDes"), "生存超过10分钟");
    EXPECT_TRUE(Claimable());

    // The second survival chest is the last earned: after it the pass chest waits, greyed.
    ASSERT_TRUE(Screen().Press("BtnGet"));
    held->Release(Reply(true, 2, 2));
    Frames(1);
    EXPECT_EQ(Screen().ReadText("TextDes"), "通关章节1");
    // A chest can be claimed while its index is below the earned count. Indexes 0 and 1 passed
    // against 2 earned; index 2 does not.
    EXPECT_FALSE(Claimable());
    EXPECT_EQ(Screen().Get<engine::ui::Image>("BtnGet")->material, menu->UIGrayMat);
}

TEST_F(ChapterChests, ARefusedOrLostClaimOnlyHidesTheIndicatorAndMayBeTriedAgain) {
    Progress(-1, 0, 601, 0);
    Open();
    // Refused by the server, then lost with the server gone: each time only the indicator goes.
    for (const bool serverDown : {false, true}) {
        SCOPED_TRACE(serverDown ? "server down" : "refused");
        // The screen is not opened again between rounds, so this press also proves that the
        // refusal before it left the button working.
        ASSERT_TRUE(Screen().Press("BtnGet"));
        // The count covers pending requests, not past ones: it is 1 again in the second round,
        // although the first claim was already released.
        ASSERT_EQ(held->Count("purchase"), 1);
        held->Release(Reply(false, 0, 0), serverDown);
        Frames(1);
        EXPECT_FALSE(menu->LoadingMask->activeSelf());
        EXPECT_FALSE(menu->ObtainUI()->gameObject()->activeSelf());
        EXPECT_EQ(Strip()[0].scale, 4);
        EXPECT_TRUE(Claimable()) << "the player may try again";
    }
    // The retry is granted and moves on.
    ASSERT_TRUE(Screen().Press("BtnGet"));
    ASSERT_EQ(held->Count("purchase"), 1);
    held->Release(Reply(true, 1, 1));
    Frames(1);
    EXPECT_EQ(Strip()[1].scale, 4);
}

TEST_F(ChapterChests, AChapterWithoutThreeRewardsShowsNoChestAndClaimsNothing) {
    // This chapter has two survival times and no third entry. The best time of 9999 is far over
    // both, so the empty strip comes from the chapter data and not from a lack of progress.
    Chapters({{300, 600}});
    Progress(-1, 0, 9999, 0);
    Open();
    EXPECT_TRUE(Strip().empty());
    EXPECT_EQ(Screen().Find("ContentReward")->transform()->childCount(), 1) << "no reward cell";
    EXPECT_FALSE(Claimable());
    // The result of the press is ignored, since what matters is that no purchase leaves.
    Screen().Press("BtnGet");
    EXPECT_EQ(held->Count("purchase"), 0);
}

}  // namespace
}  // namespace menutest
