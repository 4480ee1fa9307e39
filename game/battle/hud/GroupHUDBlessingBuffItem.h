#pragma once
// One blessing in force on the battle panel: its icon, filled by the share of its full length left.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/battle/flow/BlessingBuffData.h"

class GroupHUDBlessingBuffItem : public engine::MonoBehaviour {
public:
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Image> ImgProgress;
    engine::Ref<engine::ui::Image> ImgProgressLight;

    void Init(std::shared_ptr<const BlessingBuffData> data);
    // 1 with a month card; else the whole seconds left over the full length, 0 once run out.
    static float Fill(const BlessingBuffData& data);

    // An icon with its parts under `parent`.
    static GroupHUDBlessingBuffItem* Create(engine::Transform* parent);

protected:
    void Update() override;

private:
    void UpdateProgress();

    std::shared_ptr<const BlessingBuffData> cachedData;
};
