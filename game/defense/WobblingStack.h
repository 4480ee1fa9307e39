#pragma once
// The pile of items a defense actor carries. Items ride on it, stacked by resource, top last; as a
// prop master it lets an item go when the item leaves or is destroyed.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/flow/IPropMaster.h"
#include "game/battle/movement/StackType.h"

class SurvivalPropBase;

class WobblingStack : public engine::MonoBehaviour, public IPropMaster {
public:
    WobblingStack() = default;
    // A copy carries nothing.
    WobblingStack(const WobblingStack& other) : MonoBehaviour(other), height(other.height) {}

    // Items carried (stacked and on their way onto it).
    int Count = 0;
    // The stack's current height in items; the carrying hands follow it.
    int height = 0;
    // Height of one item on the stack.
    static constexpr float ItemHeight = 0.25f;

    // The item becomes the stack's: on top, riding with it, by its own resource kind.
    void OnPropAdded(SurvivalPropBase& prop) override;
    void OnPropAdded(const PropInfo&) override {}
    // Takes that item off the stack and returns it (the next holder is not told); none when the
    // stack does not carry it.
    SurvivalPropBase* OnPropRemoved(SurvivalPropBase& prop, IPropMaster* newMaster) override;
    void OnPropDestroyed(SurvivalPropBase& prop) override;

    // The topmost item of that kind taken off, or none.
    SurvivalPropBase* RemoveFromStack(::StackType type);
    // Puts the item on top of the stack.
    void AddToStack(SurvivalPropBase& item, ::StackType type);
    // Every carried item goes to the ground within `radius` of centre + offset, each its own master
    // again; the stack is then empty.
    void DropToGround(engine::Vector3 centre, engine::Vector3 offset, float radius);

    const std::vector<engine::Ref<SurvivalPropBase>>& Items() const { return items; }

private:
    std::vector<engine::Ref<SurvivalPropBase>> items;
    std::vector<::StackType> types;
    void Take(std::size_t index);
    void Lay();
};
