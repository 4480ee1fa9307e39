// The menu's pop-ups as the window back end draws them offscreen over the placed UI root: the bag,
// the chest contents, the feature preview and the tips banner each draw their panel.
// SC_POPUP_PICTURES=DIR also writes the pictures there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/window/WindowBackEnd.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/NotifyTipsSystem.h"
#include "game/player/UserData.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/root/UIRootPlacement.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/widgets/WidgetScreens.h"

namespace {

using engine::window::PixelRect;

class PopUpPictures : public ::testing::Test {
protected:
    // Opens the back end at the set resolution, starts the game, then places the menu and gives it
    // three frames, so a test body finds the menu running and ready for events.
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        engine::window::BackEndOptions options;
        options.ground = engine::Color::black;
        std::string error;
        backEnd = engine::window::WindowBackEnd::Open(options, error);
        ASSERT_TRUE(backEnd) << error;
        GameStartup::Start();
        menu = PlaceUIRoot();
        runtime.StepFrames(3, 0.1f);
    }
    // Google Test calls this even when an assertion in SetUp failed, so menu may still be null
    // here. The step then gives the runtime one more frame while the fixture's members are still
    // alive.
    void TearDown() override {
        if (menu) engine::Object::Destroy(menu->gameObject());
        runtime.Step(0.1f);
    }
    void Draw(const std::string& name) {
        // Two frames pass first, so that a pop-up opened by an event just before is updated before
        // it is drawn.
        runtime.StepFrames(2, 0.1f);
        backEnd->DrawFrame();
        if (const char* folder = std::getenv("SC_POPUP_PICTURES")) {
            std::string error;
            EXPECT_TRUE(backEnd->SavePng(std::filesystem::path(folder) / name, error)) << error;
        }
    }
    // Distinct colours in the area: a drawn panel with its cells and labels has many.
    int Colours(PixelRect area) const {
        // Samples every fourth pixel both ways and masks off the top byte, so only the low 24 bits
        // tell colours apart. The area {60, 300, 960, 1300} gives 240 x 325 = 78,000 samples; bare
        // ground alone would count as one colour.
        std::map<unsigned, int> seen;
        for (int y = area.y; y < area.yMax(); y += 4) {
            for (int x = area.x; x < area.xMax(); x += 4) ++seen[backEnd->picture().PixelAt(x, y) & 0xFFFFFF];
        }
        return static_cast<int>(seen.size());
    }

    // Members are destroyed in reverse order: the back end goes first, then the runtime, and the
    // log capture last, so it still hears what the runtime logs while shutting down.
    engine::LogCapture logs;
    engine::Runtime runtime;
    std::unique_ptr<engine::window::WindowBackEnd> backEnd;
    GameMenu* menu = nullptr;
};

TEST_F(PopUpPictures, TheBagTheChestContentsAndThePreviewDrawTheirPanels) {
    ASSERT_TRUE(menu);
    // The sample data has no prop table yet: two rows of it.
    for (auto [type, typeInBag] : {std::pair{RewardType::EquipPiece, 1}, std::pair{RewardType::ReliveCoin, 2}}) {
        PropItemInfo row;
        row.Type = type;
        row.TypeInBag = typeInBag;
        BagSystem::PropInfos.push_back(row);
        BagSystem::PropInfoDic[type] = row;
    }
    UserData::userEquipData.emplace();
    std::map<int, int> pieces;
    // Twelve pieces, ids 4001 to 4012, held in counts of 1 to 12.
    for (int i = 0; i < 12; ++i) pieces[4001 + i] = 1 + i;
    UserData::userEquipData->EquipPieceDic = pieces;
    UserData::ReliveCoin = 3;
    EventDispatcher::TriggerEvent(Texts::EventOpenBagPopUpUI);
    Draw("bag.png");
    EXPECT_GT(Colours({60, 300, 960, 1300}), 5);
    // Each pop-up is closed before the next one opens; a panel left open could supply the colours
    // that the next check counts.
    menu->BagPopUpUI()->OnClickBtnClose();

    auto line = std::make_shared<ChestRewardInfo>();
    line->IsS = true;
    line->Quality = 3;
    line->Rate = 0.0125f;
    line->RewardInfos.resize(3);
    // Both entries point to the same object, so the two lines of the list show equal contents.
    EventDispatcher::TriggerEvent(Texts::EventOpenShowDetailsPopUpUI, 2, std::vector<std::shared_ptr<ChestRewardInfo>>{line, line});
    Draw("chest-contents.png");
    EXPECT_GT(Colours({60, 300, 960, 1300}), 5);
    menu->ShowDetailsPopUpUI()->OnClickBtnPopUpClose();

    FunctionOpenSystem::LoadStaticDatas();
    EventDispatcher::TriggerEvent(Texts::EventOpenFunctionPreviewUI);
    Draw("function-preview.png");
    EXPECT_GT(Colours({60, 300, 960, 1300}), 5);
    menu->FunctionPreviewUI()->OnClickBtnClose();

    NotifyTipsSystem::AddTips(R"({"UserName":"小明","RankingId":"none"})");
    // Thirty frames of 0.1 s give the tip three seconds before its picture is taken.
    runtime.StepFrames(30, 0.1f);
    Draw("tips-banner.png");
}

}  // namespace
