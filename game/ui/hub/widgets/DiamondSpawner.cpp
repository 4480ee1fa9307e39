/*
 * Dresses one copied icon and sends it on its way. Both Init forms set the picture first, by
 * currency type or from a reward, and then hand the target to DoMove, which draws random timings
 * and chains the tweens into one sequence. The sequence ends by destroying the icon's own object,
 * so a caller must not keep the pointer past the flight.
 */
#include "game/ui/hub/widgets/DiamondSpawner.h"

#include "engine/object/CloneMap.h"
#include "engine/tween/Sequence.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/server/GameHelper.h"

void DiamondSpawner::Init(engine::Vector3 target, CurrencyType type, bool /*isLevelFly*/) {
    SpritePtr shown;
    switch (type) {
        case CurrencyType::Coin: shown = SpriteCoin; break;
        case CurrencyType::Diamond: shown = SpriteDiamond; break;
        case CurrencyType::Energy: shown = SpriteEnergy; break;
        case CurrencyType::UserExp: shown = SpriteExp; break;
        case CurrencyType::TalentPoint: shown = SpriteTalentPoint; break;
        case CurrencyType::DailyLevel: shown = SpriteDailyActivity; break;
        case CurrencyType::WeeklyLevel: shown = SpriteWeeklyActivity; break;
        case CurrencyType::NewbieSevenActivity: shown = SpriteNewbieSevenActivity; break;
        case CurrencyType::ActvityBattlePassExp: shown = spriteActivityBattlePassExp; break;
        case CurrencyType::BattlePassExp: shown = spriteBattlePassSeasonExp; break;
        case CurrencyType::SummerTicket: shown = SpriteSummerTicket; break;
        default: break;
    }
    if (engine::ui::Image* icon = ImgIcon.Get(); icon && shown) icon->sprite = std::move(shown);
    DoMove(target);
}

void DiamondSpawner::Init(engine::Vector3 target, const RewardInfo& reward) {
    GameHelper::RewardItemCell cell;
    cell.icon = ImgIcon.Get();
    GameHelper::FillGroupRewardItemInfo(reward, cell);
    DoMove(target);
}

void DiamondSpawner::DoMove(engine::Vector3 target) {
    // With the default ranges a flight lasts between 1.2 seconds (0.2 + 0.2 + 0.2 + 0.6) and 1.7
    // seconds (0.3 + 0.3 + 0.3 + 0.8).
    engine::RandomState& random = EasyDiamondParameter::FlightRandom();
    upTime = random.Range(UpTimeMin, UpTimeMax);
    downTime = random.Range(DownTimeMin, DownTimeMax);
    stayTime = random.Range(StayTimeMin, StayTimeMax);
    flyTime = random.Range(FlyTimeMin, FlyTimeMax);
    float side = random.Range(50.0f, 100.0f);
    if (!(random.value() > 0.5f)) side = -side;
    const float rise = random.Range(100.0f, 200.0f);
    engine::Transform* moved = transform();
    const engine::Vector3 start = moved->localPosition();
    // The waypoints are offsets in the parent's space: with side 80 and rise 150, an icon starting
    // at (0, 0) peaks at (40, 150) and lands at (80, 0). The stay is a move to the point already
    // reached, and the last leg uses AppendMove because the target is a world position.
    positionTemp1 = start + engine::Vector3(side / 2, rise, 0);
    positionTemp2 = start + engine::Vector3(side, 0, 0);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Sequence()
        .AppendLocalMove(moved, positionTemp1, upTime)
        .AppendLocalMove(moved, positionTemp2, downTime)
        .AppendLocalMove(moved, positionTemp2, stayTime)
        .AppendMove(moved, target, flyTime)
        .AppendCallback([self] {
            if (engine::GameObject* icon = self.Get()) engine::Object::Destroy(icon);
        })
        .SetIgnoreTimeScale(true)
        .SetLink(gameObject())
        .Play();
}

void DiamondSpawner::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // The copied reference still names the template's image; without the remap, a copy would
    // change the template's picture instead of its own.
    ImgIcon = map.Remap(ImgIcon);
}
