#pragma once
// A pile of produced items in the defense mode. As a prop master it hands out its top item, whichever
// was asked for, to the next holder.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/flow/IPropMaster.h"

class SurvivalPropBase;

class ObjectPile : public engine::MonoBehaviour, public IPropMaster {
public:
    ObjectPile() = default;
    // A copy holds nothing.
    ObjectPile(const ObjectPile& other) : MonoBehaviour(other) {}

    // Items on the pile.
    int Count = 0;

    // The pile becomes the prop's master and holds it on top.
    void OnPropAdded(SurvivalPropBase& prop) override;
    void OnPropAdded(const PropInfo&) override {}
    // The top item leaves for `newMaster` (told with OnPropAdded) and is returned; none, with an
    // error logged, from an empty pile.
    SurvivalPropBase* OnPropRemoved(SurvivalPropBase& prop, IPropMaster* newMaster) override;
    void OnPropDestroyed(SurvivalPropBase& prop) override;
    // Every item goes onto the other pile.
    void SwitchTo(ObjectPile& other);

private:
    std::vector<engine::Ref<SurvivalPropBase>> items;
    void Squeeze();
};
