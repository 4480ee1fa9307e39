// The auto-battle settings screen with its cells: the list built from the preset, the hold that picks
// a cell up on real time while the game is paused, an early drag handed to the list, scrolling near
// the list's edges, the return of every cell on release, and closing.

#include "game/battle/hud/AutoBattleSettingUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"
#include "game/battle/flow/AutoBattleSystem.h"
#include "game/battle/hud/GroupAutoBattleSettingSkillItem.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameLauncher.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/startup/GameLoader.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

using engine::Vector3;

// Wires the screen by hand from bare objects and leaves it open, with the game paused, before each
// test body runs. Four preset ids meet three skill records, so the list holds three cells, which
// the helpers address by position and not by skill id.
class SettingsScreen : public enginetest::RuntimeTest {
protected:
    AutoBattleSettingUI* screen = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;

    void SetUp() override {
        // Starts from an empty dictionary whatever an earlier test left in it, so that ids other
        // than 5, 6 and 7 have no record.
        GameDataManager::NormalEquipInfoDict.emplace();
        for (int id : {5, 6, 7}) {
            auto skill = std::make_shared<EquipInfo>();
            skill->ID = id;
            (*GameDataManager::NormalEquipInfoDict)[id] = skill;
        }
        // 7 ahead of 5 shows that the preset's order is kept and not sorted, and 999 in the middle
        // shows that an unknown id is skipped without cutting off the ids after it.
        AutoBattleSystem::AutoBattlePresetSkillList = {7, 999, 5, 6};

        engine::GameObject* root = engine::GameObject::Create("AutoBattleSettingUI");
        screen = root->AddComponent<AutoBattleSettingUI>();
        // A list window 200 high round the origin, over content 600 high.
        engine::GameObject* view = engine::GameObject::Create("SVSkillItems");
        view->transform()->SetParent(root->transform(), false);
        view->AddComponent<engine::ui::RectTransform>()->sizeDelta = {100, 200};
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        engine::GameObject* content = engine::GameObject::Create("ContentSkillItems");
        content->transform()->SetParent(view->transform(), false);
        // Content of 600 in a window of 200 leaves scroll offsets from 0 to 400, the two ends the
        // edge test expects.
        content->AddComponent<engine::ui::RectTransform>()->sizeDelta = {100, 600};
        scroll->content = engine::Ref<engine::ui::RectTransform>(content->GetComponent<engine::ui::RectTransform>());
        screen->SVSkillItems = engine::Ref<engine::ui::ScrollRect>(scroll);
        screen->ContentSkillItems = engine::Ref<engine::GameObject>(content);

        engine::GameObject* cell = engine::GameObject::Create("Cell");
        engine::GameObject* group = engine::GameObject::Create("GroupItems");
        group->transform()->SetParent(cell->transform(), false);
        // GroupItems is the part that leaves the cell while it is held. The cell itself stays in
        // the list as the slot the group returns to.
        cell->AddComponent<GroupAutoBattleSettingSkillItem>()->GroupItems = engine::Ref<engine::Transform>(group->transform());
        cell->SetActive(false);
        screen->cellTemplate = engine::Ref<engine::GameObject>(cell);

        engine::GameObject* close = engine::GameObject::Create("BtnClose");
        screen->BtnClose = engine::Ref<engine::ui::Button>(close->AddComponent<engine::ui::Button>());
        engine::GameObject* save = engine::GameObject::Create("BtnSave");
        save->transform()->SetParent(root->transform(), false);
        screen->BtnSave = engine::Ref<engine::ui::Button>(save->AddComponent<engine::ui::Button>());
        engine::GameObject* option = engine::GameObject::Create("ToggleExSkillFirst");
        option->transform()->SetParent(root->transform(), false);
        screen->ToggleExSkillFirst = engine::Ref<engine::ui::Toggle>(option->AddComponent<engine::ui::Toggle>());
        // Has to come after the wiring above, because it builds the cells at once from the
        // template and the preset.
        screen->Init();
        // The template is inactive, so the cells are switched on here for their per-frame hold
        // timing to run. Cells built by a later Init are not covered by this loop.
        for (auto& item : screen->skillItems) item.Get()->gameObject()->SetActive(true);
    }

    void TearDown() override {
        // The focus test's listener counts into a local variable by reference, so it must be gone
        // before another test raises the same event.
        EventDispatcher::RemoveAllEventListeners(this);
        // Pause and time scale are global. A test that ends with the screen open would otherwise
        // leave the next one at time scale 0.
        GameLauncher::GameResume();
        GameStartup::ResetStatics();
    }

    // Looks the cell up anew on each call, since Init replaces the list. An index past its end
    // throws instead of reading out of bounds.
    GroupAutoBattleSettingSkillItem* Cell(int index) { return screen->skillItems.at(index).Get(); }
    std::vector<int> Order() {
        std::vector<int> ids;
        for (auto& item : screen->skillItems) ids.push_back(item.Get()->info->ID);
        return ids;
    }
};

TEST_F(SettingsScreen, BuildsThePresetCellsInOrderPausedAndAgainOnReopening) {
    EXPECT_EQ(Order(), (std::vector<int>{7, 5, 6})) << "999 has no skill record";
    EXPECT_EQ(screen->ContentSkillItems.Get()->transform()->childCount(), 3);
    EXPECT_TRUE(GameLauncher::IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    screen->Init();
    EXPECT_EQ(Order(), (std::vector<int>{7, 5, 6}));
    // No frame runs between the two Init calls, so the old cells must leave the content within
    // Init itself. If they lingered until the frame's end, the count would be 6.
    EXPECT_EQ(screen->ContentSkillItems.Get()->transform()->childCount(), 3) << "the old cells are gone";

    AutoBattleSystem::AutoBattlePresetSkillList.clear();
    screen->Init();
    EXPECT_TRUE(screen->skillItems.empty());
}

TEST_F(SettingsScreen, AHoldOfHalfASecondRealTimePicksACellUpAndReleaseReturnsEveryCell) {
    GroupAutoBattleSettingSkillItem* first = Cell(0);
    engine::Transform* group = first->GroupItems.Get();
    first->OnPointerDown();
    // Four frames of 0.1 s stay under the half second, and the fifth reaches it exactly.
    Frames(4, 0.1f);
    EXPECT_FALSE(screen->IsHoldingSkillItem()) << "0.4 s is not yet a hold";
    Frames(1, 0.1f);
    ASSERT_TRUE(screen->IsHoldingSkillItem()) << "scaled time stands still; the hold runs on real time";
    EXPECT_EQ(screen->holdingSkillItemInfo->ID, 7);
    EXPECT_EQ(group->parent(), screen->transform()) << "drawn above the list";

    GroupAutoBattleSettingSkillItem* second = Cell(1);
    // Pressed for 0.6 s, longer than a hold needs, so the refusal comes from the cell already held
    // and not from too short a press.
    second->OnPointerDown();
    Frames(6, 0.1f);
    EXPECT_FALSE(second->IsHolding()) << "one cell at a time";
    second->OnPointerUp();
    EXPECT_TRUE(screen->IsHoldingSkillItem()) << "releasing another cell keeps the held one";

    first->OnDrag({30, 40});
    Frames(1, 0.1f);
    EXPECT_NE(group->localPosition(), Vector3{}) << "follows the pointer";
    first->OnPointerUp();
    EXPECT_FALSE(screen->IsHoldingSkillItem());
    EXPECT_EQ(group->parent(), first->transform());
    // The parent is back at once on release, but the positions are read 0.2 s later, which leaves
    // room for a short glide back to the slot.
    Frames(2, 0.1f);
    for (auto& item : screen->skillItems) EXPECT_EQ(item.Get()->GroupItems.Get()->localPosition(), Vector3{});
    EXPECT_EQ(Order(), (std::vector<int>{7, 5, 6})) << "the order never changes";
}

TEST_F(SettingsScreen, ADragBeforeTheHoldCompletesScrollsTheListInstead) {
    GroupAutoBattleSettingSkillItem* cell = Cell(1);
    cell->OnPointerDown();
    Frames(2, 0.1f);
    cell->OnBeginDrag({0, 0});
    // The pointer moves up 60 from where the drag began and the content offset grows by the same
    // 60: one to one, measured from the begin point.
    cell->OnDrag({0, 60});
    EXPECT_FLOAT_EQ(scroll->ContentY(), 60);
    // The press is now 1.2 s old. The early drag must cancel the hold for good and not merely
    // delay it.
    Frames(10, 0.1f);
    EXPECT_FALSE(screen->IsHoldingSkillItem()) << "a scrolling press picks nothing up";
    cell->OnEndDrag({0, 90});
    EXPECT_FLOAT_EQ(scroll->ContentY(), 90);
    cell->OnPointerUp();
}

TEST_F(SettingsScreen, AHeldCellBeyondAnEdgeScrollsTowardThatEndAndNoFurther) {
    // Pointer heights count from the window's centre, so its edges lie at 100 and -100, and
    // scrolling starts beyond 110. At 105 the cell is past the edge yet nothing moves. At -130 one
    // frame adds 10 x 0.1 x 20, from 200 to 220. At 400 the first step alone would be -290, so an
    // offset of 50 stops at 0. Equal low and high values demand an exact result; the others leave
    // 0.1 for rounding.
    struct Case {
        const char* what;
        float startY;
        float pointerY;
        int frames;
        float low;
        float high;
    } cases[] = {
        {"inside the trigger range: still", 200, 105, 3, 200, 200},
        {"above the top: toward the start", 200, 130, 1, 179.9f, 180.1f},  // 10 x 0.1 x (110 - 130)
        {"far above: held at the start", 50, 400, 5, 0, 0},
        {"below the bottom: toward the end", 200, -130, 1, 219.9f, 220.1f},
        {"far below: held at the end", 350, -400, 5, 400, 400},
    };
    Cell(0)->OnPointerDown();
    Frames(6, 0.1f);
    ASSERT_TRUE(screen->IsHoldingSkillItem());
    for (const Case& c : cases) {
        // The same cell stays held through all the cases, so each one sets its own starting offset
        // or it would continue from the last case's.
        scroll->SetContentY(c.startY);
        Cell(0)->OnDrag({0, c.pointerY});
        Frames(c.frames, 0.1f);
        EXPECT_GE(scroll->ContentY(), c.low) << c.what;
        EXPECT_LE(scroll->ContentY(), c.high) << c.what;
    }
}

TEST_F(SettingsScreen, SaveAndTheOptionAreHiddenAndCloseResumesTheGame) {
    EXPECT_FALSE(screen->BtnSave.Get()->Press()) << "no order is stored, so there is nothing to save";
    EXPECT_FALSE(screen->ToggleExSkillFirst.Get()->Press());
    // The unknown 999 is still there too: showing the list filters the ids but does not write the
    // filtered order back.
    EXPECT_EQ(AutoBattleSystem::AutoBattlePresetSkillList, (std::vector<int>{7, 999, 5, 6}));
    EXPECT_TRUE(GameLauncher::IsPaused());

    Cell(0)->OnPointerDown();
    Frames(6, 0.1f);
    engine::Transform* group = Cell(0)->GroupItems.Get();
    // No pointer release is sent before this, so closing has to end the hold and put the group
    // back by itself.
    ASSERT_TRUE(screen->BtnClose.Get()->Press());
    EXPECT_FALSE(GameLauncher::IsPaused());
    EXPECT_GT(engine::Time::timeScale(), 0);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(group->parent(), Cell(0)->transform()) << "a cell held at closing goes back to its slot";
}

TEST_F(SettingsScreen, TheMenuOpensTheScreenOnItsEventWithThePresetOrder) {
    // SetUp left the screen open, so it is closed first. Otherwise the checks after the event
    // would pass without the menu doing anything.
    screen->OnClickBtnClose();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    menu->AutoBattleSettingUI = engine::Ref<AutoBattleSettingUI>(screen);
    AutoBattleSystem::AutoBattlePresetSkillList = {6, 5};
    EventDispatcher::TriggerEvent(Texts::EventOpenAutoBattleSettingUI);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(GameLauncher::IsPaused());
    EXPECT_EQ(Order(), (std::vector<int>{6, 5}));
    // Destroyed at once and not at the end of the frame, because the event is raised again before
    // another frame runs.
    engine::Object::DestroyImmediate(menu->gameObject());
    screen->OnClickBtnClose();
    EventDispatcher::TriggerEvent(Texts::EventOpenAutoBattleSettingUI);
    EXPECT_FALSE(screen->gameObject()->activeSelf()) << "a gone menu no longer listens";
}

// Back from the background in a battle, the pause screen used to open over this one.
TEST_F(SettingsScreen, ComingBackToTheAppWhileItIsOpenKeepsThePauseScreenShut) {
    engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    menu->AutoBattleSettingUI = engine::Ref<AutoBattleSettingUI>(screen);
    int pauseScreens = 0;
    EventDispatcher::AddEventListener(Texts::EventOpenSuspendUI, EventHandler<>(this, [&] { ++pauseScreens; }));
    // The second case is the control: same state, screen closed, and one pause screen opens, so
    // the zero in the first case is due to the open screen. The third shows that outside play a
    // return to the app opens none.
    const struct {
        bool open;
        GameState state;
        int pauseScreens;
    } cases[] = {{true, GameState::Playing, 0}, {false, GameState::Playing, 1}, {false, GameState::Ready, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        if (c.open) {
            EventDispatcher::TriggerEvent(Texts::EventOpenAutoBattleSettingUI);
        } else {
            screen->OnClickBtnClose();
        }
        // Set after the screen was opened or closed, so that neither step can change the state or
        // the count the case is about.
        menu->state = c.state;
        pauseScreens = 0;
        runtime->SetFocused(false);
        runtime->SetFocused(true);
        EXPECT_EQ(pauseScreens, c.pauseScreens);
    }
}

}  // namespace
