/*
 * Update feeds the real-time clock to the images' shaders, so they keep moving while the time
 * scale is 0.
 */
#include "game/core/IgnoreTimeScaleImage.h"

#include "engine/object/Time.h"

void IgnoreTimeScaleImage::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    for (const auto& ref : images) {
        engine::ui::Image* image = ref.Get();
        // Images without a material are skipped.
        if (image && image->material) image->material->SetFloat("_UnscaleTime", now);
    }
}

void IgnoreTimeScaleImage::OnDisable() { time = 0.0f; }

void IgnoreTimeScaleImage::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    for (auto& image : images) image = map.Remap(image);
}
