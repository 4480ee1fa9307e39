#pragma once
// The host of the flying currency: each Texts::EventSpawnUIDiamonds (EasyDiamondParameter) starts one
// flight of icons from the spawn point to the counter, or into the bag icon for InBagProp. One
// second of real time after the last icon left, GameEvents::UpdateCurrency is raised with the
// flight's type and the coin sound plays; the bag icon slides in at the first bag flight and out
// 0.6 seconds after the last one ended. Flights overlap freely and play while the game is paused.

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/EasyDiamondParameter.h"

class DiamondSpawner;

class EasyDiamondMove : public engine::MonoBehaviour {
public:
    EasyDiamondMove() = default;
    EasyDiamondMove(const EasyDiamondMove& other) = default;

    static constexpr float SpawnInterval = 0.02f;
    static constexpr float ArriveSeconds = 1.0f;
    static constexpr float BagOutSeconds = 0.6f;

    // Built from the layout "EasyDiamondMove" under `parent`, with the bag's two clips and the icon
    // template's sprites; nullptr (logged) when the layout fails.
    static EasyDiamondMove* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::GameObject> BagTemp;
    engine::Ref<engine::Animation> BagAnim;
    engine::Ref<engine::GameObject> DiamondSpawnerTemplate;
    int runningBagTimes = 0;

    void Play(EasyDiamondParameter parameter);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Fly(EasyDiamondParameter parameter);
    DiamondSpawner* SpawnIcon(engine::Vector3 at);
};
