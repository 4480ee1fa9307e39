#pragma once
// The UI root placed as the game places it, on a start-up process (runtime, bridge, analytics), with
// a game-server client whose answers wait until the test releases them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/Time.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiDriver.h"
#include "game/player/UserData.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/root/UIRootPlacement.h"
#include "sdk/nakama/InProcessClient.h"
#include "tests/game/startup/StartupFixture.h"

namespace menutest {

class HeldServer : public sdk::nakama::InProcessClient {
public:
    struct Held {
        std::string id;
        RpcCallback done;
    };
    void RpcAsync(const sdk::nakama::Session&, const std::string& id, const std::optional<std::string>&,
                  RpcCallback done) override {
        held.push_back({id, std::move(done)});
    }
    int Count(const std::string& id) const {
        int count = 0;
        for (const Held& call : held) count += call.id == id ? 1 : 0;
        return count;
    }
    // Answers the oldest held call with `payload`, or with an error.
    void Release(const std::string& payload, bool fail = false) {
        Held call = std::move(held.front());
        held.erase(held.begin());
        sdk::nakama::RpcAnswer answer;
        answer.Payload = payload;
        if (fail) answer.Error = sdk::nakama::ApiResponseError{500, 13, "down"};
        call.done(answer);
    }
    std::vector<Held> held;
};

// The held server, also keeping each payload.
class PayloadServer : public HeldServer {
public:
    void RpcAsync(const sdk::nakama::Session& session, const std::string& id, const std::optional<std::string>& payload,
                  RpcCallback done) override {
        payloads.push_back(payload.value_or(""));
        HeldServer::RpcAsync(session, id, payload, std::move(done));
    }
    std::vector<std::string> payloads;
};

class MenuTest : public startuptest::StartupTest {
protected:
    MenuTest() {
        engine::UtcClock::SetMilliseconds(1767261600000);  // 2026-01-01T10:00Z
        UserData::SetNow(DateTime(2026, 1, 1, 18, 0, 0));
        UserData::LoginTimes = 2;
    }
    ~MenuTest() override {
        if (menu) engine::Object::Destroy(menu->gameObject());
        runtime.StepFrames(1, 0.02f);
        engine::UtcClock::Set(std::nullopt);
        engine::ui::Input::PressPointer({});
    }
    // The root placed and through its first frame.
    GameMenu* Place() {
        menu = PlaceUIRoot();
        Frames(1);
        return menu;
    }
    engine::ui::UiDriver Driver() const { return engine::ui::UiDriver(menu->gameObject()); }
    // A touch at the middle of the screen, seen by the next frame.
    void Touch() {
        engine::ui::Input::PressPointer({540, 960});
        Frames(1);
    }
    // A loader that only answers the resume: its start-up chain is held back.
    void PlaceLoader() {
        GameLoader* loader = MakeLoader(false);
        loader->SetEnabled(false);
        held = std::make_shared<HeldServer>();
        UserData::Connection.Init(held, sdk::nakama::Session{"token", "", "user", "name", {}});
    }

    GameMenu* menu = nullptr;
    std::shared_ptr<HeldServer> held;
};

}  // namespace menutest
