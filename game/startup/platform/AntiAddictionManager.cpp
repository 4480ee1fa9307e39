/*
 * Stands between the game and the anti-addiction kit. InitAntiAddiction starts the kit,
 * UpdateTimeLimit stores the play window and logs the player in, and the kit's answers come back
 * through onAntiAddictionHandler, which queues them for HandleResult on the main thread. There the
 * verified band is taken over and the game-server login goes on. Payment checks use that band
 * together with the month's total, which is recomputed from the purchase records.
 */
#include "game/startup/platform/AntiAddictionManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MainThreadDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"
#include "game/startup/platform/MinorOnlineTimeManager.h"

SC_STATIC(AntiAddictionManager, instance_);

namespace {

namespace kit = sdk::antiaddiction;

constexpr const char* kBandKey = "UserVerifyRealNameState";
// Caps in hundredths of a yuan, like the amounts they are compared with: 5000 is the 50 yuan for
// one payment and 20000 the 200 yuan a month named in the teen text. The message texts state the
// same figures in words, so both must change together.
constexpr int kTeenPayLimit = 5000;
constexpr int kTeenMonthPayLimit = 20000;
constexpr int kYoungPayLimit = 10000;
constexpr int kYoungMonthPayLimit = 40000;

// Must stay above the message constants that are built from it: strings in one source file are
// constructed in the order they are written.
const std::string kRules =
    "您当前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》《关于进一步"
    "严格管理 切实防止未成年人沉迷网络游戏的通知》要求，";

// Fills the first "{0}" and returns text without one unchanged.
std::string WithRemaining(const std::string& text, int remainingYuan) {
    std::string filled = text;
    const auto at = filled.find("{0}");
    if (at != std::string::npos) filled.replace(at, 3, std::to_string(remainingYuan));
    return filled;
}

// The month's allowance left, in whole yuan, never below 0.
int RemainingYuan(int monthLimit, int total) { return std::max(0, monthLimit - total) / 100; }

// Builds a message with a single button by hiding cancel and close. An empty onOK means the button
// has no action of its own.
void ShowMessage(const std::string& content, const std::string& okText, std::function<void()> onOK) {
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Title = AntiAddictionManager::String_MessageTitle;
    model->Content = content;
    model->TextOK = okText;
    model->OKCallback = std::move(onOK);
    model->IsHideClose = true;
    model->IsHideCancel = true;
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}

// The table is also a filter: HandleResult logs a code that is not listed here and stops, so a new
// case in its switch needs an entry here as well.
const std::map<int, const char*>& ResultTexts() {
    static const std::map<int, const char*> texts = {
        {kit::code::EnterGame, "进入游戏成功"},     {kit::code::SwitchAccount, "点击切换账号"},
        {kit::code::RealNameSuccess, "实名成功"},   {kit::code::RealNameFailed, "实名失败"},
        {kit::code::PayUnlimited, "付费不受限制"},  {kit::code::PayLimited, "付费受限："},
        {kit::code::PlayTimeLimit, "游戏时长已达限制"}, {kit::code::OpenRealName, "打开实名窗口"},
        {kit::code::ChatUnlimited, "聊天无限制"},   {kit::code::UserTypeChanged, "用户类型变更"},
        {kit::code::WindowPopped, "SDK窗口弹出"},   {kit::code::WindowDismissed, "SDK窗口消失"},
        {kit::code::WindowShown, "SDK窗口显示"},
    };
    return texts;
}

// Turns a stored or reported number into a band. Anything outside 0 to 4, such as 7 from a damaged
// store, becomes Unknown, for which CheckPaymentLimit refuses payments.
VerifyRealNameState BandOf(int value) {
    return value >= 0 && value <= 4 ? static_cast<VerifyRealNameState>(value) : VerifyRealNameState::Unknown;
}

}  // namespace

const std::string AntiAddictionManager::String_MessageTitle = "温馨提示";
const std::string AntiAddictionManager::LoginTimeLimitContent =
    kRules + "周五、周六、周日及法定节假日 20 点 -  21 点之外为健康保护时段。当前时间段无法游玩，请合理安排时间。";
const std::string AntiAddictionManager::PlayTimeRemainTenTips =
    kRules +
    "周五、周六、周日及法定节假日 20 点 -  21 点之外为健康保护时段。当前剩余游玩时间不足 10 分钟，请提前做好准备，"
    "以免造成数据丢失。";
const std::string AntiAddictionManager::PaymentLimitContent_Child = kRules + "未满8周岁的用户无法进行游戏充值。";
// The "{0}" is replaced by the month's remaining yuan when the message is shown.
const std::string AntiAddictionManager::PaymentLimitContent_Teen =
    kRules + "8周岁以上未满16周岁的用户，单次充值金额不得超过50元人民币，每月充值金额不得超过200元人民币。\n当月剩余可付费金额：{0}元";
const std::string AntiAddictionManager::PaymentLimitContent_Young =
    kRules + "16周岁以上未满18周岁的用户，单次充值金额不得超过100元人民币，每月充值金额不得超过400元人民币。\n当月剩余可付费金额：{0}元";

// A statics reset destroys the object, so a reference must not be kept across one.
AntiAddictionManager& AntiAddictionManager::Instance() {
    if (!instance_) instance_ = std::make_unique<AntiAddictionManager>();
    return *instance_;
}

// Takes effect once. Without a kit the flag stays false, so a later call can still start the layer
// after a kit has been set.
void AntiAddictionManager::InitAntiAddiction(const std::string& apiAddress, const std::string& userId,
                                             const std::string& token) {
    if (isAntiAddictInited) return;
    if (!kit) {
        engine::Debug::LogWarning("InitAntiAddiction: no anti-addiction kit");
        return;
    }
    // Results are handed to the main thread through the dispatcher, whose host must exist to drain it.
    Game::Utils::MainThreadDispatcher::Instance();
    // The callback is a static function, so the kit holds no pointer to this manager.
    kit->Start(&AntiAddictionManager::onAntiAddictionHandler);
    sdk::antiaddiction::KitConfig config;
    config.realNameVerification = true;
    // The kit's own payment limit is off; CheckPaymentLimit applies the caps instead.
    config.paymentLimit = false;
    config.onlineTimeLimit = true;
    config.showSwitchAccount = false;
    config.sdkVerification = true;
    config.codeVerification = true;
    config.serverVerification = true;
    config.realNameDuration = -1;
    config.apiAddress = apiAddress;
    config.userId = userId;
    config.token = token;
    kit->Configure(config);
    isAntiAddictInited = true;
}

// The login at the end runs whatever the text was. Blank or unreadable text leaves the window held
// so far in place, because the assignment happens after reading has succeeded.
void AntiAddictionManager::UpdateTimeLimit(const std::string& json) {
    engine::Debug::Log("UpdateTimeLimit: " + json);
    if (json.find_first_not_of(" \t\r\n") != std::string::npos) {
        try {
            // The leading :: is needed because the member of the same name hides the type inside
            // this class.
            MinorPlayTimeLimitInfo = json_record::ReadRecord<::MinorPlayTimeLimitInfo>(
                json_record::ParseJson(json, "MinorPlayTimeLimitInfo"), "MinorPlayTimeLimitInfo");
        } catch (const std::exception& error) {
            // No window is no playing time for a minor: the checks refuse without one.
            engine::Debug::LogWarning(std::string("UpdateTimeLimit: unreadable window: ") + error.what());
        }
    }
    CheckVerifyRealName(BandOf(UserPrefsX::GetInt(kBandKey, 0)));
}

void AntiAddictionManager::CheckVerifyRealName(VerifyRealNameState band) {
    engine::Debug::Log("CheckVerifyRealName: " + std::to_string(static_cast<int>(band)));
    if (!kit) {
        engine::Debug::LogWarning("CheckVerifyRealName: no anti-addiction kit");
        return;
    }
    // The cast passes the number unchanged, so both enumerations must keep the same numbering.
    // VerifyRealNameOver relies on this in the other direction.
    kit->Login(UserData::UserId, static_cast<sdk::antiaddiction::UserType>(band));
}

void AntiAddictionManager::onAntiAddictionHandler(int code, const std::string& message) {
    engine::Debug::Log("onAntiAddictionHandler: " + std::to_string(code) + " ==> " + message);
    // The task runs later, so it owns copies of both values. The instance is tested inside the
    // task because a reset may drop it while the task waits.
    Game::Utils::MainThreadDispatcher::AddTask([code, message] {
        if (instance_) instance_->HandleResult(code, message);
    });
}

// Runs on the main thread as a queued task. Known codes without a case of their own are logged and
// need no action.
void AntiAddictionManager::HandleResult(int code, const std::string& message) {
    const auto& texts = ResultTexts();
    const auto found = texts.find(code);
    if (found == texts.end()) {
        engine::Debug::Log("onAntiAddictionHandler" + std::to_string(code));
        return;
    }
    engine::Debug::Log(code == kit::code::PayLimited ? found->second + message : std::string(found->second));
    switch (code) {
        case kit::code::EnterGame:
            // The band is taken over first, so it is current when CointinueToGame asks whether the
            // player may log in.
            VerifyRealNameOver();
            CointinueToGame();
            break;
        case kit::code::RealNameSuccess:
            VerifyRealNameOver();
            break;
        // The exchange empties the listener before calling it, so each listener answers one query,
        // and one that registers a successor does not have it wiped out.
        case kit::code::PayUnlimited:
        case kit::code::PayLimited:
            // The listener hears whether the payment may go on: yes only when the kit says unlimited.
            if (auto listener = std::exchange(OnPayLimitListener, nullptr)) listener(code == kit::code::PayUnlimited);
            break;
        default:
            break;
    }
}

// Takes the band from the kit into memory and writes the store when the two differ. Registration
// at the end runs even if nothing changed.
void AntiAddictionManager::VerifyRealNameOver() {
    if (!kit) return;
    const VerifyRealNameState reported = BandOf(static_cast<int>(kit->GetUserType(UserData::UserId)));
    const VerifyRealNameState stored = BandOf(UserPrefsX::GetInt(kBandKey, 0));
    engine::Debug::Log("verifyRealName: " + std::to_string(static_cast<int>(reported)) + " ==> " +
                       std::to_string(static_cast<int>(stored)));
    // The kit's word is the only verification; the stored band only follows it.
    UserVerifyRealName = reported;
    if (reported != stored) {
        UserPrefsX::SetInt(kBandKey, static_cast<int>(reported));
        UserPrefsX::Save();
    }
    ByteDanceAD::OnRegister(UserData::UserId);
}

// A refusal by MinorCheckLogin ends the road here, and so does a missing loader.
void AntiAddictionManager::CointinueToGame() {
    if (!MinorOnlineTimeManager::Instance()->MinorCheckLogin()) return;
    if (GameLoader* loader = GameLoader::Instance()) loader->DoGameLoginToGameServer();
}

void AntiAddictionManager::OnApplicationPause(bool paused) {
    if (!kit) return;
    if (paused) {
        kit->Pause();
    } else {
        kit->Resume();
    }
}

// Recomputes the total from the purchase records, replacing the number held before. Without shop
// data or records the total is 0.
void AntiAddictionManager::LoadCurrentMonthPayment() {
    const auto& shop = UserData::userShopData;
    if (!shop || !shop->PurchaseRecords) {
        CurrentMonthPayNum = 0;
        return;
    }
    const DateTime today = UserData::Today();
    const auto ymd = today.YearMonthDay();
    // Midnight on the first of the current month, in the same kind of time as today. On 17 May a
    // purchase of 1 May 00:00 counts and one of 30 April 23:59 does not.
    const DateTime monthStart(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())), 1, 0,
                              0, 0, 0, today.Kind());
    long long total = 0;
    for (const UserPurchaseRecord& record : *shop->PurchaseRecords) {
        if (UserData::ToLocalDateTime(record.purchaseTime) >= monthStart) total += record.amount;
    }
    // The sum is kept in 64 bits and brought into the range of int at the end, so large records
    // cannot wrap to a negative total.
    CurrentMonthPayNum = static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
    if (kit) kit->SetPayment(CurrentMonthPayNum);
}

// Keeps the total current between recomputations; the next LoadCurrentMonthPayment replaces it
// with the sum of the records.
void AntiAddictionManager::UpdateMonthlyPayment(int amount) {
    CurrentMonthPayNum += amount;
    if (kit) kit->SetPayment(CurrentMonthPayNum);
}

bool AntiAddictionManager::CheckPaymentLimit(int amount) {
    LoadCurrentMonthPayment();
    const int total = CurrentMonthPayNum;
    engine::Debug::Log("CheckPaymentLimit: " + std::to_string(amount) + ", " + std::to_string(total));
    // Added in 64 bits, so a large amount cannot overflow and slip below the cap.
    const long long after = static_cast<long long>(amount) + total;
    switch (UserVerifyRealName) {
        case VerifyRealNameState::Adult:
            return true;
        case VerifyRealNameState::Young:
            // Both caps include their limit. With 33000 already paid, 8000 passes the single cap
            // of 10000, but 41000 exceeds 40000, so it is refused and the message gives (40000 -
            // 33000) / 100 = 70 yuan left.
            if (amount > 0 && amount <= kYoungPayLimit && after <= kYoungMonthPayLimit) return true;
            ShowMessage(WithRemaining(PaymentLimitContent_Young, RemainingYuan(kYoungMonthPayLimit, total)),
                        Texts::String_OK(), {});
            return false;
        case VerifyRealNameState::Teen:
            if (amount > 0 && amount <= kTeenPayLimit && after <= kTeenMonthPayLimit) return true;
            ShowMessage(WithRemaining(PaymentLimitContent_Teen, RemainingYuan(kTeenMonthPayLimit, total)),
                        Texts::String_OK(), {});
            return false;
        case VerifyRealNameState::Child:
            ShowMessage(PaymentLimitContent_Child, Texts::String_OK(), {});
            return false;
        // Leaves the switch for the general refusal below: without a verified band no payment
        // passes.
        case VerifyRealNameState::Unknown:
            break;
    }
    ShowMessage("支付受限", Texts::String_OK(), {});
    return false;
}

// Before the layer is started the answer is yes and no cap applies. A product that is missing from
// the table, or has an empty entry there, is checked at the caller's price.
bool AntiAddictionManager::CheckPaymentStart(const std::string& productId, int callerPrice) {
    if (!isAntiAddictInited) return true;
    int price = callerPrice;
    if (GameDataManager::ProductDescs) {
        const auto found = GameDataManager::ProductDescs->find(productId);
        if (found != GameDataManager::ProductDescs->end() && found->second) price = found->second->Price;
    }
    return CheckPaymentLimit(price);
}

// The time messages offer only "quit": outside the window a minor may not play on, and a second
// button would let the dialog be dismissed and play go on.
void AntiAddictionManager::ShowLoginTimeLimitMessage() {
    ShowMessage(LoginTimeLimitContent, Texts::String_Quit(), [] { engine::Application::Quit(); });
}

void AntiAddictionManager::ShowPlayTimeLimitMessage() {
    ShowMessage(LoginTimeLimitContent, Texts::String_Quit(), [] { engine::Application::Quit(); });
}

void AntiAddictionManager::ShowPlayTimeRemainTenTips() { ShowMessage(PlayTimeRemainTenTips, Texts::String_OK(), {}); }
