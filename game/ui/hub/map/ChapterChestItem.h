#pragma once
// One chest of the chapter-chest strip: what earns it ("通关" or the survival time) and its chapter; the
// next chest to claim is shown enlarged.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/TimeReward.h"

class ChapterChestItem : public engine::MonoBehaviour {
public:
    // Chest number `index` (chapter index / 3), its reward entry and whether it is the chapter's pass chest.
    void Init(int index, const TimeReward& timeReward, bool isFinally);

    // The survival time as the strip writes it: "45秒", "1分钟", "1分钟30秒" (translated).
    static std::string TimeText(int seconds);

    engine::Ref<engine::ui::Text> TextLeftDes, TextLeftChapter;
    // Its scale when created; every chest but the next one to claim is shown at it.
    engine::Vector3 initLocalScale{1, 1, 1};
    // The scale of the next chest to claim.
    static constexpr float kNextScale = 4;

protected:
    void Awake() override;
};
