/*
 * Shows a window of chapter chests around the next one to claim, with its reward, its condition
 * and a claim button. Chests are numbered through all chapters, three each: two for survival time
 * and one for passing. Init works out the earned count and the next chest, then builds the strip;
 * the reward, the text and the button state are derived from that strip. A successful claim pays
 * the rewards, reads the next chest again and repeats those building steps.
 */
#include "game/ui/hub/map/ChapterChestUI.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecord.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/map/ChapterChestItem.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr const char* kSource = "章节宝箱获得";

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

// Null when the table isn't loaded or lacks the chapter. The pointer leads into the table itself,
// so it is for use at once, not for keeping.
const std::vector<TimeReward>* RewardsOf(int chapter) {
    const auto& dic = GameDataManager::BigMapTimeRewardDic;
    if (!dic) return nullptr;
    const auto found = dic->find(chapter);
    return found == dic->end() ? nullptr : &found->second;
}

int ChapterCount() { return GameDataManager::BigMapTimeRewardDic ? static_cast<int>(GameDataManager::BigMapTimeRewardDic->size()) : 0; }

// Every child of the holder but the first (the template) goes; hidden at once so that the layout no
// longer counts them while they wait for the end of the frame.
void ClearBelowTemplate(engine::GameObject* holder) {
    if (!holder) return;
    engine::Transform* under = holder->transform();
    // Backwards, because detaching a child shifts the indices of those after it.
    for (int i = under->childCount() - 1; i >= 1; --i) {
        engine::GameObject* child = under->GetChild(i)->gameObject();
        child->SetActive(false);
        child->transform()->SetParent(nullptr);
        engine::Object::Destroy(child);
    }
}

std::vector<RewardInfo> ParseRewards(const std::string& payload) {
    std::vector<RewardInfo> rewards;
    // With exceptions turned off, malformed text gives a discarded value, which isn't an array and
    // so ends as an empty list.
    const nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
    if (!parsed.is_array()) return rewards;
    try {
        json_record::detail::ReadValue(parsed, rewards);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("ChapterChestUI: unreadable reward list: ") + error.what());
        // A failure midway may leave some entries read; they are dropped so that no partial list
        // is paid out.
        rewards.clear();
    }
    return rewards;
}

}  // namespace

void ChapterChestUI::Awake() {
    using layout_parts::Get;
    using layout_parts::Object;
    ContentChapterChest = Object(*this, "ContentChapterChest");
    ContentReward = Object(*this, "ContentReward");
    BtnGet = Object(*this, "BtnGet");
    TextDes = Get<engine::ui::Text>(*this, "TextDes");
    // The template is the strip's first child; its item reads its labels now.
    if (engine::GameObject* strip = ContentChapterChest.Get(); strip && strip->transform()->childCount() > 0) {
        engine::GameObject* item = strip->transform()->GetChild(0)->gameObject();
        // Added to the template before anything is copied, so that the copies in CreatChapterBox
        // carry the component.
        if (!item->GetComponent<ChapterChestItem>()) item->AddComponent<ChapterChestItem>();
        item->SetActive(false);
    }
    engine::Ref<ChapterChestUI> self(this);
    const auto bind = [&](const char* name, void (ChapterChestUI::*click)()) {
        engine::ui::Button* button = Get<engine::ui::Button>(*this, name).Get();
        if (!button) return;
        // The listener holds a Ref and checks it on each click, so it does nothing once the screen
        // is gone.
        button->onClick.AddListener([self, click] {
            if (ChapterChestUI* screen = self.Get()) (screen->*click)();
        });
    };
    bind("BtnGet", &ChapterChestUI::OnClickBtnGet);
    bind("BtnClose", &ChapterChestUI::OnClickBtnClose);
}

// Counts the chests earned, claimed or not: three for each passed chapter, plus up to two for
// survival time in the next. With PassedBigMapIndex 1, OpenBigMapIndex 2, a best time of 400 and
// thresholds of 180 and 300, the result is 6 + 2 = 8. The third chest needs the chapter passed, so
// time alone never adds it.
int ChapterChestUI::EarnedChestCount() {
    const auto& maps = GameDataManager::BigMapInfos;
    const int passed = UserData::PassedBigMapIndex;
    int earned = 3 * (passed + 1);
    if (!maps || maps->empty()) return earned;
    // The open index is clamped to the map list before it is used as a subscript. A map without a
    // recorded time counts as 0.
    const int m = std::clamp(UserData::OpenBigMapIndex, 0, static_cast<int>(maps->size()) - 1);
    const auto& map = (*maps)[static_cast<std::size_t>(m)];
    const auto best = map ? UserData::LevelAliveTimeDic.find(map->Id) : UserData::LevelAliveTimeDic.end();
    const int t = best == UserData::LevelAliveTimeDic.end() ? 0 : best->second;
    const std::vector<TimeReward>* rewards = RewardsOf(passed + 1);
    if (UserData::OpenBigMapIndex != passed && rewards) {
        // Strictly below: a best time equal to the threshold does not earn the chest.
        if (rewards->size() > 0 && (*rewards)[0].Time < t) ++earned;
        if (rewards->size() > 1 && (*rewards)[1].Time < t) ++earned;
    }
    return earned;
}

// The range runs from first up to, but not including, end. Chest 7 gives chapters 1 to 3 and chest
// 8 gives 2 and 3: the previous chapter drops out at a chapter's third chest. For chest 0, -2 / 3
// truncates to 0.
ChapterChestUI::StripRange ChapterChestUI::StripChapters(int p, int chapters) {
    return {std::max(0, (p - 2) / 3), std::min(chapters, p / 3 + 2)};
}

float ChapterChestUI::LeftInset(int a, int itemInterval) {
    // With an interval of 200, position 0 gives -200, position 1 gives 0 and position 3 gives 400.
    return a == 0 ? static_cast<float>(-itemInterval) : static_cast<float>((a - 1) * itemInterval);
}

// The order matters: the strip is built from chestPosIndex, and the three steps after it read the
// chapterRewards and chestStartIndex that it leaves.
void ChapterChestUI::Init() {
    nowLevel = UserData::PassedBigMapIndex + 1;
    TotleCount = EarnedChestCount();
    chestPosIndex = UserData::GetChestBosIndex();
    CreatChapterBox();
    CreatReward();
    GridPos();
    IsGet();
}

void ChapterChestUI::CreatChapterBox() {
    engine::GameObject* strip = ContentChapterChest.Get();
    ClearBelowTemplate(strip);
    // Emptied before the template check below, so that without a template the later steps see an
    // empty strip instead of old entries.
    chapterRewards.clear();
    const StripRange range = StripChapters(chestPosIndex, ChapterCount());
    // count then runs on as the number of the chest being made, which the item compares with the
    // next one to claim.
    chestStartIndex = count = 3 * range.first;
    engine::GameObject* item = strip && strip->transform()->childCount() > 0 ? strip->transform()->GetChild(0)->gameObject() : nullptr;
    if (!item) return;
    for (int chapter = range.first; chapter < range.end; ++chapter) {
        const std::vector<TimeReward>* rewards = RewardsOf(chapter);
        if (!rewards || rewards->size() < 3) continue;
        for (int k = 0; k < 3; ++k) {
            engine::GameObject* made = engine::Object::Instantiate(item, strip->transform());
            made->SetActive(true);
            const TimeReward& entry = (*rewards)[static_cast<std::size_t>(k)];
            chapterRewards.push_back(entry);
            isFinally = k == 2;
            if (ChapterChestItem* chest = made->GetComponent<ChapterChestItem>()) chest->Init(count, entry, isFinally);
            ++count;
        }
    }
}

// Turns the chest number into a position in the strip. Chest 7 in a strip starting at 3 is at
// position 4. Once all chests of 3 chapters are claimed, chest 9 lies past a strip starting at 6
// and is held at its last position, 2. An empty strip gives 0, so callers check for that before
// indexing.
int ChapterChestUI::StripPosition() const {
    return std::clamp(chestPosIndex - chestStartIndex, 0, std::max(0, static_cast<int>(chapterRewards.size()) - 1));
}

void ChapterChestUI::CreatReward() {
    engine::GameObject* holder = ContentReward.Get();
    ClearBelowTemplate(holder);
    // An empty strip (a chapter with fewer than three rewards) has no chest to show.
    if (!holder || chapterRewards.empty()) return;
    const TimeReward& entry = chapterRewards[static_cast<std::size_t>(StripPosition())];
    GroupRewardItem* cell = GroupRewardItem::Create(holder->transform());
    if (!cell) return;
    cell->gameObject()->SetActive(true);
    if (entry.Reward) cell->Init(*entry.Reward);
}

void ChapterChestUI::GridPos() {
    const int a = StripPosition();
    if (engine::GameObject* strip = ContentChapterChest.Get()) {
        if (auto* group = strip->GetComponent<engine::ui::HorizontalLayoutGroup>()) {
            group->padding.left = static_cast<int>(LeftInset(a, ItemInterval));
            group->SetLayout();
        }
    }
    engine::ui::Text* des = TextDes.Get();
    if (!des) return;
    if (chapterRewards.empty()) {
        des->text.clear();
        return;
    }
    // Every third chest is the one for passing: chest 8 names chapter 9 / 3 = 3, while chest 7
    // shows its survival time in minutes.
    const int p = chestPosIndex;
    if (p == 0 || (p + 1) % 3 != 0) {
        des->text = Format(GameDataManager::GetText("生存超过{0}分钟"), chapterRewards[static_cast<std::size_t>(a)].Time / 60);
    } else {
        des->text = Format(GameDataManager::GetText("通关章节{0}"), (p + 1) / 3);
    }
}

void ChapterChestUI::IsGet() {
    engine::GameObject* button = BtnGet.Get();
    if (!button) return;
    // TotleCount is a count and chestPosIndex starts at 0, so with 8 chests earned, chest 7 can be
    // claimed and chest 8 can't.
    const bool open = chestPosIndex < TotleCount && !chapterRewards.empty();
    if (auto* image = button->GetComponent<engine::ui::Image>()) {
        const GameMenu* menu = GameMenu::Instance.Get();
        // A null material draws the button normally. Without a menu there is no grey material to
        // take, but the button is still made unclickable below.
        image->material = open || !menu ? nullptr : menu->UIGrayMat;
    }
    if (auto* clickable = button->GetComponent<engine::ui::Button>()) clickable->interactable = open;
}

void ChapterChestUI::OnClickBtnGet() {
    // Repeats the button's own conditions and also refuses a second click while a claim is
    // awaiting its reply.
    if (claiming_ || chestPosIndex >= TotleCount || chapterRewards.empty()) return;
    // Set before the request goes out, so that the reply, however soon it comes, is what clears
    // it.
    claiming_ = true;
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    engine::Ref<ChapterChestUI> self(this);
    UserData::DoPurchase("ChapterChestReward", std::to_string(chestPosIndex), kSource, [self](bool success, const std::string& payload) {
        // The loading display and claiming_ are reset before success is looked at, so a failed
        // claim leaves the screen usable for another try.
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
        ChapterChestUI* screen = self.Get();
        if (screen) screen->claiming_ = false;
        if (!success) return;
        PlayButtonSound();
        std::vector<RewardInfo> rewards = ParseRewards(payload);
        // Paid even if the screen was destroyed while waiting; only the rebuild below depends on
        // it still being there.
        GameHelper::PayReward(rewards, kSource, true);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
        if (screen) {
            // The next chest is read again after the claim, and the strip has to be rebuilt first
            // because the window of chapters may have moved. TotleCount keeps the value from Init.
            screen->chestPosIndex = UserData::GetChestBosIndex();
            screen->CreatChapterBox();
            screen->CreatReward();
            screen->GridPos();
            screen->IsGet();
        }
        GameMenu::UpdateRedDot();
    });
}

void ChapterChestUI::OnClickBtnClose() {
    PlayButtonSound();
    gameObject()->SetActive(false);
    if (GameMenu* menu = GameMenu::Instance.Get()) menu->CloseChapterChestUI();
}
