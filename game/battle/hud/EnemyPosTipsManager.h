#pragma once
// A fixed set of edge arrows on the battle panel, one for each off-screen point the battle lists:
// held to the left or right edge near the middle height and pointing out. Arrows without a point hide.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

class EnemyPosTipsManager : public engine::MonoBehaviour {
public:
    engine::Ref<engine::ui::RectTransform> RectTransform;
    std::vector<engine::Ref<engine::Transform>> Tips;

protected:
    void Update() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    engine::Vector3 viewPointTemp;
    engine::Vector3 screenPosTemp;
};
