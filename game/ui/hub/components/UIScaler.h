#pragma once
// Matches a canvas scaler to the screen's shape: by height on screens wider than the reference, by
// width otherwise, again whenever the screen's size changes.

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"

class UIScaler : public engine::MonoBehaviour {
public:
    engine::Vector2 referenceResolution{1080, 1920};
    engine::Vector2 lastScreen{0, 0};

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};
