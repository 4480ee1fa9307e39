/*
 * Carries props in a vertical stack and places each one by its index. The items and types lists
 * run in parallel, so an entry must be added to or erased from both at the same index. Adding and
 * taking both end in Lay, which drops dead references, refreshes Count and height and repositions
 * what is left. DropToGround empties the stack by itself without going through Lay.
 */
#include "game/defense/WobblingStack.h"

#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/flow/SurvivalPropBase.h"

void WobblingStack::OnPropAdded(SurvivalPropBase& prop) { AddToStack(prop, prop.StackType()); }

void WobblingStack::AddToStack(SurvivalPropBase& item, ::StackType type) {
    for (const engine::Ref<SurvivalPropBase>& carried : items) {
        // An item already carried is left as it is, keeping its place and its recorded type.
        if (carried.Get() == &item) return;
    }
    item.Master = this;
    // Kinematic bodies are not moved by forces or gravity, so physics does not pull the item away
    // from the place Lay gives it.
    if (engine::Rigidbody* body = item.Rig.Get()) body->isKinematic = true;
    items.emplace_back(&item);
    types.push_back(type);
    Lay();
}

SurvivalPropBase* WobblingStack::OnPropRemoved(SurvivalPropBase& prop, IPropMaster*) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Get() != &prop) continue;
        Take(i);
        prop.Master = nullptr;
        return &prop;
    }
    return nullptr;
}

void WobblingStack::OnPropDestroyed(SurvivalPropBase& prop) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Get() == &prop) {
            Take(i);
            return;
        }
    }
}

SurvivalPropBase* WobblingStack::RemoveFromStack(::StackType type) {
    // Searches from the top down, so the match nearest the top goes first. The type compared is
    // the one recorded when the item was added. With types wood, stone, wood, asking for wood
    // takes index 2.
    for (std::size_t i = items.size(); i-- > 0;) {
        SurvivalPropBase* item = items[i].Get();
        if (!item || types[i] != type) continue;
        // The item pointer was read before this call because Take shifts the entries, after which
        // items[i] is another item or past the end.
        Take(i);
        item->Master = nullptr;
        return item;
    }
    return nullptr;
}

void WobblingStack::DropToGround(engine::Vector3 centre, engine::Vector3 offset, float radius) {
    std::vector<engine::Ref<SurvivalPropBase>> dropped;
    // The stack is empty before any prop is touched. Count and height are reset by hand here
    // because Lay does not run.
    dropped.swap(items);
    types.clear();
    Count = height = 0;
    for (const engine::Ref<SurvivalPropBase>& ref : dropped) {
        SurvivalPropBase* item = ref.Get();
        if (!item) continue;
        item->Master = nullptr;
        // x and z are drawn separately, so the landing spots fill a square with sides of twice the
        // radius.
        const float x = engine::Random::Range(-radius, radius);
        const float z = engine::Random::Range(-radius, radius);
        item->transform()->SetPosition(centre + offset + engine::Vector3(x, 0, z));
    }
}

// The index must be valid for both lists. Lay then closes the gap by moving the items above it
// down one place.
void WobblingStack::Take(std::size_t index) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    types.erase(types.begin() + static_cast<std::ptrdiff_t>(index));
    Lay();
}

void WobblingStack::Lay() {
    // Items that went without a word (destroyed with their scene) leave no gap.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!items[i]) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            types.erase(types.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Count = height = static_cast<int>(items.size());
    const engine::Vector3 base = transform()->position();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Dereferences without a null check, which relies on the sweep above. Index 0 sits at the
        // stack's own position and index 2 sits 2 * 0.25 = 0.5 above it.
        items[i]->transform()->SetPosition(base + engine::Vector3::up * (ItemHeight * static_cast<float>(i)));
    }
}
