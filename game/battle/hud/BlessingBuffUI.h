#pragma once
// The blessing screen: one cell per blessing at its place and one description row each. The layout has
// five places, so a longer table shows its first five (logged).

#include <array>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class BlessingBuffUI : public engine::MonoBehaviour {
public:
    static constexpr int ItemPosCount = 5;

    std::array<engine::Ref<engine::Transform>, ItemPosCount> ItemPosList;
    engine::Ref<engine::Transform> GroupBuffDescs;
    // The cell and row templates; without them the screen loads them from their resource paths.
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::GameObject> DescTemplate;

    // Called after the screen is activated.
    void Init();
    void OnClickBtnClose();

    // The screen with its places, close button and templates under `parent`, inactive.
    static BlessingBuffUI* CreateLayout(engine::Transform* parent);

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
