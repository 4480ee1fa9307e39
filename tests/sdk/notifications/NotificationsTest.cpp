/*
 * Checks the recorded notification service through its stages: initialisation is answered on a
 * later frame, Schedule puts a notification in a queue, Flush moves the queue to the pending list,
 * and Show delivers from there. The other tests cover the refusals and a failed initialisation.
 * The fixture's runtime supplies the frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "sdk/notifications/RecordedNotifications.h"

namespace {

using namespace sdk::notifications;
using namespace std::chrono_literals;

const std::vector<Channel> kChannels = {{"earning_channel0", "收益通知", "收益通知"}, {"reminder_channel1", "提醒通知", "提醒通知"}};

class Notifications : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    RecordedNotifications service;

    // The service becomes ready on the frame after Initialize, hence the step before the check.
    void Ready() {
        service.Initialize(kChannels, nullptr);
        runtime.Step(0.02f);
        ASSERT_TRUE(service.IsInitialized());
    }
};

TEST_F(Notifications, ScheduledOnesReachTheSystemOnFlushAndGoOnCancel) {
    Ready();
    const TimePoint now = std::chrono::system_clock::now();
    Notification once = *service.Create();
    once.body = "巡逻奖励已近上限,速来领取";
    once.deliveryTime = now + 480min;
    Notification daily = *service.Create();
    daily.deliveryTime = now + 1200min;
    daily.repeatInterval = 24h;
    const int a = service.Schedule(once, "earning_channel0").id;
    const int b = service.Schedule(daily, "reminder_channel1").id;
    // An id of 0 would mean that nothing was scheduled, so both must be nonzero and distinct.
    EXPECT_TRUE(a && b && a != b);
    // Until Flush runs, scheduled notifications are not pending.
    EXPECT_TRUE(service.pending().empty());
    service.Flush();
    ASSERT_EQ(service.pending().size(), 2u);
    EXPECT_EQ(service.pending()[0].deliveryTime, now + 480min);

    service.Show(a);
    service.Show(b);
    EXPECT_EQ(service.shown().size(), 2u);
    // Showing takes the one-off out of the pending list but keeps the one with a repeat interval:
    // 2 - 1 = 1.
    EXPECT_EQ(service.pending().size(), 1u) << "the daily one stays for its next time";
    service.DismissAll();
    service.CancelAll();
    EXPECT_TRUE(service.shown().empty());
    EXPECT_TRUE(service.pending().empty());
    EXPECT_EQ(service.calls().Count("Schedule"), 2);
}

TEST_F(Notifications, WhatCannotBeScheduledSaysWhy) {
    EXPECT_EQ(service.Create(), std::nullopt);
    EXPECT_EQ(service.Schedule({}, "earning_channel0").error, "not initialised");
    Ready();
    Notification bad;
    bad.repeatInterval = 0s;
    // Each refused call has one thing wrong, the channel here and the interval next, so the
    // message shows which check answered.
    EXPECT_EQ(service.Schedule({}, "other").error, "unknown channel other");
    EXPECT_EQ(service.Schedule(bad, "reminder_channel1").error, "repeat interval must be positive");
    EXPECT_TRUE(service.queued().empty());
}

TEST_F(Notifications, InitialisationCanFailByScriptOrByBadChannels) {
    std::vector<bool> answers;
    // The first service fails by its script, the second because the same channel is passed twice.
    RecordedNotifications failing({{false}, std::nullopt});
    failing.Initialize(kChannels, [&](bool ok) { answers.push_back(ok); });
    RecordedNotifications doubled;
    doubled.Initialize({kChannels[0], kChannels[0]}, [&](bool ok) { answers.push_back(ok); });
    // Even a certain failure is reported on the next frame, not inside Initialize.
    EXPECT_TRUE(answers.empty());
    runtime.Step(0.02f);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

}  // namespace
