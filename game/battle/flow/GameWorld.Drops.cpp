#include <cmath>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalPropBase.h"

int GameWorld::DropValue(const PropInfo& info) const {
    if (info.IsResultAtDrop) return info.GetResult(LevelSpawnCount);
    return info.Params && !info.Params->empty() ? info.Params->front() : 0;
}

void GameWorld::DropPropToWorld(engine::Vector3 position, std::shared_ptr<PropInfo> info, bool tip,
                                IPropMaster* master) {
    if (!info) {
        engine::Debug::LogError("DropPropToWorld: a drop without a prop row is ignored");
        return;
    }
    if (BigMapInfo && BigMapInfo->Category == MapCategory::Hopeless) {
        if (Agent* hero = CurrentPlayer.Get(); engine::IsAlive(hero)) hero->OnDropPicked(*info, DropValue(*info));
        return;
    }
    if (!playerUpdateManager) return;
    playerUpdateManager->AddGameDropInfo(GameDropInfo{position, std::move(info), tip, master});
}

SurvivalPropBase* GameWorld::DropProp(engine::Vector3 position, const PropInfo& info, bool tip, IPropMaster* master) {
    if (SpawnProp) return SpawnProp(position, info, tip, master);
    if (DoDropProp) DoDropProp(position, info, tip, nullptr);
    return nullptr;
}
