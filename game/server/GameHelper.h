#pragma once
// The shared game routines.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalRewardType.h"
#include "game/battle/movement/AnimationInfo.h"
#include "game/data/CompareType.h"
#include "game/data/RewardInfo.h"
#include "game/data/SurvivalCompleteType.h"

// How a rewarded video is shown; Normal for every battle offer.
enum class VideoType { Normal = 0 };

// The function modules a player unlocks (the values the server and the tables use).
enum class ModuleType {
    Shop = 1,
    Equipment = 2,
    Challenge = 3,
    Talent = 4,
    BossParty = 6,
    Actor = 7,
    Expedition = 8,
    Patrol = 11,
    MonthCard = 12,
    GoldPig = 13,
    Bless = 24,
};

class PropInfo;

class GameHelper {
public:
    // ---- Videos, analytics and modules (GameHelper.Video.cpp) ----
    using VideoCallback = std::function<void()>;
    // Plays a rewarded video for `placement`; only `onReward` grants anything. Without advertisement
    // support the reward comes at once; otherwise the ad bridge shows it.
    static void PlayRewardVideo(VideoCallback onReward, VideoCallback onEnd, VideoCallback onFail,
                                const std::string& placement, VideoType type);
    // The ad bridge's rewarded video, installed by the ad component (scripted by tests): it calls
    // exactly one of reward or failure, then end. Without one a video fails, logged.
    static std::function<void(const std::string& placement, VideoType type, VideoCallback onReward,
                              VideoCallback onEnd, VideoCallback onFail)>
        ShowRewardVideo;
    // An analytics event with its key/value pairs; kept in LoggedEvents until the analytics kit comes.
    static void TTLogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& pairs);
    static std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> LoggedEvents;
    // Whether the player has unlocked the module; the unlock table comes with the progression systems,
    // until then the modules listed in OpenModules.
    static bool CheckModuleOpen(ModuleType module);
    static std::vector<ModuleType> OpenModules;

    // ---- Price text and go-to (GameHelper.Price.cpp) ----
    // Shows the product's price: the store's own text, else the product table's price, else `fallbackPrice`
    // (prices in hundredths, shown with the currency symbol and at most two decimals), put into
    // `format` ("{0}") when it is not empty. `strikeText`, when given, gets the base amount times
    // `factor` with two decimals. False only when the fallback price was used.
    static bool PriceShow(const std::string& productId, engine::ui::Text* priceText, int fallbackPrice,
                          engine::ui::Text* strikeText, float factor, const std::string& format = {});
    static std::string PriceById(const std::string& productId, int fallbackPrice, float factor = 1.0f);
    // The main menu's bottom tabs.
    enum class MainUIBottomMenuType { ShopUI = 0, EquipmentUI = 1, MainUI = 2, ChallengeUI = 3, TalentUI = 4 };
    // The main menu's tab switch (tab, sub-page), set by the main menu.
    static inline std::function<void(MainUIBottomMenuType tab, int subPage)> SwitchBottomMenu;
    // Sends the player where a task of that completion type is done; a locked module shows "未解锁".
    static void DoGotoTarget(SurvivalCompleteType type);
    // The go-to of a card id of the login reply (UserData::GotoInfos).
    static void GotoScene(const std::string& cardId, const std::string& parameter = {});

    // ---- Interface helpers (GameHelper.Ui.cpp) ----
    // "mm:ss" below an hour, "h:mm:ss" from an hour on (translated formats); negatives read as 0.
    static std::string GetTimeString(float seconds);
    // The world position through the battle camera onto the screen, then as a local point of the
    // rectangle through the interface camera (none: a screen-overlay canvas); none without a battle
    // camera or when the point does not meet the rectangle's plane.
    static std::optional<engine::Vector3> GetUILocalPosition(const engine::ui::RectTransform& rect,
                                                             engine::Vector3 worldPosition,
                                                             const engine::Camera* uiCamera);

    // The engine's frame time, kept between a quarter and five times the target frame's length.
    static float deltaTime();
    // Physics steps of the battle so far: 0 at its start, counted while the world is not suspended.
    static inline int GameFrameCount = 0;
    // Steps of the fixed cycle that startup phases count in: the engine's target frame rate, 60 when
    // the rate is unset (a cycle of 0 would leave nothing to count in).
    static int GameFrameCountPerCycle();
    // The engine's scaled time since start, seconds.
    static float GameTime();
    // The vertical field of view that keeps the horizontal view `fov` has on a 9 : 16 screen in
    // portrait (16 : 9 in landscape) on the screen as it is; `fov` itself before the screen has a size.
    static float SurvivalAdaptiveFov(float fov);

    // ---- Layers (GameHelper.Layers.cpp) ----
    // The game's physics layers; their names are given to the engine when a layer rule is first used.
    static constexpr int ActorLayer = 8;
    static constexpr int GroundLayer = 9;
    static constexpr int ObstacleLayer = 10;
    static constexpr int PropLayer = 11;
    static constexpr int ProjectileLayer = 12;
    static constexpr int BulletLayer = 13;
    static constexpr int BodyPartLayer = 14;
    static constexpr int ShieldLayer = 15;
    static constexpr int CorpseLayer = 16;
    static constexpr int EnvironmentLayer = 0;
    static constexpr int UILayer = 5;
    static constexpr int EnemyLayer = 17;
    static constexpr int GhostLayer = 18;
    static constexpr int EnvironmentLayerMask = 1 << EnvironmentLayer;
    static constexpr int ActorLayerMask = 1 << ActorLayer;
    static constexpr int PropLayerMask = 1 << PropLayer;
    static constexpr int BodyPartLayerMask = 1 << BodyPartLayer;
    static constexpr int CorpseLayerMask = 1 << CorpseLayer;
    static constexpr int EnemyLayerMasks = 1 << EnemyLayer;
    static constexpr int GhostLayerMasks = 1 << GhostLayer;
    static constexpr int BulletLayerMasks = 1 << BulletLayer;
    static constexpr int GroundLayerMask = 1 << GroundLayer;
    static constexpr int ObstacleLayerMask = 1 << ObstacleLayer;
    static constexpr int ProjectileLayerMask = 1 << ProjectileLayer;
    static constexpr int ShieldLayerMask = 1 << ShieldLayer;
    // "Default", "Ground" and "Obstacle".
    static constexpr int SceneLayerMasks = 1 << 0 | GroundLayerMask | ObstacleLayerMask;
    static constexpr int SceneAndActorLayerMasks = SceneLayerMasks | ActorLayerMask;
    // "Actor", "Prop", "Projectile", "BodyPart" and "Shield".
    static constexpr int FireObjectsLayerMasks =
        ActorLayerMask | 1 << PropLayer | ProjectileLayerMask | 1 << BodyPartLayer | ShieldLayerMask;
    // Names the game's layers in the engine's layer table (again after a reset of the table).
    static void SetupLayerNames();
    // The mask of the named layers; unknown names add nothing.
    static int LayerMaskOf(const std::vector<std::string>& layerNames);
    // The layer of the object and, with children, of everything under it.
    static void SetLayer(engine::GameObject* object, int layer, bool includeChildren);
    static void SetActive(engine::Transform* transform, bool state);
    // The first descendant with that name, depth first, the transform itself not included.
    static engine::Transform* FindChildByRecursion(engine::Transform* transform, std::string_view name);

    // On the Actor, Prop, Enemy or Projectile layer, or tagged "GasTank" or "ExplosiveBarrel".
    static bool IsDamageable(const engine::GameObject* object);

    // ---- Small utilities (GameHelper.Utilities.cpp) ----
    // The engine's name of the running platform, and the device's own identifier.
    static std::string_view Platform();
    static std::string GetDeviceUID();
    // `value` against `target`; texts compare for equality and inequality only.
    static bool DoCompareByType(CompareType type, float value, float target);
    static bool DoCompareByType(CompareType type, int value, int target);
    static bool DoCompareByType(CompareType type, const std::string& value, const std::string& target);
    static bool IsInvaildValue(float value);
    static bool IsInvaildVector(engine::Vector3 vector);
    static engine::Vector3 ClampByMagnitude(engine::Vector3 vector, float maxLength);
    static std::string GetStatsString() { return {}; }
    // A copy of the list; none without one.
    template <class T>
    static std::optional<std::vector<T>> CopyList(const std::vector<T>* source) {
        if (!source) return std::nullopt;
        return *source;
    }
    // The target refilled with the source (made when missing; only cleared without a source).
    template <class T>
    static std::vector<T>* CopyList(std::vector<T>* target, const std::vector<T>* source, std::vector<T>& storage) {
        if (!source) {
            if (target) target->clear();
            return target;
        }
        if (!target) target = &storage;
        target->assign(source->begin(), source->end());
        return target;
    }
    // Elements index .. index + length - 1; the part that lies inside the array.
    template <class T>
    static std::vector<T> ToList(const std::vector<T>& array, std::size_t index, std::size_t length) {
        if (index >= array.size()) return {};
        const std::size_t end = index + std::min(length, array.size() - index);
        return std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(index), array.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // Appends the map's values that pass the filter (all without one), in the map's order.
    template <class Map, class T, class Filter = std::nullptr_t>
    static std::vector<T>& ToList(const Map& map, std::vector<T>& list, Filter filter = nullptr) {
        for (const auto& [key, value] : map) {
            if constexpr (std::is_same_v<Filter, std::nullptr_t>) {
                list.push_back(value);
            } else {
                if (filter(value)) list.push_back(value);
            }
        }
        return list;
    }
    // Each item under its `id`.
    template <class T, class Map>
    static void ToDict(const std::vector<T>& list, Map& map) {
        for (const T& item : list) map[item->id] = item;
    }
    // The first or last element; none for an empty list.
    template <class T>
    static const T* First(const std::vector<T>& list) {
        return list.empty() ? nullptr : &list.front();
    }
    template <class T>
    static const T* Last(const std::vector<T>& list) {
        return list.empty() ? nullptr : &list.back();
    }
    template <class T>
    static bool Contains(const std::vector<T>& array, const T& item) {
        return std::find(array.begin(), array.end(), item) != array.end();
    }

    // The picture of an in-battle reward; so far the weapon kinds (the skill icon of the id, else the
    // defense skill icon). Null for the other kinds and when no picture exists.
    static std::shared_ptr<const engine::Sprite> GetRewardIcon(SurvivalRewardType type, int id, int itemId);

    // ---- Rewards (GameHelper.Rewards.cpp) ----
    // What the client does with rewards the server already credited: refreshes the displays of each,
    // by kind, in list order. A count below 1 is raised to 1 in the caller's record; a gift bag grants
    // its contents (always refreshing the currency display) and nothing else. `reason` names the source.
    static void PayReward(std::vector<RewardInfo>& rewards, const std::string& reason, bool refreshCurrency);
    static void PayReward(RewardInfo& reward, const std::string& reason, bool refreshCurrency);

    // ---- Prop draws (GameHelper.Props.cpp), from the seeded source ----
    // An id drawn with a chance in proportion to its weight (ids in increasing order, weights below 0
    // as 0); -1 for an empty map or no weight at all.
    static int GetRandomPropEquipmentInfos(const std::unordered_map<int, float>& weights);
    // Five entries drawn with repetition, each equally likely; none from an empty list.
    static std::vector<std::shared_ptr<PropInfo>> GetRandomPropInfos(const std::vector<std::shared_ptr<PropInfo>>& list);

    // The Base64 text of the text's LZ4 block behind its unpacked size (Lz4Block); none when it is
    // empty or packing failed (logged as an error).
    static std::optional<std::string> CompressToBase64(std::string_view json);

    // ---- Animator clips (GameHelper.Animation.cpp) ----
    // Plays the animator's states of `baseController` with the group's clips in place of the ones
    // they name: the animator's override of that base is kept, else a new one is made; then the
    // animator advances by `skipTime`. Nothing without an animator or a base.
    static void OverrideAnimationClip(engine::Animator* animator, const engine::RuntimeAnimatorControllerPtr& baseController,
                                      const std::vector<AnimationInfo>& group, float skipTime);
    // Back to the plain controller.
    static void ResetOverrideAnimationClip(engine::Animator* animator, const engine::RuntimeAnimatorControllerPtr& controller);

    // The rotation's turn about the vertical axis, tilted by `angle` degrees about the horizontal axis
    // across the direction toward the battle's main camera (up x toward the camera), so the actor
    // leans relative to where it is seen from. The rotation as it is without a camera.
    static engine::Quaternion SlopeToCamera(engine::Vector3 position, engine::Quaternion rotation, float angle);

    // ---- Resources (GameHelper.Resources.cpp) ----
    // The template at the resource path; none for an empty path, and none with "No effect found for "
    // and the path logged when it names nothing.
    static engine::Ref<engine::GameObject> TryLoadEffect(std::string_view path);
    // The sound clip at the path without a leading "Assets/PS_B_Sounds/" or "Assets/PS_A_Sounds/" and
    // without its extension; none for an empty path, and none with "No audio clip found for " and the
    // shortened path logged when it names nothing.
    static std::shared_ptr<const engine::AudioClip> TryLoadAudioClip(std::string_view path);
};
