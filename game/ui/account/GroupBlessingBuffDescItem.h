#pragma once
// One description row of the blessing screen.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/BlessingBuffData.h"

class GroupBlessingBuffDescItem : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupBlessingBuffDescItem";

    engine::Ref<engine::ui::Text> TextDesc;

    void Init(std::shared_ptr<const BlessingBuffData> data);

    // A row template, inactive, under `parent`.
    static engine::GameObject* CreateTemplate(engine::Transform* parent);

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
