#include "game/battle/flow/GameWorld.h"

#include "game/battle/actor/Agent.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/spawn/DropPlacer.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/data/GameDataManager.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"
#include "game/meta/progress/PlayerInfoSystem.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/player/UserData.h"

float GameWorld::CameraDistanceMul() {
    const Cam_Follow* rig = Cam_Follow::Instance();
    return rig && rig->CameraDistanceMul > 0 ? rig->CameraDistanceMul : 1.0f;
}

int GameWorld::LevelUserLevel() {
    const Agent* hero = CurrentPlayer.Get();
    return engine::IsAlive(hero) && hero->StatsInfo ? hero->StatsInfo->level : 0;
}

void GameWorld::Awake() {
    instance_ = this;
    // A pick within a radius takes at most what its query can find.
    _picked.reserve(MaxPickHits);
    if (auto* manager = Game::Core::BattleManager::Current()) manager->OnAwake();
    engine::Ref<GameWorld> self(this);
    BattleContext::Owner = this;
    BattleContext::IsSuspended = [self] { return self && self->IsSuspended; };
    BattleContext::MainCamera = [self]() -> engine::Camera* { return self ? self.Get()->MainCamera() : nullptr; };
    BattleContext::HeroTransform = []() -> engine::Transform* {
        Agent* hero = CurrentPlayer.Get();
        return engine::IsAlive(hero) ? hero->transform() : nullptr;
    };
    DoGameReward = [self](const SurvivalRewardInfo& reward, SkillGroup group) {
        if (self) self.Get()->GrantGameReward(reward, group);
    };
    // The drops of the rules below: whichever world lives takes them.
    DropEnemyProp = [](engine::Vector3 position, EnemyGrade grade) {
        if (GameWorld* world = Instance()) world->DropEnemyRewards(position, grade);
    };
    ::MapGenerator::links.DropUnitProp = [](engine::Vector3 position, DropPlacer& placer) {
        GameWorld* world = Instance();
        if (world && GameDataManager::DropPropInfos) world->DropUnitProp(position, *GameDataManager::DropPropInfos, &placer);
    };
}

void GameWorld::Start() {
    // The object pools are the start-up's (GameStartup::StartBattleServices): making them again here
    // would drop the template pools made since.
    InitInfluenceData();
    PlayerInfoSystem::SetPlayerMetadata(-1, -1);
    RankingSystem::SetChapterRanking(UserData::OpenBigMapIndex);
    RankingSystem::SetPropertyScoreRanking(PlayerInfoSystem::PropertyScore());
}

void GameWorld::OnDestroy() {
    // The hooks go with the world that installed them.
    if (BattleContext::Owner.Get() == this) BattleContext::Clear();
    if (instance_.Get() != this) return;
    playStarted = false;
    DoGameReward = nullptr;
    if (auto* manager = Game::Core::BattleManager::Current()) manager->OnDestroy();
    instance_.Reset();
}
