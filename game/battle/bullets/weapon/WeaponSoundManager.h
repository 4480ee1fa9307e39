#pragma once
// The one player of weapon sounds in a game: fire and reload clips, and hit sounds chosen by what
// was hit. A second manager destroys itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

// Hit sounds of one physics material.
struct MaterialSound {
    std::string material;
    std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
};

class WeaponSoundManager : public engine::MonoBehaviour {
public:
    WeaponSoundManager() = default;
    WeaponSoundManager(const WeaponSoundManager& other) = default;

    static constexpr const char* DAMAGE_PARAMETER_NAME = "damageStrength";

    std::vector<MaterialSound> materialSounds;
    std::vector<std::shared_ptr<const engine::AudioClip>> defaulSounds;
    std::string warMachinceHitSound;

    // The live manager, or none.
    static WeaponSoundManager* Instance() { return _instance.Get(); }
    void OnFireEvent(const std::shared_ptr<const engine::AudioClip>& clip);
    // A hit sound for the collider: its material's, else a default one.
    void OnHitEvent(const engine::Collider* collider);
    void OnHitEvent(engine::GameObject*, const std::shared_ptr<const engine::AudioClip>&, float) {}
    void DoWarmachineHit(engine::GameObject* object, float damage);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<WeaponSoundManager> _instance;
    void PlayOneOf(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips);
};
