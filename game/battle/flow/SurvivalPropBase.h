#pragma once
// A battle prop lying on the map. So far what the hero's rules read of it: its row, whether it still
// lies there, its master, and the battle's live props of each action with their drop times; the
// pick-up and the prop kinds come with the props.

#include <map>
#include <memory>
#include <optional>

#include "game/core/BatchBehaviour.h"
#include "game/data/PropAction.h"
#include "game/data/PropInfo.h"

class IPropMaster;

class SurvivalPropBase : public BatchBehaviour {
public:
    // The prop's own copy of its row (its Params may change while it lies, as exp is stored in it).
    std::shared_ptr<PropInfo> Info;
    // Cleared once picked or destroyed.
    bool isAlive = true;
    // Who the prop was dropped for; the master clears it when the prop leaves it or it goes.
    IPropMaster* Master = nullptr;

    bool IsAliving() const { return isAlive && Info != nullptr; }

    // The live props of that action by instance id, with the battle time they dropped at; null when
    // none of that action has lain in this battle.
    static const std::map<int, float>* GetPropsFromCache(PropAction action);
    // Forgets every prop (a battle is left).
    static void ClearCache();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The action the prop was filed under, so a later change of its row still unfiles it.
    std::optional<PropAction> filedAs;
    void Unfile();
};
