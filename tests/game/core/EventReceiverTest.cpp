// Subscribers that are engine objects: one destroyed without unsubscribing is never called, its
// handler goes at the next raise with one error, and debug builds name what a torn-down behaviour
// left subscribed; the buses refuse other threads in debug builds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"

namespace {

// The value is passed to OnCurrency but not logged; the type is what the game event's signature is
// matched on.
enum class CurrencyType { Coin = 1 };

// Handlers log the game object's name first and then a suffix telling them apart: none for Open,
// "?" for Peek and "$" for OnCurrency. They read the name through gameObject(), so they need a
// living panel.
class Panel : public engine::MonoBehaviour {
public:
    std::vector<std::string>* log = nullptr;
    void Open() { log->push_back(gameObject()->name); }
    void Peek() const { log->push_back(gameObject()->name + "?"); }
    void OnCurrency(CurrencyType) { log->push_back(gameObject()->name + "$"); }
};

class EventReceivers : public ::testing::Test {
protected:
    // Declared before the runtime and so destroyed after it, which keeps the capture in place
    // while the runtime shuts down.
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::vector<std::string> log;

    // Runs before the fixture's members are destroyed, so the buses give up their handlers while
    // the runtime still exists.
    void TearDown() override {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
    }
    // The log pointer is set after AddComponent and has to be in place before the panel is
    // subscribed. The returned pointer does not own the panel; tests end one by destroying its
    // game object.
    Panel* MakePanel(const char* name) {
        Panel* panel = engine::GameObject::Create(name)->AddComponent<Panel>();
        panel->log = &log;
        return panel;
    }
};

TEST_F(EventReceivers, ADestroyedSubscriberIsNeverCalledAndItsHandlerGoesWithOneError) {
    struct Case {
        const char* form;
        std::function<void(Panel*)> subscribe;
        std::function<void()> raise;
    };
    // The forms differ in how the bus gets to know the receiver: member function, const member
    // function, or a callable with the panel named as owner. The last case runs the same check on
    // the other bus.
    const std::vector<Case> cases = {
        {"member", [](Panel* p) { EventDispatcher::AddEventListener("EventOpenMailUI", p, &Panel::Open); },
         [] { EventDispatcher::TriggerEvent("EventOpenMailUI"); }},
        {"const member", [](Panel* p) { EventDispatcher::AddEventListener("EventOpenMailUI", p, &Panel::Peek); },
         [] { EventDispatcher::TriggerEvent("EventOpenMailUI"); }},
        {"callable it owns",
         [](Panel* p) { EventDispatcher::AddEventListener("EventOpenMailUI", EventHandler<>(p, [p] { p->Open(); })); },
         [] { EventDispatcher::TriggerEvent("EventOpenMailUI"); }},
        {"game event",
         [](Panel* p) { GameEventManager::AddEventListener(GameEvents::UpdateCurrency, p, &Panel::OnCurrency); },
         [] { GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Coin); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        log.clear();
        logs.Clear();
        Panel* gone = MakePanel("gone");
        Panel* stays = MakePanel("stays");
        c.subscribe(gone);
        c.subscribe(stays);
        // gone was subscribed first, so its dead handler stands ahead of stays in the list.
        engine::Object::DestroyImmediate(gone->gameObject());

        c.raise();
        c.raise();
        // Two raises must give two lines from stays. One line would mean that dropping the dead
        // handler during the first raise had skipped the one after it.
        ASSERT_EQ(log.size(), 2u);
        for (const std::string& line : log) EXPECT_EQ(line.substr(0, 5), "stays");
        // Still one error after two raises, so the first raise removed the handler instead of just
        // passing over it.
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, "destroyed without unsubscribing"), 1);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Panel"), 1);
        // Debug builds named the subscription when the panel was torn down.
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "'gone' was torn down still subscribed to"),
                  engine::mainthread::kChecked ? 1 : 0);
        // Three cases share one key on the dispatcher. A stays panel left subscribed would answer
        // in the next case too and double its log.
        EventDispatcher::RemoveAllEventListeners(stays);
        GameEventManager::RemoveAllEventListeners(stays);
    }
}

TEST_F(EventReceivers, UnsubscribingBeforeTheEndLeavesNothingToReport) {
    Panel* panel = MakePanel("mail");
    EventDispatcher::AddEventListener("EventOpenMailUI", panel, &Panel::Open);
    EventDispatcher::AddEventListener("EventCloseMailUI", panel, &Panel::Open);
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, panel, &Panel::OnCurrency);
    // Taken off by hand, so the expected warning names EventOpenMailUI and not this key.
    EventDispatcher::RemoveEventListener("EventCloseMailUI", panel, &Panel::Open);
    engine::Object::DestroyImmediate(panel->gameObject());
    if (engine::mainthread::kChecked) {
        // One line per bus, naming the keys left.
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Panel 'mail' was torn down still subscribed to EventOpenMailUI"), 1);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Panel 'mail' was torn down still subscribed to UpdateCurrency"), 1);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "EventDispatcher: "), 1);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "GameEventManager: "), 1);
    }
    // Drops the warnings about the first panel, so the zero count at the end speaks for the tidy
    // one alone.
    logs.Clear();

    Panel* tidy = MakePanel("tidy");
    EventDispatcher::AddEventListener("EventOpenMailUI", tidy, &Panel::Open);
    EventDispatcher::RemoveAllEventListeners(tidy);
    engine::Object::DestroyImmediate(tidy->gameObject());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(EventReceivers, TheBusesRefuseOtherThreadsInDebugBuilds) {
    if (!engine::mainthread::kChecked) GTEST_SKIP() << "the checks are compiled into debug builds only";
    // In this style the death test re-executes the test binary for the checked statement instead
    // of continuing straight from a fork, which suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto onWorker = [](std::function<void()> call) { std::thread(std::move(call)).join(); };
    // No one listens to this event, so the call is refused for its thread even when there is no
    // handler to run.
    EXPECT_DEATH(onWorker([] { EventDispatcher::TriggerEvent("EventOpenMailUI"); }),
                 "TriggerEvent.*was called off the main thread");
    // The plus sign turns the captureless lambda into a plain function pointer, so this handler is
    // passed without a receiver.
    EXPECT_DEATH(onWorker([] { GameEventManager::AddEventListener(GameEvents::BattleStart, +[] {}); }),
                 "AddEventListener.*was called off the main thread");
}

}  // namespace
