/*
 * Keeps a last-in, first-out pile of props and tracks who holds them through each prop's Master.
 * Adding sets the Master to the pile, and removing clears it before the next holder is told.
 * Squeeze drops references to props that are gone and brings Count back in line with the list.
 */
#include "game/defense/ObjectPile.h"

#include "engine/base/Debug.h"
#include "game/battle/flow/SurvivalPropBase.h"

void ObjectPile::OnPropAdded(SurvivalPropBase& prop) {
    prop.Master = this;
    items.emplace_back(&prop);
    Squeeze();
}

SurvivalPropBase* ObjectPile::OnPropRemoved(SurvivalPropBase&, IPropMaster* newMaster) {
    // Must come before the empty check and back(), so that the top entry refers to a live prop.
    Squeeze();
    if (items.empty()) {
        engine::Debug::LogError("No objects in the pile");
        return nullptr;
    }
    SurvivalPropBase* top = items.back().Get();
    items.pop_back();
    Count = static_cast<int>(items.size());
    // Cleared before newMaster is told, so the Master it sets in OnPropAdded is not wiped
    // afterwards. With a null newMaster the prop leaves with no master.
    top->Master = nullptr;
    if (newMaster) newMaster->OnPropAdded(*top);
    return top;
}

void ObjectPile::OnPropDestroyed(SurvivalPropBase& prop) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Get() == &prop) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    Squeeze();
}

void ObjectPile::SwitchTo(ObjectPile& other) {
    if (&other == this) return;
    std::vector<engine::Ref<SurvivalPropBase>> moving;
    // Empties this pile before the other one receives anything. Walking the moved list from the
    // bottom up keeps the order: A, B, C land on the other pile with C on top.
    moving.swap(items);
    Count = 0;
    for (const engine::Ref<SurvivalPropBase>& ref : moving) {
        if (SurvivalPropBase* item = ref.Get()) other.OnPropAdded(*item);
    }
}

void ObjectPile::Squeeze() {
    std::erase_if(items, [](const engine::Ref<SurvivalPropBase>& item) { return !item; });
    Count = static_cast<int>(items.size());
}
