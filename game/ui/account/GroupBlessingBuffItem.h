#pragma once
// One cell of the blessing screen: a blessing's icon, name and whether it is in force; pressing a normal
// blessing that is not in force asks for it (free in the tutorial, else after a rewarded video).

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/BlessingBuffData.h"

class GroupBlessingBuffItem : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupBlessingBuffItem";

    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Text> TextName;
    // Shown while the blessing is in force.
    engine::Ref<engine::GameObject> GroupActive;

    void Init(std::shared_ptr<const BlessingBuffData> data, int index);
    void OnClickBtnItem();
    const BlessingBuffData* Data() const { return data_.get(); }

    // A cell template with its parts and button, inactive, under `parent`.
    static engine::GameObject* CreateTemplate(engine::Transform* parent);

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    std::shared_ptr<const BlessingBuffData> data_;
    int index_ = 0;
};
