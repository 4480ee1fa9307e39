/*
 * Decides whether a payment fits the limits of the player's age band, then either runs the
 * caller's action or raises a message box event with the reason. It keeps no running total: the
 * month's sum comes in with each call.
 */
#include "game/startup/platform/PayLimit.h"

#include <algorithm>

#include "game/core/EventDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"

SC_STATIC(PayLimit, instance_);

namespace {

// The constructor copies this into two texts, so Instance() must not be called before this string
// is initialised.
const std::string kRules =
    "己被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》《关于进一步严格管理 "
    "切实防止未成年人沉迷网络游戏的通知》要求, ";

}  // namespace

PayLimit& PayLimit::Instance() {
    if (!instance_) instance_ = std::make_unique<PayLimit>();
    return *instance_;
}

PayLimit::PayLimit()
    : limitPayMessageContentChild(
          "您目前为未成年人帐号，已被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》《关于进一步"
          "严格管理 切实防止未成年人沉迷网络游戏的通知》要求, 本游戏不为未满8周岁的用户提供游戏充值服务。"),
      limitPayMessageContentTeen("您目前为未成年人账号，" + kRules +
                                 "游戏中8周岁以上未满16周岁的用户，单次充值金额不得超过50元人民币，每月充值金额不得超过200元"
                                 "人民币。\n当月剩余可付费金额：{0}元"),
      limitPayMessageContentYoung("您目前为未成年人账号，" + kRules +
                                  "游戏中16周岁以上未满18周岁的用户，单次充值金额不得超过100元人民币，每月充值金额不得超过400"
                                  "元人民币。\n当月剩余可付费金额：{0}元") {}

void PayLimit::CheckPayLimit(VerifyRealNameState band, int amount, int monthTotal, const std::function<void()>& action) {
    // Summed in 64 bits so that two large ints cannot overflow past the month check.
    const long long after = static_cast<long long>(amount) + monthTotal;
    const bool teen = band == VerifyRealNameState::Teen;
    const bool young = band == VerifyRealNameState::Young;
    const int perPayment = teen ? teenPayLimit : youngPayLimit;
    const int perMonth = teen ? teenMonthPayLimit : youngMonthPayLimit;
    // A band that is neither Adult, Teen nor Young is refused whatever the amount, and gets the
    // child text.
    const bool allowed = band == VerifyRealNameState::Adult ||
                         ((teen || young) && amount > 0 && amount <= perPayment && after <= perMonth);
    if (allowed) {
        if (action) action();
        return;
    }
    std::string content = limitPayMessageContentChild;
    if (teen || young) {
        content = teen ? limitPayMessageContentTeen : limitPayMessageContentYoung;
        // The text must contain "{0}", or replace throws. A teen with 18000 already paid who asks
        // for 3000 reaches 21000, over 20000, and is shown (20000 - 18000) / 100 = 20 yuan left.
        content.replace(content.find("{0}"), 3, std::to_string(std::max(0, perMonth - monthTotal) / 100));
    }
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Title = limitPayMessageTitle;
    model->Content = content;
    model->TextOK = Texts::String_OK();
    model->IsHideClose = true;
    model->IsHideCancel = true;
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}
