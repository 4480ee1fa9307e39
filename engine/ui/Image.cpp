/*
 * Stores the fill amount after clamping it to the range.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace engine::ui
