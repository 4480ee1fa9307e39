/*
 * After the base class has done its part, points a copied bullet's component references, single
 * and listed, at the copy's own parts through the clone map; the game objects and sounds are not
 * remapped here.
 */
#include "game/battle/bullets/BulletAssetGroup.h"

void BulletAssetGroup::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    engine::MonoBehaviour::OnAfterClone(source, map);
    trail = map.Remap(trail);
    lineRenderer = map.Remap(lineRenderer);
    for (auto& line : OnlyScaleLineRenderers) line = map.Remap(line);
    for (auto& line : HitLines) line = map.Remap(line);
    LightLineHitAnchor = map.Remap(LightLineHitAnchor);
    rotationTarget = map.Remap(rotationTarget);
    animPlayer = map.Remap(animPlayer);
    animator = map.Remap(animator);
    damageCollider = map.Remap(damageCollider);
    radiusCollider = map.Remap(radiusCollider);
}
