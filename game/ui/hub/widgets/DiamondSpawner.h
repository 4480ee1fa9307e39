#pragma once
// One flying icon: it arcs up and to one side, drops back to its starting height, pauses, flies to
// its target and goes. Its tweens run on real time, with the flight that counts them, so a paused
// game neither holds the icons after the counters redrew nor hurries them.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/CurrencyType.h"
#include "game/data/RewardInfo.h"

class DiamondSpawner : public engine::MonoBehaviour {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    DiamondSpawner() = default;
    DiamondSpawner(const DiamondSpawner& other) = default;

    engine::Ref<engine::ui::Image> ImgIcon;
    SpritePtr SpriteDiamond, SpriteCoin, SpriteEnergy, SpriteTalentPoint, SpriteExp, SpriteDailyActivity,
        SpriteWeeklyActivity, SpriteNewbieSevenActivity, spriteActivityBattlePassExp, spriteBattlePassSeasonExp,
        SpriteSummerTicket;
    float UpTimeMin = 0.2f, UpTimeMax = 0.3f;
    float DownTimeMin = 0.2f, DownTimeMax = 0.3f;
    float StayTimeMin = 0.2f, StayTimeMax = 0.3f;
    float FlyTimeMin = 0.6f, FlyTimeMax = 0.8f;

    // A currency icon: the sprite of the type (the template's own for a type without one).
    void Init(engine::Vector3 target, CurrencyType type, bool isLevelFly);
    // An item icon: the reward's picture only.
    void Init(engine::Vector3 target, const RewardInfo& reward);
    void DoMove(engine::Vector3 target);

    // The drawn times and waypoints of the flight under way.
    float upTime = 0, downTime = 0, stayTime = 0, flyTime = 0;
    engine::Vector3 positionTemp1, positionTemp2;

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
