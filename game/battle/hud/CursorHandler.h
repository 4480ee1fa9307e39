#pragma once
// A cursor that swings back and forth along a bar, eased by a speed curve that starts again at each
// turn, and reports the zone it stands in.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct CursorInfo {
    int start = 0;
    int end = 0;
    int index = 0;
};

class CursorHandler : public engine::MonoBehaviour {
public:
    // Shows the zone index; optional.
    engine::Ref<engine::ui::Text> power;
    float speed = 300.0f;
    float loopDuration = 1.0f;
    std::vector<CursorInfo> cursorInfos;
    engine::Ref<engine::ui::RectTransform> barRect;
    engine::AnimationCurve speepCurve{{0.0f, 0.7f, 0, 0}, {0.5f, 1.4f, 0, 0}, {1.0f, 0.7f, 0, 0}};
    bool IsStopped = false;
    // +1 rightward, -1 leftward.
    float step = 1.0f;
    // Time since the last turn.
    float duration = 0.0f;

    int CurrentIndex() const { return index; }

protected:
    void Update() override;

private:
    int index = 1;
    int shownIndex = -1;
};
