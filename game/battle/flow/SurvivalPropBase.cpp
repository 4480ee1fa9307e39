#include "game/battle/flow/SurvivalPropBase.h"

#include <unordered_map>

#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/IPropMaster.h"

namespace {

std::unordered_map<PropAction, std::map<int, float>>& Cache() {
    static std::unordered_map<PropAction, std::map<int, float>> cache;
    return cache;
}

}  // namespace

const std::map<int, float>* SurvivalPropBase::GetPropsFromCache(PropAction action) {
    const auto found = Cache().find(action);
    return found == Cache().end() ? nullptr : &found->second;
}

void SurvivalPropBase::ClearCache() { Cache().clear(); }

void SurvivalPropBase::OnEnable() {
    if (!Info) return;
    filedAs = Info->Action;
    Cache()[*filedAs][GetInstanceID()] = GameWorld::GameTime;
}

void SurvivalPropBase::OnDisable() { Unfile(); }

void SurvivalPropBase::OnDestroy() {
    Unfile();
    if (IPropMaster* master = Master) {
        Master = nullptr;
        master->OnPropDestroyed(*this);
    }
}

void SurvivalPropBase::Unfile() {
    if (!filedAs) return;
    if (auto found = Cache().find(*filedAs); found != Cache().end()) found->second.erase(GetInstanceID());
    filedAs.reset();
}
