/*
 * Fills two overlays on a blessing's icon in step with the time it has left. Init caches the
 * blessing, loads the icon and sets the fill at once. After that the fill is worked out again on
 * every update from the system's expiration time, so nothing here counts down by itself. Both
 * overlays get the same value.
 */
#include "game/battle/hud/GroupHUDBlessingBuffItem.h"

#include <cstdint>

#include "engine/render/Sprite.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/hud/HudLayout.h"
#include "game/data/StaticDatas.h"
#include "game/meta/shop/ActivitySystem.h"

void GroupHUDBlessingBuffItem::Init(std::shared_ptr<const BlessingBuffData> data) {
    cachedData = std::move(data);
    if (engine::ui::Image* icon = ImgIcon.Get()) icon->sprite = cachedData ? engine::Sprite::Load(cachedData->IconPath) : nullptr;
    UpdateProgress();
}

float GroupHUDBlessingBuffItem::Fill(const BlessingBuffData& data) {
    if (ActivitySystem::IsMonthCardOrSuperMonthCard()) return 1.0f;
    std::int64_t expiry = 0;
    if (!BlessingBuffSystem::GetBlessingBuffExpirationTime(data.Id, expiry)) return 0.0f;
    const std::int64_t now = BlessingBuffSystem::Now();
    // The zero length is caught here, before it becomes the divisor below.
    if (expiry <= now || StaticDatas::BlessingBuffDuration == 0) return 0.0f;
    // Integer division drops the odd milliseconds, so the fill falls in steps of one second:
    // 45,900 left counts as 45, and over a length of 90 the fill is 0.5.
    const std::int64_t secondsLeft = (expiry - now) / 1000;
    return static_cast<float>(static_cast<double>(secondsLeft) / StaticDatas::BlessingBuffDuration);
}

void GroupHUDBlessingBuffItem::Update() { UpdateProgress(); }

void GroupHUDBlessingBuffItem::UpdateProgress() {
    const float fill = cachedData ? Fill(*cachedData) : 0.0f;
    if (engine::ui::Image* progress = ImgProgress.Get()) progress->SetFillAmount(fill);
    if (engine::ui::Image* light = ImgProgressLight.Get()) light->SetFillAmount(fill);
}

GroupHUDBlessingBuffItem* GroupHUDBlessingBuffItem::Create(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("GroupHUDBlessingBuffItem", parent, {80, 80});
    auto* item = root->AddComponent<GroupHUDBlessingBuffItem>();
    item->ImgIcon = RefOf(Make<engine::ui::Image>("ImgIcon", root->transform(), {80, 80}));
    item->ImgProgress = RefOf(Make<engine::ui::Image>("ImgProgress", root->transform(), {80, 80}));
    item->ImgProgressLight = RefOf(Make<engine::ui::Image>("ImgProgressLight", root->transform(), {80, 80}));
    return item;
}
