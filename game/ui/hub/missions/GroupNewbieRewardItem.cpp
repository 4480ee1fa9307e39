/*
 * Runs a reward tier for four activity kinds, which differ only in where the tiers, counter and
 * claimed list come from and in the name they claim with. Init draws the label and lets Check
 * compare the counter with the threshold, which sets isShowInfo. OnClick reads that flag to choose
 * between opening the preview and sending a claim. A successful claim pays the rewards first and
 * then marks the row through MarkClaimed. Opening and closing the preview are delayed steps whose
 * timing depends on each other.
 */
#include "game/ui/hub/missions/GroupNewbieRewardItem.h"

#include <algorithm>
#include <memory>

#include "engine/object/Later.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/RewardReply.h"
#include "game/ui/hub/widgets/CellTemplates.h"
#include "game/ui/hub/widgets/ShowRewardItem.h"

using namespace mission_parts;

namespace {

constexpr const char* kOpenClip = "B_GroupTalentInfo";
constexpr const char* kCloseClip = "B_GroupTalentInfo_Close";

// What each kind claims with.
struct Kind {
    const char* product;  // the purchase's product name, or the boss handler's name
    const char* source;
    bool bossHandler;
};

// Identifiers start at 1 and the table at 0, so 3 gives kinds[2], the special package; 0 or 5
// gives null, which callers treat as an unknown kind. The table order must match the case numbers
// in TierOf, Counter and Claimed.
const Kind* KindOf(int activityId) {
    static const Kind kinds[] = {{"NewbieSevenReward", "开服七日乐奖励", false},
                                 {"NewbieLuckySpinReward", "幸运转盘奖励", false},
                                 {"NewbieSpecialPackageReward", "特惠礼包奖励", false},
                                 {"WorldBossWeeklyReward", "世界BOSS奖励", true}};
    return activityId >= 1 && activityId <= 4 ? &kinds[activityId - 1] : nullptr;
}

// A list that is not there, an index outside it or a null row yields no tier. A row without
// rewards still yields a tier with an empty list, so TierCount counts it.
std::optional<GroupNewbieRewardItem::Tier> FromRows(const std::optional<GameDataManager::List<ActivityLoginReward>>& rows, int index) {
    if (!rows || index < 0 || index >= static_cast<int>(rows->size()) || !(*rows)[index]) return std::nullopt;
    const ActivityLoginReward& row = *(*rows)[index];
    return GroupNewbieRewardItem::Tier{row.Count, row.Reward.value_or(std::vector<RewardInfo>{})};
}

// A null list reads as nothing claimed; otherwise the caller gets its own copy.
std::vector<int> ListOf(const std::vector<int>* list) { return list ? *list : std::vector<int>{}; }

}  // namespace

engine::GameObject* GroupNewbieRewardItem::LoadTemplate() {
    return celltemplates::Load("GroupNewbieRewardItem", [](engine::GameObject& root) { root.AddComponent<GroupNewbieRewardItem>(); });
}

// Returns null when no copy could be made, so callers have to check before calling Init.
GroupNewbieRewardItem* GroupNewbieRewardItem::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(LoadTemplate(), parent);
    return copy ? copy->GetComponent<GroupNewbieRewardItem>() : nullptr;
}

// Brings the sources to one shape: the threshold is Times for the world boss and Count for the
// rest. Going past the end is a normal call here, because TierCount relies on getting no tier
// back.
std::optional<GroupNewbieRewardItem::Tier> GroupNewbieRewardItem::TierOf(int activityId, int index) {
    switch (activityId) {
        case 1: return FromRows(GameDataManager::NewbieSevenRewardDatas, index);
        case 2: return FromRows(GameDataManager::LuckSpinRewardDatas, index);
        case 3: {
            const auto& rows = SpecialPackageSystem::SpecialPackageBuyDaysRewards;
            if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
            return Tier{rows[index].Count, rows[index].Reward.value_or(std::vector<RewardInfo>{})};
        }
        case 4: {
            const auto& rows = WorldBossSystem::WorldBossWeeklyRewards();
            if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
            return Tier{rows[index].Times, rows[index].GradeRewards.value_or(std::vector<RewardInfo>{})};
        }
        default: return std::nullopt;
    }
}

// Probes upwards from 0 until TierOf finds nothing: with tiers at 0 and 1, index 2 fails and the
// result is 2. A null row in the middle of a list would end the count there, and an unknown kind
// gives 0.
int GroupNewbieRewardItem::TierCount(int activityId) {
    int count = 0;
    while (TierOf(activityId, count)) ++count;
    return count;
}

int GroupNewbieRewardItem::Counter(int activityId) {
    switch (activityId) {
        case 1: return UserData::ActivityLevelNewbie();
        case 2: return UserData::ActivityLevelLuckySpin();
        case 3: return SpecialPackageSystem::SpecialPackageAdditionalBuyDays();
        case 4: return WorldBossSystem::WorldBossWeeklyTimes();
        default: return 0;
    }
}

// The entries are compared with tier thresholds in Check, not with row indices.
std::vector<int> GroupNewbieRewardItem::Claimed(int activityId) {
    switch (activityId) {
        case 1: return ListOf(UserData::ActivityNewbieChestList());
        case 2: return ListOf(UserData::ActivityLuckySpinChestList());
        case 3: return SpecialPackageSystem::SpecialPackageBuyDaysRewardHasGet();
        case 4: return WorldBossSystem::WorldBossWeeklyRewardHasGet();
        default: return {};
    }
}

void GroupNewbieRewardItem::Awake() {
    TextActvityAmount = Get<engine::ui::Text>(*this, "TextActvityAmount");
    TextActvityAmountUp = Get<engine::ui::Text>(*this, "TextActvityAmountUp");
    ImgNoGet = Widget(*this, "ImgNoGet");
    ImgGotted = Widget(*this, "ImgGotted");
    EffectCanGet = Widget(*this, "EffectCanGet");
    ContentShowInfo = Widget(*this, "ContentShowInfo");
    ImgShowBg = Widget(*this, "ImgShowBg");
    ContentShowItem = Widget(*this, "ContentShowItem");
    button = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    shakeAnim = engine::Ref<engine::Animation>(PlayerOf(*gameObject(), {"Shake"}, true));
    if (engine::GameObject* preview = ContentShowInfo.Get()) {
        showInfoAnim = engine::Ref<engine::Animation>(PlayerOf(*preview, {kOpenClip, kCloseClip}, false));
    }
    // OnDestroy removes this listener with the same event, object and method; the two calls must
    // stay matched, or the dispatcher would keep calling a destroyed row.
    EventDispatcher::AddEventListener(Texts::EventClostShowInfo, this, &GroupNewbieRewardItem::CloseContentShowInfo);
}

void GroupNewbieRewardItem::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventClostShowInfo, this, &GroupNewbieRewardItem::CloseContentShowInfo);
}

void GroupNewbieRewardItem::Init(int index, int activityId) {
    current = index;
    SetShown(ContentShowInfo, false);
    // True means a press opens the preview. It is the starting value, and Check settles it below
    // for a known kind.
    isShowInfo = true;
    SetLooping(shakeAnim, false);
    if (!KindOf(activityId)) return;
    const std::optional<Tier> tier = TierOf(activityId, index);
    // A tier that cannot be read is labelled "0".
    const std::string label = std::to_string(tier ? tier->threshold : 0);
    // Kind 3 writes to its own label, TextActvityAmountUp, and the other kinds to
    // TextActvityAmount; the unused one is hidden so that a single threshold shows.
    const bool up = activityId == 3;
    if (engine::ui::Text* text = TextActvityAmount.Get()) {
        text->gameObject()->SetActive(!up);
        if (!up) text->text = label;
    }
    if (engine::ui::Text* text = TextActvityAmountUp.Get()) {
        text->gameObject()->SetActive(up);
        if (up) text->text = label;
    }
    Check(gameObject(), Counter(activityId), index, activityId);
}

// Sets the row to one of three states. With a threshold of 30, a counter of 20 leaves it closed
// and a press previews; a counter of 30 makes it claimable; once 30 is in the claimed list it
// shows as claimed. The animation and button are taken from `target`, while the other widgets are
// this row's own.
void GroupNewbieRewardItem::Check(engine::GameObject* target, int counter, int index, int activityId) {
    const std::optional<Tier> tier = KindOf(activityId) ? TierOf(activityId, index) : std::nullopt;
    const int threshold = tier ? tier->threshold : 0;
    const std::vector<int> claimed = KindOf(activityId) ? Claimed(activityId) : std::vector<int>{};
    engine::Ref<engine::Animation> anim(target ? target->GetComponent<engine::Animation>() : nullptr);
    SetShown(ImgNoGet, true);
    if (counter < threshold) {
        SetLooping(anim, false);
        isShowInfo = true;
        SetShown(ImgGotted, false);
        SetShown(EffectCanGet, false);
        return;
    }
    // From here the counter has reached the threshold. The claimable look is set first and the
    // claimed branch then overrides parts of it, so the order of the two blocks matters.
    SetShown(EffectCanGet, true);
    SetLooping(anim, true);
    isShowInfo = false;
    SetShown(ImgGotted, false);
    if (std::find(claimed.begin(), claimed.end(), threshold) != claimed.end()) {
        SetShown(ImgNoGet, false);
        SetLooping(anim, false);
        if (auto* live = target ? target->GetComponent<engine::ui::Button>() : nullptr) live->interactable = false;
        SetShown(ImgGotted, true);
        SetShown(EffectCanGet, false);
    }
}

void GroupNewbieRewardItem::OnClick(int activityId) {
    // Sent before anything else so that an open preview on any listening row closes, this row's
    // included; ShowInfo's delay has to allow for that.
    EventDispatcher::TriggerEvent(Texts::EventClostShowInfo);
    const Kind* kind = KindOf(activityId);
    if (isShowInfo) {
        const std::optional<Tier> tier = kind ? TierOf(activityId, current) : std::nullopt;
        ShowInfo(tier ? tier->rewards : std::vector<RewardInfo>{});
        return;
    }
    if (!kind) return;
    ShowLoading(true);
    engine::Ref<GroupNewbieRewardItem> self(this);
    const std::string source = kind->source;
    // One reply serves both requests: the boss handler receives it directly with an optional
    // payload, and the purchase call goes through a small wrapper that passes a plain string.
    auto reply = [self, source, activityId](bool success, const std::optional<std::string>& payload) {
        ShowLoading(false);
        if (!success) return;
        // An absent payload is read as an empty JSON array.
        std::vector<RewardInfo> rewards = reward_reply::Read(payload.value_or("[]"), source);
        // Payment comes before the row is looked up, so the rewards are granted even if the row
        // was destroyed during the request.
        GameHelper::PayReward(rewards, source, true);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
        GroupNewbieRewardItem* row = self.Get();
        if (!row) return;
        switch (activityId) {
            case 1: row->OnClaimNewbieReward(); break;
            case 2: row->OnClaimLuckyReward(); break;
            case 3: row->OnClaimSpecialPackageReward(); break;
            // Only kind 4 gets here, since KindOf has already turned away identifiers outside 1 to
            // 4.
            default: row->OnClaimWorldBossReward(); break;
        }
    };
    // The request names the tier by its index, not its threshold: the third tier sends "2".
    const std::string payload = std::to_string(current);
    if (kind->bossHandler) {
        UserData::DoBossRankingHandler(kind->product, payload, reply);
    } else {
        UserData::DoPurchase(kind->product, payload, kind->source,
                             [reply](bool success, const std::string& text) { reply(success, text); });
    }
}

void GroupNewbieRewardItem::ShowInfo(const std::vector<RewardInfo>& rewards) {
    engine::Ref<GroupNewbieRewardItem> self(this);
    // This delay must stay longer than the 0.1 s in CloseContentShowInfo. The press has just sent
    // the close event, so this row's own CloseInfo runs at 0.1 s and the preview opens at 0.15 s;
    // with the order reversed it would be hidden right after opening.
    engine::RunAfterRealtime(0.15, [self] {
        GroupNewbieRewardItem* row = self.Get();
        if (!row) return;
        SetShown(row->ContentShowInfo, true);
        if (engine::Animation* anim = row->showInfoAnim.Get()) anim->Play(kOpenClip);
    });
    engine::GameObject* content = ContentShowItem.Get();
    if (!content) return;
    // Old cells are cleared before new ones are added, otherwise repeated presses would pile them
    // up.
    ClearFrom(content, 1);
    // The cells share one copy of the list, because the caller's vector may be a temporary that
    // ends with the press.
    auto shared = std::make_shared<const std::vector<RewardInfo>>(rewards);
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        if (ShowRewardItem* item = ShowRewardItem::Create(content->transform())) item->Init(i, shared);
    }
}

// The close clip gets 0.1 s of real time before the preview is hidden. The event reaches every
// listening row, including those with nothing open.
void GroupNewbieRewardItem::CloseContentShowInfo() {
    if (engine::Animation* anim = showInfoAnim.Get()) anim->Play(kCloseClip);
    engine::Ref<GroupNewbieRewardItem> self(this);
    engine::RunAfterRealtime(0.1, [self] {
        if (GroupNewbieRewardItem* row = self.Get()) row->CloseInfo();
    });
}

void GroupNewbieRewardItem::CloseInfo() { SetShown(ContentShowInfo, false); }

// Gives the same final look as the claimed branch of Check without reading the claimed list again;
// a change to one belongs in the other.
void GroupNewbieRewardItem::MarkClaimed() {
    if (engine::ui::Button* live = button.Get()) live->interactable = false;
    SetShown(ImgNoGet, false);
    SetShown(ImgGotted, true);
    SetShown(EffectCanGet, false);
    SetLooping(shakeAnim, false);
    RefreshRedDots();
}

// The four claim handlers share one effect and exist so that each kind has its own entry point.
void GroupNewbieRewardItem::OnClaimNewbieReward() { MarkClaimed(); }
void GroupNewbieRewardItem::OnClaimLuckyReward() { MarkClaimed(); }
void GroupNewbieRewardItem::OnClaimSpecialPackageReward() { MarkClaimed(); }
void GroupNewbieRewardItem::OnClaimWorldBossReward() { MarkClaimed(); }
