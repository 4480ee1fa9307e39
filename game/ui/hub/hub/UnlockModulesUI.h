#pragma once
// The pop-up of features just unlocked: one cell per feature, each waiting a second and then flying to
// the button or tab that now opens it; the pop-up hides itself 2 s later on the game clock.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ModuleType.h"
#include "game/meta/FunctionOpenInfo.h"
#include "game/ui/hub/root/MenuScreen.h"

class GroupUnlockModuleItem : public engine::MonoBehaviour {
public:
    GroupUnlockModuleItem() = default;
    GroupUnlockModuleItem(const GroupUnlockModuleItem& other) = default;

    static constexpr const char* Path = "UIAssets/UIPrefabs/UIItems/GroupUnlockModuleItem";
    static GroupUnlockModuleItem* Create(engine::Transform* parent);

    engine::Ref<engine::ui::Image> ImgModuleIcon;
    engine::Ref<engine::ui::Text> TextModuleName;

    // Filled from the row; waits 1 s, flies to its target in 1 s, gone 2 s after.
    void Init(const FunctionOpenInfo& info);
    // The world position of the button the module opens from; the origin for modules without one.
    static engine::Vector3 TargetOf(ModuleType module);
    engine::Vector3 Target() const { return target; }

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
    void Update() override;

private:
    void Bind();
    engine::Vector3 start, target;
    float elapsed = 0;
    bool flying = false;
};

// Remembers what it was opened with (the UI root's tests read it).
class UnlockModulesUI : public MenuScreen<std::vector<int>> {
public:
    // The ids of FunctionOpenSystem::GetNewFunctionUnlockedIds(): a cell for each known id, all marked
    // shown at once.
    void Init(std::vector<int> moduleIds);

    engine::Ref<engine::GameObject> GroupModuleParent;

protected:
    void Awake() override;
    void Update() override;

private:
    float closeTimer = -1;
};
