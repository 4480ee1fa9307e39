/*
 * Launches streams of flying icons and reports when a stream counts as arrived. CreateLayout
 * builds the object tree and fits out the bag and the icon template; Awake then finds both, hides
 * them and subscribes Play to the spawn event. Play prepares the bag if it is the target and
 * starts Fly, a routine that copies the template through SpawnIcon, waits between icons and
 * finally raises the currency update. Overlapping bag flights share runningBagTimes, which decides
 * when the bag slides in and out.
 */
#include "game/ui/hub/widgets/EasyDiamondMove.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/data/Texts.h"
#include "game/ui/hub/widgets/DiamondSpawner.h"

namespace {

constexpr const char* kBagIn = "MainBagIn";
constexpr const char* kBagOut = "MainBagOut";

// The stand-in assets hold few pictures: a sprite not loaded is named by its path all the same.
DiamondSpawner::SpritePtr SpriteAt(const std::string& path) {
    if (auto sprite = engine::Sprite::Load(path)) return sprite;
    return engine::Sprite::Make(path);
}

DiamondSpawner::SpritePtr IconOf(RewardType type) { return SpriteAt(Texts::GetRewardIconPath(type, 0, 0)); }

}  // namespace

EasyDiamondMove* EasyDiamondMove::CreateLayout(engine::Transform* parent) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("EasyDiamondMove", parent);
    if (!built) {
        engine::Debug::LogError("EasyDiamondMove: " + built.error);
        return nullptr;
    }
    engine::Transform* root = built.root->transform();
    if (engine::Transform* bag = root->Find("BagTemp")) {
        auto* animation = bag->gameObject()->AddComponent<engine::Animation>();
        // Play and Fly choose the moment for each clip, so the animation must not start by itself.
        animation->playAutomatically = false;
        animation->AddClip(std::make_shared<engine::AnimationClip>(kBagIn, 0.3f), kBagIn);
        animation->AddClip(std::make_shared<engine::AnimationClip>(kBagOut, 0.3f), kBagOut);
    }
    if (engine::Transform* icon = root->Find("DiamondSpawnerTemplate")) {
        auto* spawner = icon->gameObject()->AddComponent<DiamondSpawner>();
        if (engine::Transform* image = icon->Find("ImgIcon")) {
            spawner->ImgIcon = engine::Ref<engine::ui::Image>(image->gameObject()->GetComponent<engine::ui::Image>());
        }
        // The sprites are set once on the template, and the icons copied from it in SpawnIcon take
        // them from there.
        spawner->SpriteDiamond = IconOf(RewardType::Diamond);
        spawner->SpriteCoin = IconOf(RewardType::Coin);
        spawner->SpriteEnergy = IconOf(RewardType::Energy);
        spawner->SpriteTalentPoint = IconOf(RewardType::TalentPoint);
        spawner->SpriteExp = SpriteAt(Texts::ExpIconPath);
        spawner->SpriteDailyActivity = SpriteAt("UIAssets/UISprites/ItemIcons/Icon_DailyActivity");
        spawner->SpriteWeeklyActivity = SpriteAt("UIAssets/UISprites/ItemIcons/Icon_WeeklyActivity");
        spawner->SpriteNewbieSevenActivity = SpriteAt("UIAssets/UISprites/ItemIcons/Icon_NewbieSevenActivity");
        spawner->spriteActivityBattlePassExp = SpriteAt("UIAssets/UISprites/ItemIcons/Icon_ActivityBattlePassExp");
        spawner->spriteBattlePassSeasonExp = SpriteAt("UIAssets/UISprites/ItemIcons/Icon_BattlePassExp");
        spawner->SpriteSummerTicket = SpriteAt("UIAssets/UISprites/ItemIcons/Icon_SummerTicket");
    }
    // Added after the children are fitted out, because Awake looks up the Animation on the bag and
    // would otherwise keep an empty reference.
    return built.root->AddComponent<EasyDiamondMove>();
}

void EasyDiamondMove::Awake() {
    engine::Transform* root = transform();
    if (engine::Transform* bag = root->Find("BagTemp")) {
        BagTemp = engine::Ref<engine::GameObject>(bag->gameObject());
        BagAnim = engine::Ref<engine::Animation>(bag->gameObject()->GetComponent<engine::Animation>());
        bag->gameObject()->SetActive(false);
    }
    // A child missing from the layout leaves its reference empty; later uses test for that and
    // skip the bag or the icons.
    if (engine::Transform* icon = root->Find("DiamondSpawnerTemplate")) {
        DiamondSpawnerTemplate = engine::Ref<engine::GameObject>(icon->gameObject());
        icon->gameObject()->SetActive(false);
    }
    EventDispatcher::AddEventListener(Texts::EventSpawnUIDiamonds, this, &EasyDiamondMove::Play);
}

void EasyDiamondMove::OnDestroy() { EventDispatcher::RemoveEventListener(Texts::EventSpawnUIDiamonds, this, &EasyDiamondMove::Play); }

void EasyDiamondMove::Play(EasyDiamondParameter parameter) {
    if (parameter.Type == CurrencyType::InBagProp) {
        if (engine::GameObject* bag = BagTemp.Get()) {
            // A bag flight ignores the target it was given and heads for the bag's own position.
            parameter.TargetPosition = bag->transform()->position();
            // Tested before StartRoutine, since Fly raises the count itself. A bag flight that
            // begins while another is running finds the count above zero and does not replay the
            // slide.
            if (runningBagTimes == 0) {
                bag->SetActive(true);
                if (engine::Animation* animation = BagAnim.Get()) animation->Play(kBagIn);
            }
        }
    }
    StartRoutine(Fly(std::move(parameter)));
}

DiamondSpawner* EasyDiamondMove::SpawnIcon(engine::Vector3 at) {
    engine::GameObject* templateObject = DiamondSpawnerTemplate.Get();
    if (!templateObject) return nullptr;
    engine::GameObject* icon = engine::Object::Instantiate(templateObject, at, engine::Quaternion::identity, transform());
    // The template was hidden in Awake, so its copy has to be switched on here.
    icon->SetActive(true);
    return icon->GetComponent<DiamondSpawner>();
}

// The parameter is taken by value so that it lives in the routine's frame; a reference could
// dangle after the first wait. The reward references in the loop below stay valid for the same
// reason. With 10 currency icons the launches take about 10 × 0.02 = 0.2 seconds, the update
// follows at about 1.2 seconds and the routine ends at about 1.8. A count of zero launches nothing
// but still raises the update and plays the sound.
engine::Routine EasyDiamondMove::Fly(EasyDiamondParameter parameter) {
    const bool intoBag = parameter.Type == CurrencyType::InBagProp;
    if (!intoBag) {
        for (int i = 0; i < parameter.Count; ++i) {
            if (DiamondSpawner* icon = SpawnIcon(parameter.SpawnPosition)) icon->Init(parameter.TargetPosition, parameter.Type, false);
            co_await engine::WaitForSecondsRealtime(SpawnInterval);
        }
    } else {
        ++runningBagTimes;
        for (const RewardInfo& reward : parameter.Rewards) {
            // The number of icons is derived from the reward's count and need not equal it; the
            // amount granted is not touched here.
            const int icons = EasyDiamondParameter::IconCount(reward.Count, 5, 3, 5);
            for (int i = 0; i < icons; ++i) {
                if (DiamondSpawner* icon = SpawnIcon(parameter.SpawnPosition)) icon->Init(parameter.TargetPosition, reward);
                co_await engine::WaitForSecondsRealtime(SpawnInterval);
            }
        }
    }
    co_await engine::WaitForSecondsRealtime(ArriveSeconds);
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, parameter.Type);
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathCoin, 1.0f, 1);
    co_await engine::WaitForSecondsRealtime(BagOutSeconds);
    // The order of the test matters: the count drops only for bag flights, which are the ones that
    // raised it. With two overlapping, the first to end takes it from 2 to 1 and leaves the bag in
    // place, and the second reaches 0 and slides it out.
    if (intoBag && --runningBagTimes == 0) {
        if (engine::Animation* animation = BagAnim.Get()) animation->Play(kBagOut);
    }
}
