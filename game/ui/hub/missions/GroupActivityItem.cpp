/*
 * Runs one chest cell through three states: preview, claimable and claimed. Init sets the cell up
 * for a chest type and index, then Check compares the points with the threshold and sets
 * isShowInfo, which decides whether Onclick opens the preview or sends a claim. Opening and
 * closing a preview are both delayed in real time, and cells close each other's previews through a
 * shared event. Update closes the preview on a press outside it and keeps it on screen while its
 * opening clip plays.
 */
#include "game/ui/hub/missions/GroupActivityItem.h"

#include <algorithm>
#include <memory>

#include "engine/object/Later.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/ShowRewardItem.h"

using namespace mission_parts;

namespace {

constexpr const char* kSource = "活跃度宝箱";
constexpr const char* kRed = "UIAssets/UISprites/MissionIcons/ItemIcon_Gift_Red";
constexpr const char* kBlue = "UIAssets/UISprites/MissionIcons/ItemIcon_Gift_Blue";
constexpr const char* kOpenClip = "B_GroupTalentInfo";
constexpr const char* kCloseClip = "B_GroupTalentInfo_Close";

// May be null, which Check treats as nothing claimed.
const std::vector<int>* Claimed(ChestType type) {
    return type == ChestType::Daily ? UserData::ActivityLevelDailyChestList() : UserData::ActivityLevelWeeklyChestList();
}

// Two lookups, by type and then by threshold; a miss at either gives an empty list, so the preview
// has no cells.
std::vector<RewardInfo> RewardsAt(ChestType type, int threshold) {
    std::vector<RewardInfo> rewards;
    const auto& chests = GameDataManager::chestDatasDic;
    if (!chests) return rewards;
    auto byType = chests->find(type);
    if (byType == chests->end()) return rewards;
    auto found = byType->second.find(threshold);
    if (found != byType->second.end()) rewards = found->second;
    return rewards;
}

void SetImage(engine::GameObject* object, const char* path) {
    if (auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr) image->sprite = SpriteAt(path);
}

const engine::Camera* UICamera() {
    GameMenu* menu = GameMenu::Instance.Get();
    return menu ? menu->UICamera.Get() : nullptr;
}

}  // namespace

// With a row of 20, 40, 60, index 1 gives 40, while index 3 or -1 gives 0.
int GroupActivityItem::Threshold(ChestType type, int index) {
    const auto& levels = GameDataManager::ChestActivityLevelDic;
    if (!levels || index < 0) return 0;
    auto found = levels->find(type);
    if (found == levels->end() || index >= static_cast<int>(found->second.size())) return 0;
    return found->second[index];
}

int GroupActivityItem::Points(ChestType type) {
    return type == ChestType::Daily ? UserData::ActivityLevelDaily() : UserData::ActivityLevelWeekly();
}

void GroupActivityItem::Awake() {
    TextActvityAmount = Get<engine::ui::Text>(*this, "TextActvityAmount");
    ImgNoGet = Widget(*this, "ImgNoGet");
    ImgGotted = Widget(*this, "ImgGotted");
    ContentShowInfo = Widget(*this, "ContentShowInfo");
    ImgShowBg = Widget(*this, "ImgShowBg");
    ContentShowItem = Widget(*this, "ContentShowItem");
    button = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    shakeAnim = engine::Ref<engine::Animation>(PlayerOf(*gameObject(), {"Shake"}, true));
    if (engine::GameObject* preview = ContentShowInfo.Get()) {
        showInfoAnim = engine::Ref<engine::Animation>(PlayerOf(*preview, {kOpenClip, kCloseClip}, false));
    }
    // The listener is registered with this object's own pointer, so OnDestroy has to remove it
    // with the same event and method.
    EventDispatcher::AddEventListener(Texts::EventCloseMissionShowInfo, this, &GroupActivityItem::CloseContentShowInfo);
}

void GroupActivityItem::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventCloseMissionShowInfo, this, &GroupActivityItem::CloseContentShowInfo);
}

void GroupActivityItem::Init(ChestType type, int index) {
    chestType = type;
    current = index;
    // Starts in preview mode with the preview hidden; Check below then decides the real mode from
    // the points.
    isShowInfo = true;
    SetShown(ContentShowInfo, false);
    SetLooping(shakeAnim, false);
    if (engine::ui::Text* amount = TextActvityAmount.Get()) amount->text = std::to_string(Threshold(type, index));
    const char* sprite = type == ChestType::Weekly ? kRed : kBlue;
    SetImage(ImgNoGet.Get(), sprite);
    SetImage(ImgGotted.Get(), sprite);
    Check(Points(type), type, index);
}

void GroupActivityItem::Check(int points, ChestType type, int index) {
    const int threshold = Threshold(type, index);
    SetShown(ImgNoGet, true);
    SetShown(ImgGotted, false);
    // Reaching the threshold exactly is enough: with 40 points the chest at 40 can be claimed and
    // the one at 60 still previews.
    if (points < threshold) {
        SetLooping(shakeAnim, false);
        isShowInfo = true;
        return;
    }
    SetLooping(shakeAnim, true);
    isShowInfo = false;
    const std::vector<int>* claimed = Claimed(type);
    // The claimed list holds thresholds, not indexes, so it is searched for the threshold value.
    // This test comes after the shake was started above and stops it again for a chest already
    // taken.
    if (claimed && std::find(claimed->begin(), claimed->end(), threshold) != claimed->end()) {
        SetShown(ImgNoGet, false);
        SetLooping(shakeAnim, false);
        if (engine::ui::Button* live = button.Get()) live->interactable = false;
        SetShown(ImgGotted, true);
    }
}

void GroupActivityItem::Onclick(ChestType type) {
    // Closes whichever preview is open before anything else. This cell listens to the event as
    // well, so its own close is scheduled too, ahead of the preview it may open below.
    EventDispatcher::TriggerEvent(Texts::EventCloseMissionShowInfo);
    // Keyed by the threshold itself: the table's thresholds need not run 20, 40, 60.
    const int threshold = Threshold(type, current);
    std::vector<RewardInfo> rewards = RewardsAt(type, threshold);
    if (isShowInfo) {
        ShowInfo(rewards);
        return;
    }
    if (engine::ui::Button* live = button.Get()) live->interactable = false;
    ShowLoading(true);
    engine::Ref<GroupActivityItem> self(this);
    UserData::ClaimChestReward(type, threshold, kSource, [self](const std::optional<std::vector<RewardInfo>>& granted) {
        ShowLoading(false);
        // No value means the claim was not granted: nothing is paid and no reward window is
        // raised.
        if (!granted) return;
        // PayReward gets a copy of its own, so the event below carries the list exactly as it was
        // granted.
        std::vector<RewardInfo> list = *granted;
        GameHelper::PayReward(list, kSource, true);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, *granted);
        // Paying and showing the rewards come before this check, so the player gets them even if
        // the cell has gone in the meantime.
        if (GroupActivityItem* cell = self.Get()) {
            SetShown(cell->ImgNoGet, false);
            SetLooping(cell->shakeAnim, false);
            SetShown(cell->ImgGotted, true);
        }
        RefreshRedDots();
    });
}

void GroupActivityItem::ShowInfo(const std::vector<RewardInfo>& rewards) {
    engine::Ref<GroupActivityItem> self(this);
    // The delay must stay longer than the 0.1 s in CloseContentShowInfo. A press schedules that
    // hide first, so it lands at 0.1 s and the preview opens at 0.15 s; with a shorter delay here
    // the hide would shut the preview just opened.
    engine::RunAfterRealtime(0.15, [self] {
        GroupActivityItem* cell = self.Get();
        if (!cell) return;
        SetShown(cell->ContentShowInfo, true);
        if (engine::Animation* anim = cell->showInfoAnim.Get()) anim->Play(kOpenClip);
        cell->isShowInfoAnim = true;
    });
    engine::GameObject* content = ContentShowItem.Get();
    if (!content) return;
    ClearFrom(content, 1);
    if (engine::GameObject* placeholder = TemplateOf(content)) placeholder->SetActive(false);
    // The caller's vector is a local that ends with the press, so the cells share one lasting copy
    // and each picks its entry by index.
    auto shared = std::make_shared<const std::vector<RewardInfo>>(rewards);
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
        if (ShowRewardItem* item = ShowRewardItem::Create(content->transform())) item->Init(i, shared);
    }
}

void GroupActivityItem::CloseContentShowInfo() {
    if (engine::Animation* anim = showInfoAnim.Get()) anim->Play(kCloseClip);
    engine::Ref<GroupActivityItem> self(this);
    // The object stays active for 0.1 s so that the closing clip can be seen, and is hidden
    // afterwards.
    engine::RunAfterRealtime(0.1, [self] {
        if (GroupActivityItem* cell = self.Get()) cell->CloseInfo();
    });
}

void GroupActivityItem::CloseInfo() { SetShown(ContentShowInfo, false); }

void GroupActivityItem::Update() {
    engine::GameObject* preview = ContentShowInfo.Get();
    // Only a visible preview reacts, and only to a press outside the item area; a press inside
    // leaves it open.
    if (isShowInfo && preview && preview->activeInHierarchy() && engine::ui::Input::GetPointerDown()) {
        engine::GameObject* content = ContentShowItem.Get();
        auto* rect = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (rect && !engine::ui::RectangleContainsScreenPoint(*rect, engine::ui::Input::pointerPosition(), UICamera())) {
            CloseContentShowInfo();
        }
    }
    if (isShowInfoAnim) {
        engine::Animation* anim = showInfoAnim.Get();
        // The position is corrected on each frame of the opening clip; once the clip has stopped,
        // the flag drops and the work ends.
        if (anim && anim->IsPlaying(kOpenClip)) UpdateContentShowItem();
        else isShowInfoAnim = false;
    }
}

void GroupActivityItem::UpdateContentShowItem() {
    engine::GameObject* content = ContentShowItem.Get();
    auto* rect = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // Corners 0 and 2 are opposite ones, so their screen x values are the left and right edges.
    const auto corners = rect->GetWorldCorners();
    const float left = engine::ui::WorldToScreenPoint(UICamera(), corners[0]).x;
    const float right = engine::ui::WorldToScreenPoint(UICamera(), corners[2]).x;
    const float width = static_cast<float>(engine::Screen::width());
    engine::Vector2 anchored = rect->anchoredPosition();
    // On a screen 1080 wide, a left edge at 4 moves the content right by 6, and a right edge at
    // 1090 moves it left by 20, to 1070. The left edge is tested first, so it wins when both stick
    // out.
    if (left < 10.0f) anchored.x += 10.0f - left;
    else if (right > width - 10.0f) anchored.x -= right - (width - 10.0f);
    else return;
    rect->SetAnchoredPosition(anchored);
}
