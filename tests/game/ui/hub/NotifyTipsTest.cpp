// The login tips banner on the main hub: the welcome text, the scroll from startX - 100 to -textWidth -
// startX at its speed, the pause between tips, a paused game and tips that do not parse.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Time.h"
#include "engine/ui/LayoutUtility.h"
#include "game/meta/NotifyTipsSystem.h"
#include "game/meta/progress/ProgressTables.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {
namespace {

// Queues tips as JSON text in NotifyTipsSystem, steps time in frames of 0.1 s and reads the
// banner's own fields to see what it drew. The fixture registers one ranking, places the UI root
// and keeps a pointer to the first NotifyTipsHandler under MainUI. Tests add their tips first and
// then advance time, mostly through UntilShowing.
std::string Tip(const std::string& name, const std::string& ranking) {
    return R"({"UserName":")" + name + R"(","RankingId":")" + ranking + R"("})";
}

class Tips : public MenuTest {
protected:
    Tips() {
        auto chapter = std::make_shared<RankingTypeInfo>();
        chapter->RankingId = "chapter";
        chapter->TopOneTitle = "章节第一";
        // Tip passes this key as RankingId, so the banner prints the title in its brackets; an id
        // without a row, such as "unknown", leaves them empty.
        RankingSystem::RankingTypeDicById["chapter"] = chapter;
        Place();
        std::vector<NotifyTipsHandler*> found;
        menu->MainUI()->gameObject()->GetComponentsInChildren<NotifyTipsHandler>(found, true);
        banner = found.empty() ? nullptr : found.front();
    }
    float LabelX() const { return banner->textRect->anchoredPosition().x; }
    // Steps of 0.1 s until the banner shows (or `limit` steps); the steps taken.
    int UntilShowing(bool showing, int limit = 400) {
        int steps = 0;
        // Running out of steps (400 are 40 s) is no failure here, so a caller has to check the
        // banner itself.
        while (banner->isShowing != showing && steps < limit) {
            Frames(1, 0.1f);
            ++steps;
        }
        return steps;
    }
    NotifyTipsHandler* banner = nullptr;
};

TEST_F(Tips, ATipScrollsItsWelcomeFromRightToLeftAndIsThenDropped) {
    ASSERT_NE(banner, nullptr);
    NotifyTipsSystem::AddTips(Tip("小明", "unknown"));
    UntilShowing(true);
    ASSERT_TRUE(banner->isShowing);
    EXPECT_EQ(banner->TextTips->text, "欢迎 [] 小明 进入游戏！");
    EXPECT_TRUE(banner->ImgBg->activeSelf());
    EXPECT_EQ(banner->playedClip, "NotifyTipsHandler");
    EXPECT_FLOAT_EQ(banner->textWidth, engine::ui::LayoutUtility::GetPreferredWidth(*banner->TextTips));
    EXPECT_FLOAT_EQ(banner->startX, banner->RTMask->rect().width / 2);
    EXPECT_FLOAT_EQ(LabelX(), banner->startX);

    Frames(1, 0.1f);
    // The jump of 100 comes with the first frame after showing, together with 150 * 0.1 = 15 of
    // scroll: a startX of 400 gives 285.
    EXPECT_FLOAT_EQ(LabelX(), banner->startX - 100 - 15) << "150 a second from startX - 100";
    const float target = -banner->textWidth - banner->startX;
    while (LabelX() > target + 100) Frames(1, 0.1f);
    // The label is now within 100 of the target; one more frame lets the banner switch to its
    // depart clip.
    Frames(1, 0.1f);
    EXPECT_TRUE(banner->isPlayingExit);
    EXPECT_EQ(banner->playedClip, "NotifyTipsHandler_Depart");
    while (LabelX() > target) Frames(1, 0.1f);
    // Steps of 15 rarely land on the target, so equality means the last step is clamped to it.
    EXPECT_FLOAT_EQ(LabelX(), target);
    Frames(4, 0.1f);
    EXPECT_TRUE(banner->isShowing) << "half a second at the end";
    Frames(4, 0.1f);
    EXPECT_FALSE(banner->isShowing);
    EXPECT_FALSE(banner->ImgBg->activeSelf());
    EXPECT_TRUE(NotifyTipsSystem::tipsList.empty());
}

TEST_F(Tips, TipsComeInTurnAPauseApartAndAPausedGameStartsNone) {
    NotifyTipsSystem::AddTips(Tip("甲", "chapter"));
    NotifyTipsSystem::AddTips(Tip("乙", "chapter"));
    UntilShowing(true);
    EXPECT_EQ(banner->TextTips->text, "欢迎 [章节第一] 甲 进入游戏！");
    // Paused mid-scroll: this tip still ends, the next does not start.
    engine::Time::SetTimeScale(0);
    UntilShowing(false);
    EXPECT_FALSE(banner->isShowing);
    // These 5 s outlast the cool-down, so only the pause can be holding the second tip back.
    Frames(50, 0.1f);
    EXPECT_FALSE(banner->isShowing);
    ASSERT_EQ(NotifyTipsSystem::tipsList.size(), 1u);
    engine::Time::SetTimeScale(1);
    // Counted from the resume: the paused frames did not use up the cool-down.
    const int pause = UntilShowing(true);
    EXPECT_GE(pause, 10) << "at least the second of cool-down";
    EXPECT_EQ(banner->TextTips->text, "欢迎 [章节第一] 乙 进入游戏！");
}

TEST_F(Tips, ABrokenTipIsDroppedAndANameCannotBringMarkup) {
    NotifyTipsSystem::AddTips("not a tip");
    NotifyTipsSystem::AddTips(Tip("<color=#FF0000>Red</color>", "chapter"));
    UntilShowing(true);
    ASSERT_TRUE(banner->isShowing);
    // The one left is the tip on screen, which stays queued until its scroll ends.
    EXPECT_EQ(NotifyTipsSystem::tipsList.size(), 1u) << "the broken one is gone";
    EXPECT_EQ(banner->TextTips->text.find("<color=#FF0000>"), std::string::npos);
    EXPECT_NE(banner->TextTips->text.find("Red"), std::string::npos);
}

TEST_F(Tips, ABattleHoldsTheQueue) {
    menu->state = GameState::Playing;
    NotifyTipsSystem::AddTips(Tip("小明", "chapter"));
    // Four seconds, with a valid tip waiting.
    Frames(40, 0.1f);
    EXPECT_FALSE(banner->isShowing);
    menu->state = GameState::Ready;
    UntilShowing(true);
    EXPECT_TRUE(banner->isShowing);
}

}  // namespace
}  // namespace menutest
