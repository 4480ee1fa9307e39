/*
 * Keeps lists of entities by render group and draws them with instanced calls whenever a camera is
 * about to cull. Register files what a group looks like, Add and Del maintain who is in it, and
 * RenderMe joins the two by group id. Each entity carries its manager, group and slot, and these
 * must agree with the lists, so code that moves a member also rewrites its slot. Removal only
 * blanks a slot; squeezing is left to CompactGroup.
 */
#include "game/core/RenderEntitiyManager.h"

#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/StaticDatas.h"

RenderEntitiyManager* RenderEntitiyManager::Instance() { return instance_.Get(); }

void RenderEntitiyManager::Awake() {
    instance_ = engine::Ref<RenderEntitiyManager>(this);
    // The callback holds a Ref instead of `this`, so a call arriving after the manager is gone
    // finds null and draws nothing.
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
    // Tested before the template is read, so a later prefab under a known id is ignored. An id of
    // 0 usually gets past this, and the instance id is only settled further down.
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
    const int groupId = entity->RenderGroupId();
    if (entity->renderManager_ == this && entity->renderGroup_ == groupId) return;
    // The entity may be listed by another manager or under its old group; it leaves there first,
    // so it never sits in two lists.
    if (entity->renderManager_) entity->renderManager_->Del(entity);
    Group& group = entityGroups[groupId];
    // Squeezed early only when a frame leaves far more empty slots than members.
    if (group.holes > 64 && group.holes > group.members.size() / 2) CompactGroup(group);
    entity->renderManager_ = this;
    entity->renderGroup_ = groupId;
    // The slot is taken after the possible squeeze, which renumbers members. With 300 slots and
    // 160 holes the squeeze leaves 140 members, and the newcomer gets slot 140.
    entity->renderSlot_ = static_cast<std::uint32_t>(group.members.size());
    group.members.push_back(entity);
}

// Looks in the group stored at joining, not the entity's present group id. Blanking the slot
// instead of erasing it keeps the other members' slot numbers valid.
void RenderEntitiyManager::Del(Game::Weapon::IEntity* entity) {
    if (!entity || entity->renderManager_ != this) return;
    auto group = entityGroups.find(entity->renderGroup_);
    if (group != entityGroups.end() && entity->renderSlot_ < group->second.members.size() &&
        group->second.members[entity->renderSlot_] == entity) {
        group->second.members[entity->renderSlot_] = nullptr;
        ++group->second.holes;
    }
    entity->renderManager_ = nullptr;
}

void RenderEntitiyManager::Compact() {
    for (auto& [groupId, group] : entityGroups) CompactGroup(group);
}

// Works in place: `kept` never passes the read position, so no unread member is overwritten. [A,
// empty, B] becomes [A, B], and B's slot changes from 2 to 1.
void RenderEntitiyManager::CompactGroup(Group& group) {
    if (group.holes == 0) return;
    std::size_t kept = 0;
    for (Game::Weapon::IEntity* member : group.members) {
        if (!member) continue;
        member->renderSlot_ = static_cast<std::uint32_t>(kept);
        group.members[kept++] = member;
    }
    group.members.resize(kept);
    group.holes = 0;
}

std::vector<Game::Weapon::IEntity*> RenderEntitiyManager::Members(int groupId) const {
    std::vector<Game::Weapon::IEntity*> members;
    if (auto group = entityGroups.find(groupId); group != entityGroups.end()) {
        for (Game::Weapon::IEntity* member : group->second.members) {
            if (member) members.push_back(member);
        }
    }
    return members;
}

// Clearing the manager pointer is enough to unlist an entity: Del then returns at once, and Add no
// longer takes it for listed.
void RenderEntitiyManager::ReleaseMembers() {
    for (auto& [groupId, group] : entityGroups) {
        for (Game::Weapon::IEntity* member : group.members) {
            if (member) member->renderManager_ = nullptr;
        }
    }
    entityGroups.clear();
}

void RenderEntitiyManager::Cleanup() {
    ReleaseMembers();
    // The material copies are the manager's own; dropping the parts ends them.
    particleGroups.clear();
    // Only the current instance clears the reference, so an older manager that ends doesn't unset
    // a newer one.
    if (instance_.Get() == this) instance_.Reset();
}

RenderEntitiyManager::~RenderEntitiyManager() { ReleaseMembers(); }

void RenderEntitiyManager::RenderMe(engine::Camera& camera) {
    if (!engine::Application::isPlaying()) return;
    for (const auto& [groupId, group] : entityGroups) {
        if (group.members.size() == group.holes) continue;
        auto parts = particleGroups.find(groupId);
        if (parts == particleGroups.end() || parts->second.empty()) continue;
        RenderGroup(camera, group, parts->second);
    }
}

void RenderEntitiyManager::RenderGroup(engine::Camera& camera, const Group& group,
                                       const std::vector<Game::Weapon::RenderInfo>& parts) {
    Agent* hero = GameWorld::CurrentPlayer.Get();
    // Without a hero, visibility is measured from a default position rather than switched off.
    const engine::Vector3 centre = hero ? hero->BodyPosition() : engine::Vector3();
    const float radius = StaticDatas::PlayerVisibleRadius;
    auto draw = [&](const Game::Weapon::RenderInfo& part, int count) {
        engine::Graphics::DrawMeshInstanced(part.mesh, 0, part.mat, entityMatrixs, count, &pb,
                                            engine::ShadowCastingMode::Off, false, layer, &camera);
    };
    // The matrices are rebuilt for each part, since each has its own local matrix. That matrix
    // stands on the right of the product, so the part's offset applies before the member's
    // placement.
    for (const Game::Weapon::RenderInfo& part : parts) {
        int n = 0;
        for (Game::Weapon::IEntity* member : group.members) {
            if (!member || !member->IsActived()) continue;
            const engine::Vector3 position = member->Position();
            if (engine::Vector3::Distance(position, centre) > radius) continue;
            entityMatrixs[n] = engine::Matrix4x4::TRS(position, member->Rotation(), member->Scale()) * part.localMatrix;
            // The buffer holds exactly one batch and must be drawn before the next write. 2500
            // visible members give calls of 1023, 1023 and 454; exactly 1023 give one call and no
            // empty one after it.
            if (++n == batchSize) {
                draw(part, n);
                n = 0;
            }
        }
        if (n > 0) draw(part, n);
    }
}
