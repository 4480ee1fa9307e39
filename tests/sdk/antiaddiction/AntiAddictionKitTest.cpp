/*
 * Plays logins against ScriptedAntiAddictionKit and collects the codes it reports through the
 * callback given to Start. Login only queues its codes: they come out one for each stepped frame,
 * stop while the kit is paused, and go on after Resume. The tests also check which user type a
 * login leaves behind and what the kit records of its calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "sdk/antiaddiction/ScriptedAntiAddictionKit.h"

namespace {

using namespace sdk::antiaddiction;

class Kit : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    std::vector<int> codes;

    void Begin(ScriptedAntiAddictionKit& kit) {
        kit.Start([this](int c, const std::string&) { codes.push_back(c); });
        KitConfig config;
        config.token = "secret-kit-token";
        kit.Configure(config);
    }
    void Frames(int n) { runtime.StepFrames(n, 0.02f); }
};

TEST_F(Kit, EachLoginPlaysItsCodesOneAFrameAndLeavesItsBand) {
    struct Case {
        LoginStep step;  // empty codes: the default
        UserType given;
        std::vector<int> codes;
        // A step with no type of its own leaves the one passed to Login: {1030} with Child stays
        // Child.
        UserType after;
    };
    const std::vector<Case> cases = {
        {{}, UserType::Unknown, {1060, 1010, 500}, UserType::Adult},
        {{}, UserType::Teen, {500}, UserType::Teen},
        {{{1060, 1010, 500}, UserType::Young}, UserType::Unknown, {1060, 1010, 500}, UserType::Young},
        {{{1060, 1015}, std::nullopt}, UserType::Unknown, {1060, 1015}, UserType::Unknown},
        {{{1030}, std::nullopt}, UserType::Child, {1030}, UserType::Child},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.back());
        codes.clear();
        ScriptedAntiAddictionKit kit;
        // With no scripted step the kit uses its default, which depends on the given type: Unknown
        // plays three codes and ends as Adult, Teen plays 500 alone and stays Teen.
        if (!c.step.codes.empty()) kit.script().login.push_back(c.step);
        Begin(kit);
        kit.Login("u1", c.given);
        EXPECT_TRUE(codes.empty());
        Frames(1);
        EXPECT_EQ(codes.size(), 1u) << "one code a frame";
        // Four frames in all, one more than the longest list, so a surplus code would show up.
        Frames(3);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(kit.GetUserType("u1"), c.after);
    }
}

TEST_F(Kit, ALoginThatCannotBeMadeStillAnswersAndPausedResultsWaitForTheResume) {
    ScriptedAntiAddictionKit unconfigured;
    unconfigured.Start([this](int c, const std::string&) { codes.push_back(c); });
    // Configure was never called; the login must still answer, with 1015 alone, or the game would
    // wait forever.
    unconfigured.Login("u1", UserType::Adult);
    Frames(1);
    EXPECT_EQ(codes, (std::vector<int>{1015}));

    codes.clear();
    ScriptedAntiAddictionKit kit;
    Begin(kit);
    kit.Login("u1", UserType::Unknown);
    Frames(1);
    kit.Pause();
    // Five frames would be enough for the two codes left, so their absence is due to the pause.
    Frames(5);
    EXPECT_EQ(codes, (std::vector<int>{1060}));
    kit.Resume();
    Frames(3);
    EXPECT_EQ(codes, (std::vector<int>{1060, 1010, 500}));
    EXPECT_EQ(kit.GetUserType("nobody"), UserType::Unknown);
    // The token passed to Configure must not turn up in the recorded arguments.
    for (const auto& call : kit.calls().All()) {
        for (const std::string& arg : call.args) EXPECT_EQ(arg.find("secret-kit-token"), std::string::npos);
    }
}

}  // namespace
