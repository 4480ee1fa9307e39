#pragma once
// The anchor object of a map: its defensive line and its numbered points. The battle only reads Data;
// ResetPointData builds it from the object's children ("DefensiveLine", and the children of "Points",
// which it hides).

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

struct AnchorPointData {
    engine::Ref<engine::Transform> DefensiveLine;
    std::vector<engine::Ref<engine::Transform>> Points;
};

class ScenePointHandler : public engine::MonoBehaviour {
public:
    AnchorPointData Data;

    void ResetPointData();
    // Shows every object below it.
    void ShowPoints();
};
