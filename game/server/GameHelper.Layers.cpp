// The game's physics layers and the helpers that set layers and active states on object trees.

#include "engine/physics/LayerMask.h"
#include "game/core/SceneObjectUtils.h"
#include "game/server/GameHelper.h"

namespace {

struct NamedLayer {
    int layer;
    const char* name;
};

// SetupLayerNames registers exactly these rows, so a layer constant added to GameHelper gets its
// name only once it has a row here.
constexpr NamedLayer kLayers[] = {
    {GameHelper::ActorLayer, "Actor"},           {GameHelper::GroundLayer, "Ground"},
    {GameHelper::ObstacleLayer, "Obstacle"},     {GameHelper::PropLayer, "Prop"},
    {GameHelper::ProjectileLayer, "Projectile"}, {GameHelper::BulletLayer, "Bullet"},
    {GameHelper::BodyPartLayer, "BodyPart"},     {GameHelper::ShieldLayer, "Shield"},
    {GameHelper::CorpseLayer, "Corpse"},       {GameHelper::UILayer, "UI"},
    {GameHelper::EnemyLayer, "Enemy"},         {GameHelper::GhostLayer, "Ghost"},
};

// Walks depth first and changes descendants only; SetLayer sets the root object itself before
// calling this.
void SetLayerBelow(engine::Transform* transform, int layer) {
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        child->gameObject()->layer = layer;
        SetLayerBelow(child, layer);
    }
}

}  // namespace

void GameHelper::SetupLayerNames() {
    for (const NamedLayer& named : kLayers) {
        // Only a differing name is written, so calling this again before every mask changes
        // nothing further.
        if (engine::LayerMask::LayerToName(named.layer) != named.name) {
            engine::LayerMask::SetLayerName(named.layer, named.name);
        }
    }
}

int GameHelper::LayerMaskOf(const std::vector<std::string>& layerNames) {
    // The mask is looked up by name, so the names have to be registered first.
    SetupLayerNames();
    return engine::LayerMask::GetMask(std::span<const std::string>(layerNames));
}

void GameHelper::SetLayer(engine::GameObject* object, int layer, bool includeChildren) {
    // A layer is a bit position in a 32-bit mask, hence 0 to 31. A call with 32 or -1 leaves the
    // object and its children as they were.
    if (!object || layer < 0 || layer > 31) return;
    object->layer = layer;
    if (includeChildren) SetLayerBelow(object->transform(), layer);
}

void GameHelper::SetActive(engine::Transform* transform, bool state) {
    if (transform) transform->gameObject()->SetActive(state);
}

engine::Transform* GameHelper::FindChildByRecursion(engine::Transform* transform, std::string_view name) {
    // FindInChildren takes a reference, so a null transform has to be answered here.
    return transform ? SceneObjectUtils::FindInChildren(*transform, name) : nullptr;
}

bool GameHelper::IsDamageable(const engine::GameObject* object) {
    if (!object) return false;
    const int layer = object->layer;
    // Either the layer or a tag is enough: a "GasTank" on GroundLayer counts as damageable, while
    // an untagged object on BulletLayer does not.
    return layer == ActorLayer || layer == PropLayer || layer == EnemyLayer || layer == ProjectileLayer ||
           object->CompareTag("GasTank") || object->CompareTag("ExplosiveBarrel");
}
