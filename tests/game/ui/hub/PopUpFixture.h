#pragma once
// The UI root over a server that holds every call and keeps its payloads, for the menu's pop-ups.

#include <memory>
#include <string>
#include <nlohmann/json.hpp>

#include "game/meta/FunctionOpenSystem.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {

class PopUpTest : public MenuTest {
protected:
    GameMenu* PlaceMenu() {
        PlaceLoader();
        server = std::make_shared<PayloadServer>();
        held = server;
        UserData::Connection.Init(held, sdk::nakama::Session{"token", "", "user", "name", {}});
        return Place();
    }
    // A purchase reply with its payload text.
    static std::string Reply(bool ok, const std::string& payload = "[]") {
        nlohmann::json reply = {{"IsSuccess", ok}, {"Payload", payload}};
        return reply.dump();
    }
    // An unlock row opening `module`, open once `chapters` chapters are passed.
    static FunctionOpenInfo Row(int id, ModuleType module, int chapters, RewardInfo reward = {}) {
        FunctionOpenInfo row;
        row.Id = id;
        row.Name = "Feature" + std::to_string(id);
        row.IconPath = "UIAssets/UISprites/FunctionIcons/F" + std::to_string(id);
        row.OpenModule = module;
        Condition passed;
        passed.ConditionType = ConditionType::PassMap;
        passed.CompareType = CompareType::EGreater;
        passed.CompareId = chapters;
        row.Conditions = {passed};
        row.Reward = reward;
        return row;
    }
    static engine::ui::UiDriver Of(engine::Component* screen) { return engine::ui::UiDriver(screen->gameObject()); }

    std::shared_ptr<PayloadServer> server;
};

}  // namespace menutest
