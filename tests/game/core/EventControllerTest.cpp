/*
 * Pins down the behaviour of the keyed event controller: handler order and equality, signature
 * checks, error logging, changes made during a raise, and the lifetime of keys. Receivers append
 * to the fixture's log, and a test compares that log after raising a key. Handlers refer to
 * receivers by address, so the receivers are locals that stay in place for the whole test.
 */
#include "game/core/EventController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Has one handler for each arity from zero to four, plus throwing ones for zero to two arguments.
// The throwing ones write nothing to the log, so a log line proves that a different handler ran.
struct Receiver {
    std::vector<std::string>* log;
    std::string name;
    void Plain() { log->push_back(name); }
    void One(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void Named(const std::string& text) { log->push_back(name + ":" + text); }
    void Two(int, float) { log->push_back(name); }
    void Three(int, float, bool) { log->push_back(name); }
    void Four(int, float, bool, double) { log->push_back(name); }
    void Throw() { throw std::runtime_error("boom " + name); }
    void ThrowOne(int) { throw std::runtime_error("boom " + name); }
    void ThrowTwo(int, float) { throw std::runtime_error("boom " + name); }
};

class EventControllerTest : public ::testing::Test {
protected:
    Receiver Make(std::string name) { return Receiver{&log, std::move(name)}; }

    EventController<std::string> events;
    std::vector<std::string> log;
};

// Adding an equal handler twice is not collapsed: a runs before and after b.
TEST_F(EventControllerTest, HandlersRunInTheOrderAddedOncePerEntry) {
    Receiver a = Make("a"), b = Make("b");
    events.AddEventListener("k", EventHandler<>(&a, &Receiver::Plain), false);
    events.AddEventListener("k", EventHandler<>(&b, &Receiver::Plain), false);
    events.AddEventListener("k", EventHandler<>(&a, &Receiver::Plain), false);
    events.TriggerEvent("k");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

// The list a, b, a loses its first a and becomes b, a. Removing the last match would give a, b,
// and removing both would leave b alone. The other receiver shares the name "a", which shows that
// identity goes by address.
TEST_F(EventControllerTest, RemovalTakesTheFirstEqualHandlerOnly) {
    Receiver a = Make("a"), b = Make("b"), other = Make("a");
    events.AddEventListener("k", EventHandler<int>(&a, &Receiver::One), false);
    events.AddEventListener("k", EventHandler<int>(&b, &Receiver::One), false);
    events.AddEventListener("k", EventHandler<int>(&a, &Receiver::One), false);
    // Same operation, other receiver: not equal, nothing goes.
    events.RemoveEventListener("k", EventHandler<int>(&other, &Receiver::One));
    // A separately made handler of the same receiver and operation is equal.
    events.RemoveEventListener("k", EventHandler<int>(&a, &Receiver::One));
    events.TriggerEvent("k", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1"}));
}

TEST_F(EventControllerTest, CallableHandlersAreDistinctAndGoWithTheirOwner) {
    // The owner is a plain int because it serves purely as an identity; it needs no particular
    // type.
    int owner = 0, calls = 0;
    EventHandler<int> first(&owner, [&](int v) { calls += v; });
    EventHandler<int> second(&owner, [&](int v) { calls += 10 * v; });
    // Two callables with the same owner and signature still differ, while a copy equals its
    // source. That makes it necessary to keep the handler, or a copy, in order to remove it later.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == EventHandler<int>(first));
    events.AddEventListener("k", first, false);
    events.AddEventListener("k", second, false);
    events.AddEventListener("other", EventHandler<>(&owner, [&] { calls += 100; }), false);
    events.RemoveEventListener("k", first);
    events.TriggerEvent("k", 1);
    // With first gone, second alone runs and adds 10 * 1. Had first stayed, the sum would be 11.
    EXPECT_EQ(calls, 10);

    // Removal by owner reaches across keys and signatures: the int handler under "k" and the one
    // without arguments under "other" both go.
    events.RemoveAllEventListeners(&owner);
    events.TriggerEvent("k", 1);
    events.TriggerEvent("other");
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(events.ContainsEvent("k"));
}

TEST_F(EventControllerTest, SetReplacesEveryHandlerAtEveryArity) {
    Receiver old = Make("old"), fresh = Make("new");
    // Three old entries per key, so a replacement that touched just the first or last one would
    // leave "old" in the log. The arities are covered separately, under keys named after their
    // argument count.
    for (int i = 0; i < 3; ++i) {
        events.AddEventListener("0", EventHandler<>(&old, &Receiver::Plain), false);
        events.AddEventListener("1", EventHandler<int>(&old, &Receiver::One), false);
        events.AddEventListener("2", EventHandler<int, float>(&old, &Receiver::Two), false);
        events.AddEventListener("3", EventHandler<int, float, bool>(&old, &Receiver::Three), false);
        events.AddEventListener("4", EventHandler<int, float, bool, double>(&old, &Receiver::Four), false);
    }
    events.SetEventListener("0", EventHandler<>(&fresh, &Receiver::Plain));
    events.SetEventListener("1", EventHandler<int>(&fresh, &Receiver::One));
    events.SetEventListener("2", EventHandler<int, float>(&fresh, &Receiver::Two));
    events.SetEventListener("3", EventHandler<int, float, bool>(&fresh, &Receiver::Three));
    events.SetEventListener("4", EventHandler<int, float, bool, double>(&fresh, &Receiver::Four));
    events.TriggerEvent("0");
    events.TriggerEvent("1", 7);
    events.TriggerEvent("2", 1, 2.0f);
    events.TriggerEvent("3", 1, 2.0f, true);
    events.TriggerEvent("4", 1, 2.0f, true, 3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"new", "new:7", "new", "new", "new"}));
}

TEST_F(EventControllerTest, SignatureMismatchOnAddSetAndRemoveLeavesTheListAsItWas) {
    Receiver a = Make("a");
    for (int i = 0; i < 3; ++i) events.AddEventListener("k", EventHandler<int>(&a, &Receiver::One), false);
    try {
        events.AddEventListener("k", EventHandler<>(&a, &Receiver::Plain), false);
        FAIL() << "no exception";
    } catch (const EventException& error) {
        EXPECT_STREQ(error.what(),
                     "Attempting to add listener with inconsistent signature for event type k. Current listeners "
                     "have type void (int) and listener being added has type void ()");
    }
    // Setting would discard the current handlers anyway, yet it is held to their signature just as
    // adding is.
    EXPECT_THROW(events.SetEventListener("k", EventHandler<>(&a, &Receiver::Plain)), EventException);
    try {
        events.RemoveEventListener("k", EventHandler<int, float>(&a, &Receiver::Two));
        FAIL() << "no exception";
    } catch (const EventException& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("event type k"), std::string::npos) << message;
        EXPECT_NE(message.find("void (int)"), std::string::npos) << message;
        EXPECT_NE(message.find("void (int, float)"), std::string::npos) << message;
    }
    // Three entries must still answer, so none of the failed calls changed the list before
    // throwing.
    events.TriggerEvent("k", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "a:2", "a:2"}));
}

TEST_F(EventControllerTest, RaiseWithOtherArgumentTypesThrowsBeforeAnyHandlerRuns) {
    Receiver a = Make("a");
    events.AddEventListener("k", EventHandler<int>(&a, &Receiver::One), false);
    struct Case {
        const char* name;
        std::function<void()> raise;
    };
    // Argument types must match exactly. The float 1.0f is not converted to the int that One
    // takes, although C++ would allow that in a direct call.
    const std::vector<Case> cases = {
        {"no argument", [&] { events.TriggerEvent("k"); }},
        {"other type", [&] { events.TriggerEvent("k", 1.0f); }},
        {"more arguments", [&] { events.TriggerEvent("k", 1, 2); }},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would return from
            // the test.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const EventException& error) {
            EXPECT_STREQ(error.what(), "Triggering event 'k' but listeners have a different signature.") << c.name;
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(EventControllerTest, ConstReferenceParametersTakeTheirValueType) {
    Receiver a = Make("a");
    // MakeEventHandler deduces the signature from Named. Its const std::string& parameter counts
    // as std::string, so a raise with a std::string value matches.
    events.AddEventListener("k", MakeEventHandler(&a, &Receiver::Named), false);
    events.TriggerEvent("k", std::string("hello"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:hello"}));
}

TEST_F(EventControllerTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Receiver bad = Make("bad"), good = Make("good");
    struct Case {
        const char* key;
        std::function<void()> subscribe;
        std::function<void()> raise;
        std::string expectedLine;
    };
    // The logged text differs by arity: without arguments it is the type, a bar and the message;
    // with one it starts with the key and the argument; with two the message comes before the
    // type. Code that searches the log for these lines depends on the exact form.
    const std::vector<Case> cases = {
        {"zero",
         [&] {
             events.AddEventListener("zero", EventHandler<>(&bad, &Receiver::Throw), false);
             events.AddEventListener("zero", EventHandler<>(&good, &Receiver::Plain), false);
         },
         [&] { events.TriggerEvent("zero"); }, "std::runtime_error|boom bad"},
        {"one",
         [&] {
             events.AddEventListener("one", EventHandler<int>(&bad, &Receiver::ThrowOne), false);
             events.AddEventListener("one", EventHandler<int>(&good, &Receiver::One), false);
         },
         [&] { events.TriggerEvent("one", 5); }, "Event:one, 5 ==> std::runtime_error: boom bad"},
        {"two",
         [&] {
             events.AddEventListener("two", EventHandler<int, float>(&bad, &Receiver::ThrowTwo), false);
             events.AddEventListener("two", EventHandler<int, float>(&good, &Receiver::Two), false);
         },
         // The logger keeps every message on one line: the break is written as "\n".
         [&] { events.TriggerEvent("two", 5, 1.5f); }, "boom bad\\nstd::runtime_error"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one entry below is not disturbed by the
        // cases before it.
        LogCapture capture;
        log.clear();
        c.subscribe();
        EXPECT_NO_THROW(c.raise()) << c.key;
        ASSERT_EQ(log.size(), 1u) << c.key;
        // The one-argument handler logs "good:5" and the others log "good", so the first four
        // characters are what the cases have in common.
        EXPECT_EQ(log[0].substr(0, 4), "good") << c.key;
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.key;
        EXPECT_EQ(entries[0].level, LogLevel::Exception) << c.key;
        EXPECT_EQ(entries[0].message, c.expectedLine) << c.key;
    }
}

// A raise walks the list by position and sees changes as they happen, so a handler that edits its
// own key affects who runs next. The four sections cover removing, adding, replacing and dropping
// the key.
TEST_F(EventControllerTest, ChangesDuringARaiseFollowTheLiveList) {
    Receiver a = Make("a"), b = Make("b"), c = Make("c"), late = Make("late");
    // Declared before it is assigned because the lambda refers to this variable by reference. The
    // controller's entry still equals it, since copies of a handler compare equal.
    EventHandler<> removesItself;
    removesItself = EventHandler<>(&log, [&] {
        log.push_back("self");
        events.RemoveEventListener("remove", removesItself);
    });
    events.AddEventListener("remove", removesItself, false);
    events.AddEventListener("remove", EventHandler<>(&b, &Receiver::Plain), false);
    events.AddEventListener("remove", EventHandler<>(&c, &Receiver::Plain), false);
    // The list is self, b, c. Removing self at position 0 moves b there and c to position 1, and
    // the walk goes on at 1, so c runs.
    events.TriggerEvent("remove");
    // The handler after the removed one shifted into its place and was skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "c"}));

    log.clear();
    events.AddEventListener("add", EventHandler<>(&log, [&] {
        log.push_back("adder");
        events.AddEventListener("add", EventHandler<>(&late, &Receiver::Plain), false);
    }), false);
    events.AddEventListener("add", EventHandler<>(&a, &Receiver::Plain), false);
    // The list grows to adder, a, late while the walk is at position 0, so late is reached in the
    // same raise. A second raise would add another late.
    events.TriggerEvent("add");
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "a", "late"}));

    log.clear();
    events.AddEventListener("set", EventHandler<>(&log, [&] {
        log.push_back("setter");
        events.SetEventListener("set", EventHandler<>(&late, &Receiver::Plain));
    }), false);
    events.AddEventListener("set", EventHandler<>(&a, &Receiver::Plain), false);
    // The replacement leaves a single entry at position 0, which the walk has already passed, so
    // neither a nor late runs until the next raise.
    events.TriggerEvent("set");
    EXPECT_EQ(log, (std::vector<std::string>{"setter"}));
    events.TriggerEvent("set");
    EXPECT_EQ(log, (std::vector<std::string>{"setter", "late"}));

    // Dropping the key being raised, handlers and all, ends the raise without harm.
    log.clear();
    events.AddEventListener("drop", EventHandler<>(&log, [&] {
        log.push_back("dropper");
        events.Cleanup();
    }), false);
    events.AddEventListener("drop", EventHandler<>(&a, &Receiver::Plain), false);
    events.TriggerEvent("drop");
    // Unlike after a replacement, a still runs: Cleanup drops the key, but the raise under way
    // finishes the list it started with.
    EXPECT_EQ(log, (std::vector<std::string>{"dropper", "a"}));
    EXPECT_FALSE(events.ContainsEvent("drop"));
}

TEST_F(EventControllerTest, KeysStayUntilCleanupWhichKeepsPermanentOnes) {
    Receiver a = Make("a");
    // Removing from a key that was never added creates that key with an empty list.
    events.RemoveEventListener("never", EventHandler<>(&a, &Receiver::Plain));
    EXPECT_TRUE(events.ContainsEvent("never"));

    events.AddEventListener("emptied", EventHandler<int>(&a, &Receiver::One), false);
    events.RemoveEventListener("emptied", EventHandler<int>(&a, &Receiver::One));
    EXPECT_TRUE(events.ContainsEvent("emptied"));
    // An empty list takes a handler of any signature.
    EXPECT_NO_THROW(events.AddEventListener("emptied", EventHandler<>(&a, &Receiver::Plain), false));

    events.AddEventListener("kept", EventHandler<int>(&a, &Receiver::One), false);
    events.MarkAsPermanent("kept");
    // Marking twice is harmless, and marking an unknown key does not create it, unlike removal.
    events.MarkAsPermanent("kept");
    events.MarkAsPermanent("unused");
    EXPECT_FALSE(events.ContainsEvent("unused"));
    events.Cleanup();
    EXPECT_FALSE(events.ContainsEvent("never"));
    EXPECT_FALSE(events.ContainsEvent("emptied"));
    EXPECT_FALSE(events.ContainsEvent("unused"));
    ASSERT_TRUE(events.ContainsEvent("kept"));
    // A permanent key keeps its handlers through Cleanup, not just its name.
    events.TriggerEvent("kept", 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventControllerTest, RaisingAnUnknownOrEmptyKeyDoesNothing) {
    Receiver a = Make("a");
    events.TriggerEvent("unknown", 1);
    events.RemoveEventListener("empty", EventHandler<int>(&a, &Receiver::One));
    // The removal above created "empty" without storing its int handler, so there is no signature
    // for this raise without arguments to conflict with.
    events.TriggerEvent("empty");
    EXPECT_TRUE(log.empty());
}

}  // namespace
