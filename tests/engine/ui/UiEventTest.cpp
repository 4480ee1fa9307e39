/*
 * Checks how a UiEvent behaves when listeners change it during a call, when one throws, and when
 * the event is copied. The tests register lambdas that append to a list or bump a counter, invoke
 * the event and compare the result, order included. The rule behind the expected lists is that a
 * removal counts at once, even in a call under way, while an addition waits for an Invoke that
 * starts later.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/ui/UiEvent.h"

namespace enginetest {
namespace {

using engine::ui::UiEvent;

TEST(UiEvent, ListenerRemovingItselfDuringInvokeLetsTheOthersRun) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the lambda, which reads the id through a reference at Invoke time, after
    // AddListener has returned it.
    int selfId = 0;
    event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    selfId = event.AddListener([&](int v) {
        calls.push_back("self" + std::to_string(v));
        event.RemoveListener(selfId);
    });
    event.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "self1", "c1", "a2", "c2"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(UiEvent, ChangesDuringInvokeApplyFromTheNextCall) {
    UiEvent<> event;
    std::vector<std::string> calls;
    int laterId = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(laterId);                          // not yet called this round: skipped
        event.AddListener([&] { calls.push_back("added"); });  // waits for the next Invoke
    });
    laterId = event.AddListener([&] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(event.RemoveListener(laterId));
}

// A call made from inside a handler: what it removes or adds shows in the outer call as in any other
// change during a call, and places seen by the outer call do not shift under it.
TEST(UiEvent, ChangesDuringANestedCallKeepTheOuterCallsPlaces) {
    UiEvent<> event;
    std::vector<std::string> calls;
    int cId = 0;
    bool nested = false;
    event.AddListener([&] {
        calls.push_back("a");
        if (nested) return;
        nested = true;
        // Runs the list again inside the outer call; the flag makes the inner "a" return early,
        // which ends the recursion.
        event.Invoke();
        nested = false;
    });
    event.AddListener([&] {
        calls.push_back("b");
        if (!nested) return;
        event.RemoveListener(cId);
        event.AddListener([&] { calls.push_back("d"); });
    });
    cId = event.AddListener([&] { calls.push_back("c"); });
    event.Invoke();
    // The inner call gives a, b, and its b removes c and adds d; the outer call goes on with b,
    // finds c gone and leaves d for later.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b", "b"}));
    EXPECT_EQ(event.listenerCount(), 3);
    calls.clear();
    event.Invoke();
    // The d from the first round runs in both calls; the one added by this round's inner b runs in
    // neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b", "d", "b", "d"}));
}

TEST(UiEvent, ClearedDuringACallNoneRunsAfterAndAdditionsWait) {
    UiEvent<> event;
    std::vector<std::string> calls;
    event.AddListener([&] {
        calls.push_back("a");
        event.RemoveAllListeners();
        // Uses its captures after the clear removed this very handler, so the running callable
        // must stay alive until it returns.
        event.AddListener([&] { calls.push_back("new"); });
    });
    event.AddListener([&] { calls.push_back("b"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(event.listenerCount(), 1);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "new"}));
}

TEST(UiEvent, ThrowingListenerIsLoggedAndOthersStillRun) {
    engine::LogCapture logs;
    UiEvent<> event;
    int calls = 0;
    event.AddListener([] { throw std::runtime_error("broken listener"); });
    event.AddListener([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "broken listener"), 1);
}

TEST(UiEvent, CopyStartsWithoutListeners) {
    UiEvent<> event;
    int calls = 0;
    event.AddListener([&] { ++calls; });
    // Only the copy is invoked, so a count above 0 would mean that it took over the listener.
    UiEvent<> copy = event;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.listenerCount(), 0);
}

}  // namespace
}  // namespace enginetest
