#pragma once
// The chapter chests: three per chapter (two for surviving a time in it, one for passing it), claimed
// one at a time in number order from the server. The strip shows the chapter of the next chest and the
// one after it (and the one before unless the next chest is a pass chest), with the next chest's reward.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/TimeReward.h"

class ChapterChestUI : public engine::MonoBehaviour {
public:
    // Counts from the player record, then strip, reward cell, position and claim button.
    void Init();

    // Claims chest chestPosIndex; on success the rewards are shown and the views rebuilt.
    void OnClickBtnGet();
    // Hides the screen; the menu's pending pop-ups follow.
    void OnClickBtnClose();

    // ---- The rules, from the player record and the tables ----
    // Chests earned so far: all of the passed chapters, plus the survival chests of the open unpassed
    // chapter whose time the best survival time there exceeds.
    static int EarnedChestCount();
    // Chapters [first, end) the strip shows for next chest p out of `chapters`.
    struct StripRange {
        int first = 0;
        int end = 0;
    };
    static StripRange StripChapters(int p, int chapters);
    // The strip's left inset for strip position a (the next chest's place in the strip).
    static float LeftInset(int a, int itemInterval);

    // Number of the next chest to claim, chests earned, first unpassed chapter, first chest of the strip.
    int chestPosIndex = 0;
    int TotleCount = 0;
    int nowLevel = 0;
    int chestStartIndex = 0;
    int count = 0;
    bool isFinally = false;
    std::vector<TimeReward> chapterRewards;
    // Strip step in layout units.
    int ItemInterval = -453;

    engine::Ref<engine::GameObject> ContentChapterChest, ContentReward, BtnGet;
    engine::Ref<engine::ui::Text> TextDes;

protected:
    void Awake() override;

private:
    void CreatChapterBox();
    void CreatReward();
    void GridPos();
    void IsGet();
    // The next chest's place in the strip, clamped to it.
    int StripPosition() const;
    // A claim sent and not answered: a second tap would send the same chest twice.
    bool claiming_ = false;
};
