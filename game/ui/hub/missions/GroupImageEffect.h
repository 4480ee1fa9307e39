#pragma once
// The sparkle that marks a current day: one image turns, three drift towards random points of the
// effect's rectangle, fading out as they arrive and reappearing as they set off again.

#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

class GroupImageEffect : public engine::MonoBehaviour {
public:
    struct ImageMoveData {
        engine::Ref<engine::ui::Image> image;
        engine::Vector3 targetPosition;
        float moveSpeed = 0;
        float alpha = 1;
    };

    void Init() {}
    // Shows or hides the whole effect.
    void SetShow(bool show);

    engine::Ref<engine::ui::Image> ImgRotate, ImgSquare, ImgStar, ImgStarTwo;
    std::vector<engine::Ref<engine::ui::Image>> ImgList;
    engine::Vector2 minPos, maxPos;
    std::vector<ImageMoveData> moveDataList;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Vector3 RandomTarget();
    engine::RandomState random;
};
