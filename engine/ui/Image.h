#pragma once
// A sprite shown in a rectangle, optionally filled only in part (progress bars, cool-downs).

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    Image() = default;
    Image(const Image& other) = default;

    std::shared_ptr<const Sprite> sprite;
    FillMethod fillMethod = FillMethod::Radial360;

    float fillAmount() const { return fillAmount_; }
    // Held to [0, 1].
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
