/*
 * Checks the two static event buses, one keyed by strings and one by the GameEvents enum, using a
 * plain struct as the subscriber. Handlers append to a log owned by the fixture, so call order and
 * arguments can be compared as text. Since the buses outlive a test, the fixture empties both
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"

namespace {

enum class CurrencyType { Coin = 1, Diamond = 2 };

// Each handler writes the name followed by its arguments, so OpenWith(2, "inbox") on "mail" logs
// "mail2inbox".
struct Screen {
    std::vector<std::string>* log;
    std::string name;
    void Open() { log->push_back(name); }
    void OpenWith(int tab, const std::string& page) { log->push_back(name + std::to_string(tab) + page); }
    void OnCurrency(CurrencyType type) { log->push_back(name + std::to_string(static_cast<int>(type))); }
};

class EventBusTest : public ::testing::Test {
protected:
    // The screens are locals of the test bodies, so a subscription left here would point at a dead
    // object when the next test raises the same event.
    void TearDown() override {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
    }
    std::vector<std::string> log;
};

TEST_F(EventBusTest, DispatcherRunsSubscribersInOrderAndIgnoresUnknownNames) {
    Screen mail{&log, "mail"}, hub{&log, "hub"};
    EventDispatcher::TriggerEvent("EventNobodyListens", 1, 2);
    EventDispatcher::AddEventListener("EventOpenMailUI", &mail, &Screen::OpenWith);
    EventDispatcher::AddEventListener("EventOpenMailUI", &hub, &Screen::OpenWith);
    // The page goes in as a std::string, the value type behind OpenWith's const reference
    // parameter, because a raise has to match the handler's argument types.
    EventDispatcher::TriggerEvent("EventOpenMailUI", 2, std::string("inbox"));
    EXPECT_EQ(log, (std::vector<std::string>{"mail2inbox", "hub2inbox"}));

    EventDispatcher::RemoveEventListener("EventOpenMailUI", &mail, &Screen::OpenWith);
    EventDispatcher::TriggerEvent("EventOpenMailUI", 3, std::string(""));
    EXPECT_EQ(log.back(), "hub3");
}

TEST_F(EventBusTest, DispatcherRaiseWithoutTheHandlersArgumentsThrowsToThePublisher) {
    Screen mail{&log, "mail"};
    EventDispatcher::AddEventListener("EventOpenMailUI", &mail, &Screen::OpenWith);
    // The mismatch reaches the caller as an exception instead of being logged, and the handler
    // does not run.
    EXPECT_THROW(EventDispatcher::TriggerEvent("EventOpenMailUI"), EventException);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, DispatcherRemovesEverythingOfAnOwner) {
    Screen mail{&log, "mail"};
    EventDispatcher::AddEventListener("EventOpenMailUI", &mail, &Screen::Open);
    // A lambda has no receiver of its own; the &mail passed with it is the owner by which
    // RemoveAllEventListeners finds it, under a different key from the first handler.
    EventDispatcher::AddEventListener("EventCloseMailUI", EventHandler<>(&mail, [&] { log.push_back("closed"); }));
    EventDispatcher::RemoveAllEventListeners(&mail);
    EventDispatcher::TriggerEvent("EventOpenMailUI");
    EventDispatcher::TriggerEvent("EventCloseMailUI");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, GameEventsCarryCurrencyToEveryBarInOrder) {
    Screen top{&log, "top"}, coins{&log, "coins"};
    GameEventManager::TriggerEvent(GameEvents::BattleStart);
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, &top, &Screen::OnCurrency);
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, &coins, &Screen::OnCurrency);
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Diamond);
    EXPECT_EQ(log, (std::vector<std::string>{"top2", "coins2"}));
}

TEST_F(EventBusTest, GameEventMismatchNamesTheValue) {
    Screen top{&log, "top"};
    GameEventManager::AddEventListener(GameEvents::UpdateCurrencyAll, &top, &Screen::Open);
    try {
        // Open fixed this event's signature as taking no arguments, so adding a handler that takes
        // a CurrencyType has to throw.
        GameEventManager::AddEventListener(GameEvents::UpdateCurrencyAll, &top, &Screen::OnCurrency);
        FAIL() << "no exception";
    } catch (const EventException& error) {
        EXPECT_NE(std::string(error.what()).find("event type UpdateCurrencyAll."), std::string::npos) << error.what();
    }
    EXPECT_EQ(EnumName(GameEvents::UpdateReliveTimer), "UpdateReliveTimer");
    // Pins the numeric value, so a reordering of the enum that changes it fails here.
    EXPECT_EQ(static_cast<int>(GameEvents::UpdateReliveTimer), 36);
}

}  // namespace
