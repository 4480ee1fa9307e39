/*
 * Fills one chest of the strip from its running number, counted through all chapters at three
 * chests each. Awake keeps the plain scale so that Init can either enlarge the chest or put it
 * back.
 */
#include "game/ui/hub/map/ChapterChestItem.h"

#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/ui/hub/bars/LayoutParts.h"

void ChapterChestItem::Awake() {
    TextLeftDes = layout_parts::Get<engine::ui::Text>(*this, "TextLeftDes");
    TextLeftChapter = layout_parts::Get<engine::ui::Text>(*this, "TextLeftChapter");
    initLocalScale = transform()->localScale();
}

std::string ChapterChestItem::TimeText(int seconds) {
    // 45 gives seconds only, 120 gives 2 minutes without a seconds part, and 90 gives 1 minute 30
    // seconds.
    if (seconds < 60) return Format(GameDataManager::GetText("{0}秒"), seconds);
    if (seconds % 60 == 0) return Format(GameDataManager::GetText("{0}分钟"), seconds / 60);
    return Format(GameDataManager::GetText("{0}分钟{1}秒"), seconds / 60, seconds % 60);
}

void ChapterChestItem::Init(int index, const TimeReward& timeReward, bool isFinally) {
    if (engine::ui::Text* des = TextLeftDes.Get())
        des->text = isFinally ? GameDataManager::GetText("通关") : TimeText(timeReward.Time);
    // Chests 0 to 2 belong to chapter 1, so index 7 gives 7 / 3 + 1 = 3.
    if (engine::ui::Text* chapter = TextLeftChapter.Get())
        chapter->text = GameDataManager::GetText("章节") + std::to_string(index / 3 + 1);
    // Works only if index counts from the very first chest, not from the start of the visible
    // strip.
    const bool next = index == UserData::GetChestBosIndex();
    transform()->SetLocalScale(next ? engine::Vector3(kNextScale, kNextScale, kNextScale) : initLocalScale);
}
