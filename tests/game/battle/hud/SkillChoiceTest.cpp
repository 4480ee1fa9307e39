// The skill choice panel driven by pressing its cells and buttons, on real time while the game stands.

#include "HudFixture.h"

#include <cmath>
#include <functional>
#include <string>

#include "../flow/RewardsFixture.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "game/battle/hud/GroupSelectSkillItem.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/data/StaticDatas.h"
#include "game/startup/GameLoader.h"
#include "tests/fixtures/records/ActivityRecords.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/MapCategory.h"

namespace hudtest {
namespace {

// Builds the choice panel on top of the HUD and keeps the offers predictable: Start fixes what the
// hero holds and what may be drawn, and the random seed is the same for each test. Since the panel
// stops game time, its waits are stepped with RealSeconds, while LevelUp plays the one frame that
// opens it.
class SkillChoiceTest : public HudTest {
protected:
    SkillChoiceUI* choice = nullptr;
    engine::Ref<engine::GameObject> loader;
    int videosAsked = 0;
    // The reward callback of the latest video. Calling it stands for a watched video, and as
    // calling does not clear it, a test can also send the same reward twice.
    GameHelper::VideoCallback videoReward;

    void SetUp() override {
        HudTest::SetUp();
        loader = engine::Ref<engine::GameObject>(engine::GameObject::Create("GameLoader"));
        loader->AddComponent<GameLoader>();
        choice = SkillChoiceUI::CreateLayout(screensRoot->transform());
        menu->SkillChoiceUI = engine::Ref<SkillChoiceUI>(choice);
        // The cells show their stars as sprites looked up by path. Registering them here lets
        // tests tell a lit star from a dark one by its sprite's path.
        for (const char* path : {Texts::SkillItemStarYellowPath, Texts::SkillItemStarPurplePath, Texts::SkillItemStarDarkPath}) {
            engine::Sprite::Add(engine::Sprite::Make(path));
        }
        // The video ends at once and its reward is held back. Unless a test calls videoReward, the
        // panel sees a video that was not watched to the end.
        GameHelper::ShowRewardVideo = [this](const std::string&, VideoType, GameHelper::VideoCallback reward,
                                             GameHelper::VideoCallback end, GameHelper::VideoCallback) {
            ++videosAsked;
            videoReward = std::move(reward);
            if (end) end();
        };
        flowtest::AddRewardTable();
        // A fixed seed makes every run draw the same offers.
        engine::Random::InitState(3);
    }

    void TearDown() override {
        // The automatic battle flag is static and would otherwise carry over into later tests.
        GameWorld::IsAutoBattle = false;
        if (loader) engine::Object::Destroy(loader.Get());
        HudTest::TearDown();
    }

    // A battle whose hero holds only what the case gives it; the next draws offer these ids.
    void Start(MapCategory category, std::vector<std::pair<int, int>> owned, std::vector<int> unlocked) {
        // A failed ASSERT returns from Start only; the test that called it goes on.
        ASSERT_TRUE(Play(SampleMap(), category));
        Frames(1);
        CloseStartChoices();
        Agent* hero = GameWorld::CurrentPlayer.Get();
        // The hero's own starting weapons are removed first, so that they neither fill slots nor
        // appear among the offers.
        hero->UnequipWeapons();
        for (const auto& [id, level] : owned) {
            // Each call adds one level, so a pair {203, 3} equips 203 three times and ends at
            // level 3. Weapons and equipment go through the same call.
            for (int i = 0; i < level; ++i) hero->EquipWeapon(id, true);
        }
        // Limits the draw to the ids of the case. The map's exclusions are cleared as well, or one
        // of them could be missing from the offers.
        world->UnlockedEquipIds = std::move(unlocked);
        world->BigMapInfo->ExcludeSkillIds.clear();
    }
    // Trial maps open their start choices at once; they are chosen away first.
    void CloseStartChoices() {
        // With remaining choices left, the panel would open again after closing, so the count goes
        // to zero before the panel is hidden.
        world->RemainShowSkillTimes = 0;
        if (choice->gameObject()->activeSelf()) choice->gameObject()->SetActive(false);
        // Hiding the object directly skips the closing animation, which is what normally lifts the
        // pause, so the game is resumed by hand.
        GameLauncher::GameResume();
    }
    void LevelUp() {
        // The flag is only a request; the panel opens when the battle handles it during the next
        // frame.
        world->NeedToLevelUp = true;
        Frames(1);
    }
    // Frames of a tenth of a second: the engine holds a single frame to a third of one.
    void RealSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 10)), 0.1f); }
    bool Open() const { return choice->gameObject()->activeSelf(); }
    // A weapon the hero does not hold counts as level 0, which lets tests compare before and after
    // the first grant.
    int LevelOf(int id) const {
        const std::shared_ptr<EquipInfo> held = GameWorld::CurrentPlayer->GetSlotInfo(id);
        return held ? held->level : 0;
    }
    GroupSelectSkillItem* Cell(int i) const { return choice->items[static_cast<std::size_t>(i)].Get(); }
    int OfferedId(int i) const { return Cell(i)->cacheRewardInfo.Id; }
    // Builds the full path, for example SkillChoiceUI/GroupSelectSkillItem1/BtnItem, because the
    // cells share the names of their children.
    std::string CellPath(int i, const char* child) const {
        return "SkillChoiceUI/GroupSelectSkillItem" + std::to_string(i) + "/" + child;
    }
    bool PressCell(int i) const { return Driver().Press(CellPath(i, "BtnItem")); }
    // Opens, waits out the input block and chooses cell i; the panel then closes over a second.
    void ChooseAfterBlock(int i) {
        RealSeconds(SkillChoiceUI::BlockSeconds + 0.1f);
        ASSERT_TRUE(PressCell(i));
        // Closing takes two spans of CloseSeconds; the extra tenth makes sure the last frame falls
        // behind the end.
        RealSeconds(2 * SkillChoiceUI::CloseSeconds + 0.1f);
    }
};

// Follows one opening from start to end: pause, blocked input, a single grant, the closing
// animation and the return of game time.
TEST_F(SkillChoiceTest, ALevelUpPausesBlocksThenGrantsOnceAndResumesAfterTheCloseAnimation) {
    Start(MapCategory::Main, {{202, 1}}, {202});
    // Leaves no slot for equipment, so the held weapon 202 is the only possible offer and the
    // second cell stays hidden.
    StaticDatas::MaxSlotEquipCount = 0;
    LevelUp();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(GameLauncher::IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("GroupBlock"));
    ASSERT_EQ(OfferedId(0), 202);
    EXPECT_FALSE(Shown("GroupSelectSkillItem1"));

    // Input is blocked for the first half second.
    RealSeconds(0.2f);
    // The result of the press is not checked, since what counts is that the weapon's level stays
    // at 1.
    PressCell(0);
    EXPECT_EQ(LevelOf(202), 1);
    // Together with the 0.2 seconds above this makes 0.6, just past the block.
    RealSeconds(0.4f);
    EXPECT_FALSE(Shown("GroupBlock"));

    ASSERT_TRUE(PressCell(0));
    EXPECT_EQ(LevelOf(202), 2);
    // A second press, on this or another cell, and the automatic choice grant nothing more.
    PressCell(0);
    // Calls the handler itself, without the Driver. The grant must therefore be held back by the
    // panel's own state and not merely by the block lying over the buttons.
    Cell(0)->OnClickBtnItem();
    EXPECT_EQ(LevelOf(202), 2);
    EXPECT_TRUE(Shown("GroupBlock"));

    // After the first span the panel is still open and playing its close state, with the game
    // paused. Game time returns only after the second span, together with the hiding of the panel.
    RealSeconds(SkillChoiceUI::CloseSeconds + 0.05f);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(choice->anim->GetCurrentAnimatorStateInfo(0).IsName(SkillChoiceUI::CloseState));
    EXPECT_TRUE(GameLauncher::IsPaused());
    RealSeconds(SkillChoiceUI::CloseSeconds);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(GameLauncher::IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(LevelOf(202), 2);
}

// Cells are prepared before they are needed, so a drawn offer must overwrite all that an earlier
// one left in the cell, and cells kept without an offer must stay hidden.
TEST_F(SkillChoiceTest, RoomKeptAheadShowsOnlyTheDrawnOffersAndTheirOwnTexts) {
    Start(MapCategory::Main, {{202, 1}}, {202});
    StaticDatas::MaxSlotEquipCount = 0;
    // Room for three offers, kept again over a cell that showed a longer text before.
    SurvivalRewardInfo coins;
    coins.Type = SurvivalRewardType::Coin;
    coins.Count = 123456789;
    // Fills the first cell with a coin offer and a nine-digit count, whose text is longer than the
    // weapon name that replaces it.
    Cell(0)->Init(choice, coins, SkillGroup::Player);
    choice->KeepRoom();
    LevelUp();
    ASSERT_TRUE(Open());
    EXPECT_EQ(OfferedId(0), 202);
    EXPECT_EQ(Cell(0)->cacheRewardInfo.Type, SurvivalRewardType::Weapon);
    EXPECT_EQ(Read(CellPath(0, "TextName").c_str()), "w202");
    EXPECT_FALSE(Shown("GroupSelectSkillItem1"));
    EXPECT_FALSE(Shown("GroupSelectSkillItem2"));
    EXPECT_EQ(Cell(0)->iconPath, "UIAssets/UISprites/SkillIcons/202");
}

// On the three trial categories a new weapon comes at level 3, on a main map at level 1. The lit
// stars on the cell have to announce the same level that choosing it then gives.
TEST_F(SkillChoiceTest, TrialMapsGrantANewWeaponThreeTimesWithThreeLitStars) {
    const std::string yellow = Texts::SkillItemStarYellowPath;
    for (MapCategory category : {MapCategory::WeaponTrial, MapCategory::BossParty, MapCategory::WorldBoss, MapCategory::Main}) {
        SCOPED_TRACE(static_cast<int>(category));
        const bool trial = category != MapCategory::Main;
        Start(category, {}, {203});
        StaticDatas::MaxSlotEquipCount = 0;
        LevelUp();
        ASSERT_TRUE(Open());
        ASSERT_EQ(OfferedId(0), 203);
        EXPECT_TRUE(Shown(CellPath(0, "GroupNew").c_str()));
        int lit = 0;
        // Adds one for each star showing the yellow sprite; a star without a sprite counts as
        // unlit.
        for (const auto& star : Cell(0)->imgStars) lit += star->sprite && star->sprite->path == yellow;
        EXPECT_EQ(lit, trial ? 3 : 1);
        ChooseAfterBlock(0);
        EXPECT_EQ(LevelOf(203), trial ? 3 : 1);
        // Leaves the battle, so the next category starts with a fresh world and hero.
        menu->DoBackToMain();
        Frames(1);
    }
}

// One rewarded video takes the weapon from level 0 to 2 and is counted once. The opening accepts a
// single reward, so the same callback arriving again changes neither the level nor the count.
TEST_F(SkillChoiceTest, TheDoubleButtonGrantsTwiceForOneVideo) {
    Start(MapCategory::Main, {}, {202});
    StaticDatas::MaxSlotEquipCount = 0;
    LevelUp();
    RealSeconds(0.6f);
    ASSERT_TRUE(Shown(CellPath(0, "BtnDoubleRewardAD").c_str()));
    ASSERT_TRUE(Driver().Press(CellPath(0, "BtnDoubleRewardAD")));
    // The bridge has already reported the end of the video here, so the end alone must not grant
    // anything.
    EXPECT_EQ(LevelOf(202), 0) << "nothing before the video rewards";
    ASSERT_TRUE(videoReward);
    videoReward();
    EXPECT_EQ(LevelOf(202), 2);
    EXPECT_EQ(world->ADRefreshRewardTimes, 1);
    // A late second reward for the same opening grants nothing.
    videoReward();
    EXPECT_EQ(LevelOf(202), 2);
    EXPECT_EQ(world->ADRefreshRewardTimes, 1);
    RealSeconds(1.1f);
    EXPECT_FALSE(Open());
}

// Two remaining times mean three openings, the first one and two repeats. The callback runs once,
// after the last, with the id chosen there; the earlier choices are not passed on.
TEST_F(SkillChoiceTest, StartChoicesReopenUntilNoneRemainThenCallBackOnce) {
    Start(MapCategory::Main, {}, {202, 203, 401});
    std::vector<int> chosen;
    world->RemainShowSkillTimes = 2;
    GameEventManager::TriggerEvent(GameEvents::ShowBattleRewardOnStart, SkillGroup::Player, std::vector<int>{},
                                   std::function<void(int)>([&](int id) { chosen.push_back(id); }));
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(Open());
        // Read before choosing, because the cell may hold another offer once the panel has opened
        // again.
        const int offered = OfferedId(0);
        ChooseAfterBlock(0);
        EXPECT_EQ(chosen.empty(), opening < 2);
        if (opening == 2) {
            EXPECT_EQ(chosen, std::vector<int>{offered});
        }
    }
    EXPECT_FALSE(Open());
    EXPECT_EQ(world->RemainShowSkillTimes, 0);
}

// With one weapon slot, taken by 203, and nothing unlocked there is no skill to draw, so the panel
// offers props and a switch. Once that is on, level-ups grant a prop without opening the panel.
TEST_F(SkillChoiceTest, WithNothingToOfferThePanelShowsThePropSwitchAndTheSwitchGrantsPropsInstead) {
    Start(MapCategory::Main, {{203, 3}}, {});
    StaticDatas::MaxSlotWeaponCount = 1;
    LevelUp();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Cell(0)->cacheRewardInfo.Type, SurvivalRewardType::Prop);
    EXPECT_TRUE(Shown("ToggleAUTO"));
    EXPECT_FALSE(Shown("BtnRefresh"));
    EXPECT_FALSE(Shown("BtnRefreshAD"));
    EXPECT_FALSE(Shown("SkillChoiceUI/TextDesc"));
    RealSeconds(0.6f);
    ASSERT_TRUE(Driver().SetToggle("ToggleAUTO", true));
    EXPECT_TRUE(world->IsOpenAUTOLevelUpProp);
    // The panel that is already open still wants its choice; the switch takes effect from the next
    // level-up.
    ChooseAfterBlock(0);

    std::vector<int> props;
    // Replaced only after that choice, so the list holds just the props granted automatically.
    GameWorld::DoGameReward = [&](const SurvivalRewardInfo& reward, SkillGroup) {
        EXPECT_EQ(reward.Type, SurvivalRewardType::Prop);
        EXPECT_EQ(reward.Count, 1);
        props.push_back(reward.Id);
    };
    Agent* hero = GameWorld::CurrentPlayer.Get();
    // The prop depends on the hero's health: one point below the maximum gives 808, the healing
    // one, and full health gives 1010.
    hero->Health = hero->MaxHealth() - 1;
    LevelUp();
    hero->Health = hero->MaxHealth();
    LevelUp();
    EXPECT_FALSE(Open());
    EXPECT_EQ(props, (std::vector<int>{808, 1010}));
}

// The two free redraws are used up one by one. When the second is spent the free button goes, and
// the video button does not take its place while this panel stays open.
TEST_F(SkillChoiceTest, FreeRedrawsHideTheirButtonAndKeepTheVideoButtonHiddenThatOpening) {
    Start(MapCategory::Main, {}, {202, 203, 204, 401, 402, 403});
    world->TalentProperty.RefreshBattleRewardTimes = 2;
    LevelUp();
    RealSeconds(0.6f);
    EXPECT_TRUE(Shown("BtnRefresh"));
    EXPECT_FALSE(Shown("BtnRefreshAD"));
    EXPECT_TRUE(Shown("SkillChoiceUI/TextDesc"));
    ASSERT_TRUE(Driver().Press("BtnRefresh"));
    EXPECT_TRUE(Shown("BtnRefresh"));
    ASSERT_TRUE(Driver().Press("BtnRefresh"));
    EXPECT_FALSE(Shown("BtnRefresh"));
    EXPECT_FALSE(Shown("BtnRefreshAD"));
    EXPECT_EQ(world->RefreshRewardTimes, 2);
    // A redraw replaces the offers without reducing them: the third cell is still filled.
    EXPECT_TRUE(Shown("GroupSelectSkillItem2"));
}

// Redraws and double grants draw on one allowance, which belongs to the battle and not to the
// opening. It goes from 3 to 2 with the redraw and to 1 with the double grant, and the next panel
// starts from that 1.
TEST_F(SkillChoiceTest, VideosAreCountedPerBattleAcrossRedrawsAndDoubleGrants) {
    StaticDatas::AdSkillMaxTimes = {1, 3, 5};
    // With the month card the second entry of the table applies, so the allowance is 3.
    test_records::SetMonthCards(true);
    Start(MapCategory::Main, {}, {202, 203, 204, 401, 402, 403});
    LevelUp();
    RealSeconds(0.6f);
    EXPECT_EQ(Read("TextADCount"), "剩余广告次数3/3");
    ASSERT_TRUE(Driver().Press("BtnRefreshAD"));
    videoReward();
    EXPECT_EQ(Read("TextADCount"), "剩余广告次数2/3");
    ASSERT_TRUE(Driver().Press(CellPath(0, "BtnDoubleRewardAD")));
    videoReward();
    RealSeconds(1.1f);
    ASSERT_FALSE(Open());
    EXPECT_EQ(videosAsked, 2);

    LevelUp();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Read("TextADCount"), "剩余广告次数1/3");
    EXPECT_TRUE(Shown("BtnRefreshAD"));
}

// The automatic choice comes between 1.4 and 1.6 seconds of real time after the opening. A panel
// closed before that must take its pending choice with it.
TEST_F(SkillChoiceTest, AutomaticBattleChoosesTheFirstCellAfterItsWaitUnlessThePanelClosedFirst) {
    GameWorld::IsAutoBattle = true;
    Start(MapCategory::Main, {{202, 1}}, {202});
    StaticDatas::MaxSlotEquipCount = 0;
    LevelUp();
    RealSeconds(1.4f);
    EXPECT_EQ(LevelOf(202), 1);
    RealSeconds(0.2f);
    EXPECT_EQ(LevelOf(202), 2);
    RealSeconds(1.1f);
    ASSERT_FALSE(Open());

    LevelUp();
    ASSERT_TRUE(Open());
    // Closes the second panel by hand while its choice is still waiting, and resumes the game as
    // the closing animation would have done.
    choice->gameObject()->SetActive(false);
    GameLauncher::GameResume();
    // Two seconds are longer than the wait, so a choice still pending would have raised the level
    // by now.
    RealSeconds(2.0f);
    EXPECT_EQ(LevelOf(202), 2);
}

// The defense event waits for its callback, so it is called even when there is nothing to choose:
// once, with id 0, and with neither a panel nor a pause left behind.
TEST_F(SkillChoiceTest, AnEmptyDefenseOfferClosesAndCallsBackWithNothingChosen) {
    Start(MapCategory::Defense, {}, {});
    std::vector<int> chosen;
    GameEventManager::TriggerEvent(GameEvents::WaveRewardSkills, SkillGroup::Tower, std::vector<int>{},
                                   std::function<void(int)>([&](int id) { chosen.push_back(id); }));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(GameLauncher::IsPaused());
    EXPECT_EQ(chosen, std::vector<int>{0});
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

// Puts one offer of each kind into the same cell in turn. Because the cell is reused, each row
// also checks that the background, badge and texts of the row before are gone.
TEST_F(SkillChoiceTest, EachKindOfOfferShowsItsBackgroundTextsAndBadge) {
    auto& defense = GameDataManager::DefenseSkillsDict.emplace();
    // Two defense skills that differ in their group, since the group decides the background: Super
    // gets the super one, Tower the weapon one.
    for (auto [id, group] : {std::pair{501, SkillGroup::Super}, std::pair{502, SkillGroup::Tower}}) {
        auto skill = std::make_shared<EquipInfo>();
        skill->ID = id;
        skill->Group = group;
        skill->name = "k" + std::to_string(id);
        defense[id] = skill;
    }
    // The hero holds 202 at level 2, so that offer carries no badge, while 401 is not held and
    // counts as new.
    Start(MapCategory::Main, {{202, 2}}, {202});
    LevelUp();
    ASSERT_TRUE(Open());
    const auto offer = [](SurvivalRewardType type, int id, int count) {
        SurvivalRewardInfo r;
        r.Type = type;
        r.Id = id;
        r.Count = count;
        return r;
    };
    // The evolve row carries the id of the held weapon, 201, but shows the name, text and icon of
    // 301, the weapon it turns into. A null icon means that the row does not check it.
    const struct {
        SurvivalRewardInfo reward;
        const char* background;
        const char* name;
        const char* desc;
        bool isNew;
        const char* icon;
    } cases[] = {
        {offer(SurvivalRewardType::Coin, 0, 50), "GroupBgEquip", "金币", "金币50", false, nullptr},
        {offer(SurvivalRewardType::Prop, 808, 1), "GroupBgEquip", "烤鸡", "恢复生命。", false, "Survival/UISprites/PropIcons/808"},
        {offer(SurvivalRewardType::EvolveWeapon, 201, 1), "GroupBgSuper", "s301", "d301", true, "UIAssets/UISprites/SkillIcons/301"},
        {offer(SurvivalRewardType::DefenseSkill, 501, 1), "GroupBgSuper", "k501", "", false, "UIAssets/UISprites/DefenseSkillIcons/501"},
        {offer(SurvivalRewardType::DefenseSkill, 502, 1), "GroupBgWeapon", "k502", "", false, nullptr},
        {offer(SurvivalRewardType::Weapon, 401, 1), "GroupBgEquip", "p401", "", true, "UIAssets/UISprites/SkillIcons/401"},
        {offer(SurvivalRewardType::Weapon, 202, 1), "GroupBgWeapon", "w202", "", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cell(0)->Init(choice, c.reward, SkillGroup::Player);
        for (const char* bg : {"GroupBgSuper", "GroupBgEquip", "GroupBgWeapon"}) {
            EXPECT_EQ(Shown(CellPath(0, bg).c_str()), std::string(bg) == c.background) << bg;
        }
        EXPECT_EQ(Read(CellPath(0, "TextName").c_str()), c.name);
        EXPECT_EQ(Read(CellPath(0, "TextDesc").c_str()), c.desc);
        EXPECT_EQ(Shown(CellPath(0, "GroupNew").c_str()), c.isNew);
        if (c.icon) {
            EXPECT_EQ(Cell(0)->iconPath, c.icon);
        }
    }
    // The evolved weapon has no levels: one purple star, the anchor of the star effect.
    Cell(0)->Init(choice, cases[2].reward, SkillGroup::Player);
    EXPECT_TRUE(Shown(CellPath(0, "GroupSuperStars/ImgSuperStar0").c_str()));
    EXPECT_FALSE(Shown(CellPath(0, "GroupSuperStars/ImgSuperStar1").c_str()));
    EXPECT_EQ(Cell(0)->starEffectParent.Get(), Cell(0)->imgSuperStars[0]->transform());
    // A held weapon lights its level and the next star anchors.
    Cell(0)->Init(choice, cases[6].reward, SkillGroup::Player);
    // 202 is held at level 2, so the offer would bring the third star: index 2 is lit and anchors
    // the effect, and index 3 stays dark.
    EXPECT_EQ(Cell(0)->starEffectParent.Get(), Cell(0)->imgStars[2]->transform());
    EXPECT_EQ(Cell(0)->imgStars[2]->sprite->path, Texts::SkillItemStarYellowPath);
    EXPECT_EQ(Cell(0)->imgStars[3]->sprite->path, Texts::SkillItemStarDarkPath);
}

// 201 and 401 together are the parts of an evolution, so both slot icons play their highlight. 202
// and 403 do not belong together and neither icon moves.
TEST_F(SkillChoiceTest, SlotIconsHighlightTheEvolutionPartsOfTheOffers) {
    const struct {
        std::vector<std::pair<int, int>> owned;
        bool weaponLit, equipLit;
    } cases[] = {{{{201, 1}, {401, 1}}, true, true}, {{{202, 1}, {403, 1}}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned.front().first);
        Start(MapCategory::Main, c.owned, {});
        LevelUp();
        ASSERT_TRUE(Open());
        EXPECT_TRUE(Shown("ImgWeapon0"));
        EXPECT_FALSE(Shown("ImgWeapon1"));
        EXPECT_TRUE(Shown("ImgEquip0"));
        EXPECT_EQ(choice->animWeapons[0]->isPlaying(), c.weaponLit);
        EXPECT_EQ(choice->animEquips[0]->isPlaying(), c.equipLit);
        menu->DoBackToMain();
        Frames(1);
    }
}

// A video that ends without a reward must leave the offers, the count and the open panel as they
// were, and still take down the loading indicator it put up.
TEST_F(SkillChoiceTest, AnUnwatchedRedrawVideoChangesNothingAndLeavesNoLoadingIndicator) {
    std::vector<bool> loading;
    EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [&](bool on) { loading.push_back(on); }));
    Start(MapCategory::Main, {}, {202, 203, 204, 401, 402, 403});
    LevelUp();
    RealSeconds(0.6f);
    loading.clear();  // the hero's entry took the indicator down
    std::vector<int> before;
    for (int i = 0; i < 3; ++i) before.push_back(OfferedId(i));
    // The bridge ends the video within the press, so both loading events have been recorded when
    // Press returns.
    ASSERT_TRUE(Driver().Press("BtnRefreshAD"));
    // The bridge ended the video without a reward.
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(world->ADRefreshRewardTimes, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OfferedId(i), before[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(Open());
}

// No card takes the table's first entry, the month card the second, both cards the third. A
// shorter table gives its last entry, so {2} yields 2 even with both cards, and an empty table
// yields 0.
TEST_F(SkillChoiceTest, TheVideoAllowanceFollowsTheMonthCards) {
    const struct {
        std::vector<int> table;
        bool month, super;
        int expected;
    } cases[] = {{{1, 3, 5}, false, false, 1}, {{1, 3, 5}, true, false, 3}, {{1, 3, 5}, true, true, 5},
                 {{2}, true, true, 2},         {{}, true, false, 0}};
    for (const auto& c : cases) {
        StaticDatas::AdSkillMaxTimes = c.table;
        test_records::SetMonthCards(c.month, c.super);
        EXPECT_EQ(ActivitySystem::AdSkillMaxTimes(), c.expected) << c.table.size() << c.month << c.super;
    }
}

}  // namespace
}  // namespace hudtest
