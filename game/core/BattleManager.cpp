#include "game/core/BattleManager.h"

#include <algorithm>
#include <utility>

#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/BaseAttackInfo.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchBehaviour.h"
#include "game/core/BatchPool.h"
#include "game/core/GamePoolManager.h"

namespace Game::Core {

namespace {

using Bullets = BatchPool<Game::Weapon::BulletEntity>;

// The batch registration of the object, 0 for objects that are not batched.
int BatchUIDOf(const engine::Object* object) {
    const auto* batched = dynamic_cast<const BatchBehaviour*>(object);
    return batched ? batched->BatchUID : 0;
}

// The object is gone, or it is a batched object that has registered again since it was queued (a
// pooled actor in its next life).
bool IsOrphaned(const DestroyItem& item) {
    engine::Object* instance = item.Instance.Get();
    return !engine::IsAlive(instance) || BatchUIDOf(instance) != item.InstanceBatchUID;
}

}  // namespace

void BattleManager::OnAwake() {
    GameSlowDownCount = 0;
    GameSlowDownScale = 0.05f;
    FixedUpdateCount = 0;
}

void BattleManager::OnStart() {
    Entities.clear();
    CleanupDestroyItems();
    BulletObjects = engine::GameObject::Create("BulletObjects")->transform();
    EffectObjects = engine::GameObject::Create("EffectObjects")->transform();
    AttackInfos = {};
}

void BattleManager::OnUpdate() {
    // Every bullet that is filed at the start of the pass is visited once unless it leaves before its
    // turn; bullets made during the pass wait for the next frame.
    Game::Weapon::BulletEntity::UpdateAll();
}

void BattleManager::OnFixedUpdate() {
    if (!IsIgnoreAllSlow) {
        if (GameSlowDownCount > 0) {
            --GameSlowDownCount;
            if (GameSlowDownCount == 0) {
                GameWorld::SetTimeScaleToBattleTimeScale();
            } else {
                engine::Time::SetTimeScale(GameSlowDownScale);
            }
        }
        if (GameSlowDownCount < 0 && engine::Time::timeScale() < GameWorld::BattleTimeScale()) {
            GameWorld::SetTimeScaleToBattleTimeScale();
            GameSlowDownCount = 0;
        }
    }
    ++FixedUpdateCount;
}

void BattleManager::OnDestroyUpdate() {
    const float d = GameDeltaTime();
    // By index from the back: a callback may queue new items, which land behind the walk.
    for (std::size_t i = DestroyItems.size(); i-- > 0;) {
        // A callback may have flushed the queue.
        if (i >= DestroyItems.size()) continue;
        DestroyItem& item = DestroyItems[i];
        if (item.IsDestroyed || IsOrphaned(item)) {
            DestroyItems.erase(DestroyItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        item.Seconds -= d;
        if (item.Seconds > 0) continue;
        DestroyItem due = std::move(item);
        DestroyItems.erase(DestroyItems.begin() + static_cast<std::ptrdiff_t>(i));
        DoDestroyItem(due);
    }
}

void BattleManager::OnLateUpdate() {
    // Only an Attach bullet (or one of a derived class) acts here, and most frames file none.
    if (Game::Weapon::BulletEntity::AfterFrameCount() == 0) return;
    // A walk of the registry itself rather than of marks taken first: the after-frame step files and
    // drops no bullet, so the walk meets the bullets live when it starts, in order, as marks would.
    for (Game::Weapon::BulletEntity* bullet : Bullets::All()) bullet->OnLateUpdate();
}

void BattleManager::OnDestroy() {
    Entities.clear();
    ActorManager.PasueAll();
    ActorManager.Clear();
    CleanupDestroyItems();
}

float BattleManager::GameDeltaTime() { return engine::Time::fixedDeltaTime(); }

engine::GameObject* BattleManager::GameFxSpawner(engine::GameObject* prefab, engine::Vector3 position,
                                                 engine::Quaternion rotation, float life) {
    engine::GameObject* spawned = GameFxSpawner(prefab, position, rotation);
    if (spawned && life > 0) GameFxDespawner(spawned, life);
    return spawned;
}

engine::GameObject* BattleManager::GameFxSpawner(std::string_view prefabName, engine::Vector3 position,
                                                 engine::Quaternion rotation, float life) {
    engine::GameObject* spawned = GameFxSpawner(prefabName, position, rotation);
    if (spawned && life > 0) GameFxDespawner(spawned, life);
    return spawned;
}

engine::GameObject* BattleManager::GameFxSpawner(engine::GameObject* prefab, engine::Vector3 position,
                                                 engine::Quaternion rotation) {
    engine::Transform* spawned = GamePoolManager::instance.Spawn(prefab, position, rotation, true);
    return spawned ? spawned->gameObject() : nullptr;
}

engine::GameObject* BattleManager::GameFxSpawner(std::string_view prefabName, engine::Vector3 position,
                                                 engine::Quaternion rotation) {
    engine::Transform* spawned = GamePoolManager::instance.Spawn(prefabName, position, rotation, true);
    return spawned ? spawned->gameObject() : nullptr;
}

void BattleManager::GameFxDespawner(engine::GameObject* object, float delay) {
    GamePoolManager::instance.Despawn(object, delay, true);
}

bool BattleManager::IsPlayerHearable(engine::Vector3 position) {
    Agent* player = Player.Get();
    if (!engine::IsAlive(player)) return true;
    return engine::Vector3::Distance(player->transform()->position(), position) <
           static_cast<float>(PlayerVisibleDistiance);
}

bool BattleManager::IsPlayerVisible(engine::Vector3, float) { return !IsPlayerNeverVisible; }

void BattleManager::DestroyObj(engine::Object* object) { engine::Object::Destroy(object); }

std::shared_ptr<BaseAttackInfo> BattleManager::CreateAttackInfo(Agent* sender, int actionId, int hitIdx,
                                                                float strength, Agent* dataHolder) {
    std::shared_ptr<BaseAttackInfo> info = GetNewAttackInfo();
    info->sender = sender;
    info->dataHolder = dataHolder;
    info->actionId = actionId;
    info->hitIdx = hitIdx;
    info->strength = strength;
    return info;
}

std::shared_ptr<BaseAttackInfo> BattleManager::GetNewAttackInfo() {
    if (AttackInfos.empty()) return CreateNewAttackInfo();
    std::shared_ptr<BaseAttackInfo> info = std::move(AttackInfos.top());
    AttackInfos.pop();
    info->id = BaseAttackInfo::GetNextId();
    return info;
}

std::shared_ptr<BaseAttackInfo> BattleManager::CreateNewAttackInfo() { return std::make_shared<BaseAttackInfo>(); }

int BattleManager::AddDestroyItem(DestroyType type, engine::Object* instance, float seconds,
                                  std::function<void()> callback) {
    DestroyItem item;
    item.Id = DestroyItem::_id++;
    item.Instance = instance;
    item.Seconds = seconds;
    item.Type = type;
    item.Callback = std::move(callback);
    item.InstanceBatchUID = engine::IsAlive(instance) ? BatchUIDOf(instance) : 0;
    DestroyItems.push_back(std::move(item));
    return DestroyItems.back().Id;
}

void BattleManager::RemoveDestroyItem(int id) {
    auto found = std::find_if(DestroyItems.begin(), DestroyItems.end(),
                              [id](const DestroyItem& item) { return item.Id == id; });
    if (found != DestroyItems.end()) found->IsDestroyed = true;
}

void BattleManager::DoDestroyItem(DestroyItem& item) {
    if (item.Callback) item.Callback();
    engine::Object* instance = item.Instance.Get();
    if (!engine::IsAlive(instance)) return;
    if (item.Type == DestroyType::Entity) {
        auto* agent = dynamic_cast<Agent*>(instance);
        if (agent && agent->isActiveAndEnabled() && agent->IsAliving()) agent->ForceDestroy();
        return;
    }
    GameFxDespawner(dynamic_cast<engine::GameObject*>(instance), 0);
}

void BattleManager::CleanupDestroyItems() {
    // Taken out first: what a destruction queues belongs to the next round.
    std::vector<DestroyItem> items = std::move(DestroyItems);
    DestroyItems.clear();
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!items[i].IsDestroyed && !IsOrphaned(items[i])) DoDestroyItem(items[i]);
    }
}

}  // namespace Game::Core
