// Dressing a role's avatar: its base parts, the worn or shown part of each slot, the defaults of the
// groups nothing filled, and the triggers the avatar shows off.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "game/battle/actor/Agent.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"

namespace {

// The part a slot looks like: the shown one, else the worn one; 0 for none.
int LookOf(const SkinSystem::PartSlotInfo& slot) {
    // An id below 1 counts as none, so a slot with ShowId 0 and StatsId 7 looks like 7.
    if (slot.ShowId >= 1) return slot.ShowId;
    return slot.StatsId >= 1 ? slot.StatsId : 0;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Hides a child, or marks it for removal once the pass is over.
void Hide(engine::Transform* child, bool remove, std::vector<engine::GameObject*>& removed) {
    child->gameObject()->SetActive(false);
    if (remove) removed.push_back(child->gameObject());
}

}  // namespace

// Works in layers, a later one overriding an earlier: base parts, then the slots' looks, then
// defaults for groups still unfilled. Only the finished group-to-variant list is applied to the
// avatar's children. A null avatar gives null back.
engine::GameObject* SkinSystem::UpdateAvatar(engine::GameObject* avatar, int actorId, const Slots* partSlots,
                                             bool toBattle, bool isPlayer) {
    if (!avatar) return nullptr;
    // Few groups and few entries: a flat list keeps the pass free of node allocations.
    std::vector<std::pair<std::string, std::string>> chosen;
    // Overwriting an existing entry keeps at most one variant per group, which lets later layers
    // win.
    auto set = [&](const std::string& group, const std::string& variant) {
        for (auto& entry : chosen)
            if (entry.first == group) {
                entry.second = variant;
                return;
            }
        chosen.emplace_back(group, variant);
    };
    // The returned pointer points into the list, so it holds only until the next set or erase; the
    // walk below starts after the last change.
    auto find = [&](std::string_view group) -> const std::string* {
        for (const auto& entry : chosen)
            if (entry.first == group) return &entry.second;
        return nullptr;
    };

    // Hidden ids are gathered from all slots before anything is placed, so a slot can hide a base
    // part or the part of an earlier slot. Only the look counts: a worn part covered by a shown
    // one hides nothing.
    std::vector<int> hidden;
    if (partSlots) {
        for (const PartSlotInfo& slot : *partSlots) {
            const int look = LookOf(slot);
            if (const SkinInfo* part = look ? GetSkinPartInfo(look) : nullptr)
                hidden.insert(hidden.end(), part->IgnoreParts.begin(), part->IgnoreParts.end());
        }
    }
    if (ActorSkinParts) {
        if (auto base = ActorSkinParts->find(actorId); base != ActorSkinParts->end()) {
            for (const auto& part : base->second) {
                if (Contains(hidden, part->Id)) continue;
                for (const auto& [group, variant] : part->Parts) set(group, variant);
            }
        }
    }
    if (partSlots) {
        for (const PartSlotInfo& slot : *partSlots) {
            const int look = LookOf(slot);
            const SkinInfo* part = look ? GetSkinPartInfo(look) : nullptr;
            // A part without groups is skipped before the clearing below, so the base look of its
            // type stays.
            if (!part || Contains(hidden, look) || part->Parts.empty()) continue;
            // Clears all groups of the type, not just those the part fills: a Head part that
            // brings only Headgear also drops the base HairAcc and Head.
            if (auto groups = PartClassifications.find(part->Type); groups != PartClassifications.end())
                for (const std::string& group : groups->second)
                    std::erase_if(chosen, [&](const auto& entry) { return entry.first == group; });
            for (const auto& [group, variant] : part->Parts) set(group, variant);
        }
    }

    std::vector<engine::GameObject*> removed;
    if (engine::Transform* body = avatar->transform()->Find("Body")) {
        for (int i = 0; i < body->childCount(); ++i) {
            engine::Transform* child = body->GetChild(i);
            if (child->gameObject()->name == "Body_1") child->gameObject()->SetActive(true);
            else Hide(child, toBattle, removed);
        }
    }
    // Runs after the slots because they may have cleared a group: a Face part without an Eye entry
    // gets Eye_1 back here.
    for (const auto& [group, variant] : DefaultPartBaseNameDic)
        if (!find(group)) set(group, variant);
    if (engine::Transform* groups = avatar->transform()->Find("Parts")) {
        for (int i = 0; i < groups->childCount(); ++i) {
            engine::Transform* group = groups->GetChild(i);
            const std::string* variant = find(group->gameObject()->name);
            if (!variant) {
                Hide(group, toBattle, removed);
                continue;
            }
            group->gameObject()->SetActive(true);
            if (*variant == "[SELF]") continue;
            bool shown = false;
            for (int k = 0; k < group->childCount(); ++k) {
                engine::Transform* child = group->GetChild(k);
                // Only the first child with the variant's name is shown; further ones of that name
                // are hidden too. If none matches, the group stays active with all its children
                // hidden.
                if (!shown && child->gameObject()->name == *variant) {
                    child->gameObject()->SetActive(true);
                    shown = true;
                } else {
                    Hide(child, toBattle, removed);
                }
            }
        }
    }
    // Destroying waits until both walks are done, so child counts and indexes stay steady while
    // looping.
    for (engine::GameObject* gone : removed) engine::Object::Destroy(gone);

    if (Agent* agent = avatar->GetComponent<Agent>(); agent && !toBattle && isPlayer) {
        const std::vector<int> triggers = TroopSystem::GetPlayerShowTriggerIds(actorId);
        // An empty list clears the triggers, so those of an earlier dressing don't linger.
        if (triggers.empty()) agent->ClearEventTriggers();
        else agent->UpdateEventTriggers(triggers);
    }
    return avatar;
}
