#pragma once
// The preview of a chest or gift bag: its name in its quality's colour, its description, its icon and
// the rewards it holds.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class ShowEquipmentPopUp : public engine::MonoBehaviour {
public:
    void Init(RewardInfo reward);
    void OnClickBtnPopUpClose();
    // The chest picture of a type without an icon of its own; empty for other types.
    static std::string ChestIconOf(RewardType type);

    engine::Ref<engine::ui::Image> ImgPopUpIcon;
    engine::Ref<engine::ui::Text> TextPopUpTitle, TextPopUpDes;
    engine::Ref<engine::GameObject> ContentReward;
    RewardInfo Info;

protected:
    void Awake() override;
};
