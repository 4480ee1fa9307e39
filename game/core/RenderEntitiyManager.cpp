#include "game/core/RenderEntitiyManager.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/StaticDatas.h"

RenderEntitiyManager* RenderEntitiyManager::Instance() { return instance_.Get(); }

void RenderEntitiyManager::Awake() {
    instance_ = engine::Ref<RenderEntitiyManager>(this);
    engine::Ref<RenderEntitiyManager> self(this);
    preCullToken_ = engine::Camera::AddPreCullCallback([self](engine::Camera& camera) {
        if (RenderEntitiyManager* manager = self.Get()) manager->RenderMe(camera);
    });
}

void RenderEntitiyManager::OnDestroy() {
    Cleanup();
    engine::Camera::RemovePreCullCallback(preCullToken_);
    preCullToken_ = 0;
}

int RenderEntitiyManager::Register(const engine::GameObject* prefab, bool includeChildren, int groupId) {
    if (particleGroups.contains(groupId)) return groupId;
    auto parts = Game::Weapon::RenderInfo::FromMeshTemplate(prefab, includeChildren);
    if (!parts || parts->empty()) return 0;
    pb = engine::MaterialPropertyBlock();
    if (groupId == 0) groupId = prefab->GetInstanceID();
    // A template id that is already filed keeps its first parts too.
    particleGroups.try_emplace(groupId, std::move(*parts));
    return groupId;
}

void RenderEntitiyManager::Add(Game::Weapon::IEntity* entity) {
    if (!entity) return;
    entityGroups[entity->RenderGroupId()].push_back(entity);
}

void RenderEntitiyManager::Del(Game::Weapon::IEntity* entity) {
    if (!entity) return;
    auto group = entityGroups.find(entity->RenderGroupId());
    if (group == entityGroups.end()) return;
    auto& members = group->second;
    auto it = std::find(members.begin(), members.end(), entity);
    if (it != members.end()) members.erase(it);
}

void RenderEntitiyManager::Cleanup() {
    entityGroups.clear();
    // The material copies are the manager's own; dropping the parts ends them.
    particleGroups.clear();
    if (instance_.Get() == this) instance_.Reset();
}

void RenderEntitiyManager::RenderMe(engine::Camera& camera) {
    if (!engine::Application::isPlaying()) return;
    for (const auto& [groupId, members] : entityGroups) {
        if (members.empty()) continue;
        auto parts = particleGroups.find(groupId);
        if (parts == particleGroups.end() || parts->second.empty()) continue;
        RenderGroup(camera, members, parts->second);
    }
}

void RenderEntitiyManager::RenderGroup(engine::Camera& camera, const std::vector<Game::Weapon::IEntity*>& members,
                                       const std::vector<Game::Weapon::RenderInfo>& parts) {
    Agent* hero = GameWorld::CurrentPlayer.Get();
    const engine::Vector3 centre = hero ? hero->BodyPosition() : engine::Vector3();
    const float radius = StaticDatas::PlayerVisibleRadius;
    auto draw = [&](const Game::Weapon::RenderInfo& part, int count) {
        engine::Graphics::DrawMeshInstanced(part.mesh, 0, part.mat, entityMatrixs, count, &pb,
                                            engine::ShadowCastingMode::Off, false, layer, &camera);
    };
    for (const Game::Weapon::RenderInfo& part : parts) {
        int n = 0;
        for (Game::Weapon::IEntity* member : members) {
            if (!member->IsActived()) continue;
            const engine::Vector3 position = member->Position();
            if (engine::Vector3::Distance(position, centre) > radius) continue;
            entityMatrixs[n] = engine::Matrix4x4::TRS(position, member->Rotation(), member->Scale()) * part.localMatrix;
            if (++n == batchSize) {
                draw(part, n);
                n = 0;
            }
        }
        if (n > 0) draw(part, n);
    }
}
