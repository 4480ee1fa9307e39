#pragma once
// The shared game routines.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalRewardType.h"
#include "game/battle/movement/AnimationInfo.h"
#include "game/core/DateTime.h"
#include "game/data/MainUIBottomMenuType.h"
#include "game/data/ModuleType.h"
#include "game/data/CompareType.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/data/RewardInfo.h"
#include "game/meta/SkinSystem.h"
#include "game/player/UserPropLimitType.h"
#include "game/data/SurvivalCompleteType.h"

// How a rewarded video is shown; Normal for every battle offer.
enum class VideoType { Normal = 0 };

class PropInfo;
class Agent;
class BulletAgent;
namespace engine {
class BoxCollider;
class Collider;
class ConfigurableJoint;
}  // namespace engine

// How the equipment screen opens: with its buttons, or only to look at a piece (a reward's).
enum class EquipInfoUIMode { Normal = 0, NoBottomBtn = 1 };

class GameHelper {
public:
    // ---- Videos, interstitials and modules (GameHelper.Video.cpp) ----
    using VideoCallback = std::function<void()>;
    // Plays a rewarded video for the placement tag; only `onReward` grants anything, at most once.
    // Without advertisements the reward comes at once; an ad ticket is spent through the server
    // instead of a video; otherwise the ad bridge shows one. Every outcome runs on the main thread.
    static void PlayRewardVideo(VideoCallback onReward, VideoCallback onEnd, VideoCallback onFail,
                                const std::string& placement, VideoType type);
    // A whole video scripted by screens' tests in place of the ad bridge: it calls exactly one of
    // reward or failure, then end. Unset in the game.
    static std::function<void(const std::string& placement, VideoType type, VideoCallback onReward,
                              VideoCallback onEnd, VideoCallback onFail)>
        ShowRewardVideo;
    // Counts one watched video for the quests (newbie progress and the quest update request).
    static void OnVideoPlaySucceed();
    // Whether an interstitial is due: login delay, cool-down, battles won and play time.
    static bool CheckInterstitialAdCanPlay();
    // Shows an interstitial when they are enabled and one is ready; `listener` runs when it ends, or at
    // once when none is shown.
    static void PlayInterstitialAd(VideoCallback listener, const std::string& placement);
    // The watch-a-video button or the free-with-ticket button with "1/<tickets>" ("1/无限" with the
    // free-ad card); true when the free button shows.
    static bool FreshAdFreeShow(engine::GameObject* watchButton, engine::GameObject* freeButton, engine::ui::Text* countText);
    // True unless the device reports no network reachability.
    static bool IsConnectingNetwork();
    // Unscaled time the last interstitial was shown.
    static float lastInsterstitialTime;
    // Real seconds a closed video waits for a reward the SDK reports after the close.
    static float RewardAfterCloseWaitSeconds;

    // What the video routines need of the ad event hub and the ad agent, installed by the message
    // bridge (tests install their own). Unset, no video is ever available and nothing is shown.
    struct RewardVideoHandlers {
        std::function<void()> opened, clicked, rewarded, closed, skipped;
        std::function<void(const std::string& error)> showFailed;
    };
    struct AdBridge {
        std::function<void(RewardVideoHandlers)> SubscribeRewardVideo;
        std::function<void()> ClearEvents;
        std::function<bool()> IsRewardedVideoAvailable;
        std::function<void(const std::string& placementName)> ShowRewardedVideo;
        std::function<void(std::function<void()> onAvailable, std::function<void()> onGiveUp)> RetryRewardVideo;
        std::function<void()> LoadRewardedVideo;
        std::function<void()> LoadInterstitial;
        std::function<bool()> IsInterstitialReady;
        std::function<void()> ShowInterstitial;
    };
    static AdBridge adBridge;
    // The requests a video makes of other areas, installed by their owners (tests script them):
    // "recharge_month_card_handler" with a handler name and no payload, answering the reply's success
    // and payload text; and "update_quests_data" with one quest event (type, item id or -1, operator,
    // amount). Unset, a ticket is refused and only the newbie progress is counted.
    static std::function<void(const std::string& handlerName,
                              std::function<void(bool success, const std::optional<std::string>& payload)>)>
        DoRechargeMonthCardHandler;
    static std::function<void(SurvivalCompleteType type, int itemId, QuestsOperator op, int amount)> UpdateQuestsData;

    // Whether the player has unlocked the module: every module in the all-open game, else the
    // unlock table's answer.
    static bool CheckModuleOpen(ModuleType module);

    // ---- Analytics (GameHelper.Analytics.cpp) ----
    // Sends one event: the caller's key/value pairs (a later key replaces an earlier one), then the
    // fixed player and build parameters, which replace a caller's value of the same key. A caller key
    // naming a token or a receipt is left out.
    static void TTLogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& pairs);
    // The tag's position type; the tag itself when the table has none.
    static std::string GetPositionType(const std::string& placement);
    // The parameters of the event being sent, kept between events.
    static std::map<std::string, std::string> infos;
    // ---- Price text and go-to (GameHelper.Price.cpp) ----
    // Shows the product's price: the store's own text, else the product table's price, else `fallbackPrice`
    // (prices in hundredths, shown with the currency symbol and at most two decimals), put into
    // `format` ("{0}") when it is not empty. `strikeText`, when given, gets the base amount times
    // `factor` with two decimals. False only when the fallback price was used.
    static bool PriceShow(const std::string& productId, engine::ui::Text* priceText, int fallbackPrice,
                          engine::ui::Text* strikeText, float factor, const std::string& format = {});
    static std::string PriceById(const std::string& productId, int fallbackPrice, float factor = 1.0f);
    // The main menu's bottom tabs.
    using MainUIBottomMenuType = ::MainUIBottomMenuType;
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
    // The hub's red-dot pass (EventUpdateRedDot), run once at the end of the frame however many
    // grants asked for it (at once without a running engine). RedDotPasses counts the passes run.
    static void UpdateRedDot();
    static int RedDotPasses;
    // The eight chest types the player opens by choosing an item.
    static bool IsChoiceChestType(RewardType type);
    // Whether the bag's item record of the reward's type marks a choice chest, a random chest, either.
    static bool CheckRewardNeedChoice(const RewardInfo& reward);
    static bool CheckNeedShowRandomRewardList(const RewardInfo& reward);
    static bool CheckShowRewardInfo(const RewardInfo& reward);
    // Using a bag item: a choice chest opens the choose-your-item screen, a reset-role item its
    // screen (EventOpenSelectPropUI, EventOpenResetRoleUI); any other item nothing.
    static void DoUseBagRewardItem(const RewardInfo& reward);
    // The list without its choice boxes (ChoiceEquips, ChoiceChest, ChoiceSEquips), followed by the
    // chosen item: an Equip of quality 3 for an equipment box, a RolePiece of quality 3 and the box's
    // count for a role-piece box, the box itself for any other.
    static std::vector<RewardInfo> ChoiceGeneratePayRewards(int choiceItemId, const std::vector<RewardInfo>& rewards,
                                                            const RewardInfo& choiceBox);

    // ---- Reward display (GameHelper.RewardDisplay.cpp) ----
    // The parts of a reward cell; a part left null is skipped.
    struct RewardItemCell {
        engine::ui::Text* amount = nullptr;
        engine::ui::Image* icon = nullptr;
        engine::ui::Image* frame = nullptr;
        engine::ui::Image* border = nullptr;
        engine::ui::Image* slotIcon = nullptr;
        engine::ui::Image* subQualityBg = nullptr;
        engine::ui::Text* subQualityText = nullptr;
        engine::GameObject* sBadge = nullptr;
        engine::GameObject* sBgGroup = nullptr;
        engine::GameObject* pieceGroup = nullptr;
        engine::ui::Image* pieceIcon = nullptr;
        engine::GameObject* timerGroup = nullptr;
        engine::ui::Text* timerText = nullptr;
    };
    // Fills the cell from a reward of any type: icon, amount ("1200" for diamonds, "x" and the unit
    // form otherwise), the frame by type and quality, the S marks and the remaining time of
    // time-limited items ("{0}天" above a day, else "{0}时"; hidden below a second).
    static void FillGroupRewardItemInfo(const RewardInfo& reward, const RewardItemCell& cell);
    // A click on a cell: the chest preview, the equipment screen (level 0 opens at 1), or the small
    // info box with the item record's title and description (EventOnShowSmallInfoBox).
    static void DoClickBtnGroupRewardItem(const RewardInfo& reward, engine::Vector3 position);
    // When a time-limited item expires; the minimum date when it does not.
    static DateTime GetDateTimeByLimitType(UserPropLimitType limitType, int limitId,
                                           const std::optional<std::string>& expiredTime);
    // The end of the current recharge month-card period, installed by the month-card records.
    static std::function<DateTime()> MonthCardNowPeriodEndTime;
    // Border colour per quality index, installed by the hub.
    static std::vector<engine::Color> EquipItemBorderQualityColors;
    // Skin part quality 0 -> 2, 1 -> 4, 2 -> 5, any other 0.
    static int GetSkinQualityColorIndex(int quality);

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

    // ---- Camera, ground and tiles (GameHelper.Camera.cpp) ----
    // On a screen taller than wide, the vertical field of view whose vertical view is as wide as
    // `fov` is across; `fov` itself on a wide screen and before the screen has a size.
    static float AdaptiveFov(float fov);
    // The ground point hit by a line from `up` above to `down` below the position (the ground mask,
    // triggers ignored); the position when nothing is hit.
    static engine::Vector3 AlignToGround(engine::Vector3 position, float up, float down);
    // A map piece's tile index: the number after the ":" of the first name up the hierarchy that has
    // one ("tile:7" -> 7); 2147483647 when no name has exactly one ":" or the number does not read as
    // a 16-bit integer (logged).
    static int GetTileIdxFromObject(const engine::GameObject* object);

    // ---- Facing the camera and joints (GameHelper.Camera.cpp) ----
    // The rotation of `angle` degrees about the horizontal axis across the flat direction from the
    // position to the battle's main camera (up x toward the camera); identity without a camera.
    static engine::Quaternion GetWorldSlopeToCamera(engine::Vector3 position, float angle);
    // Ray directions between body nodes of a jointed body, by "<node>_<node>".
    static const std::map<std::string, engine::Vector3, std::less<>>& nodeRayNormals();
    // The joint's anchors: with a connected body its linear motion is locked and the anchor is the
    // body's position (or the point found between two boxes), else it is free and the anchor is the
    // object's position raised by half its collider's height.
    static void UpdateAnchor(engine::ConfigurableJoint* joint);
    // Angular motion locked, or (ToDynamic) the X angle held between -45 and 45 degrees.
    static void ToDefault(engine::ConfigurableJoint* joint);
    static void ToDynamic(engine::ConfigurableJoint* joint);
    // Where two boxed body parts meet: a ray along the node pair's direction against the other box,
    // else up and down between their centres; the parent box's closest point to the own box's centre
    // when every ray misses.
    static engine::Vector3 GenerateJointParentAnchor(engine::ConfigurableJoint* joint, engine::BoxCollider* parentBox,
                                                     engine::BoxCollider* ownBox);
    static engine::Vector3 GenerateJointAnchor(engine::ConfigurableJoint* joint, engine::Collider* parentCollider,
                                               engine::Collider* ownCollider);

    // ---- Avatar and weapon display (GameHelper.Avatar.cpp) ----
    // The hero's display model (the default troop's for an unknown hero) under the parent, dressed in
    // the slots; with isShow in the display state.
    static Agent* LoadAvatar(int heroId, const std::vector<SkinSystem::PartSlotInfo>* slots, engine::Transform* parent,
                             bool isPlayer, bool isShow, const std::vector<int>& showTriggerIds);
    // The weapon of the main equipment (the selected soul's for 0) or of the selected skin, in the
    // display pose.
    static BulletAgent* LoadAvatarWeapon(int mainEquipId, int selectedSkinId, Agent* actor, engine::Transform* model,
                                         float skipTime);
    static BulletAgent* LoadAvatarWeaponBySkillId(int skillId, int skinId, int poseId, Agent* actor,
                                                  engine::Transform* model, bool isShow, bool handIK);
    static void LoadWeaponPoseAnimation(int poseId, BulletAgent* weapon);
    static void LoadActorPoseAnimation(int poseId, Agent* actor);
    static void LoadTroopAnimation(int troopId, Agent* actor);
    // An event screen's background for the equipment: the current one when its name ends with the id,
    // else a new one beside the placeholder (which is hidden).
    static engine::GameObject* LoadWeaponBg(int equipId, engine::GameObject* current, engine::Transform* placeholder,
                                            const std::string& prefix);

    // ---- Resources (GameHelper.Resources.cpp) ----
    // The template at the resource path; none for an empty path, and none with "No effect found for "
    // and the path logged when it names nothing.
    static engine::Ref<engine::GameObject> TryLoadEffect(std::string_view path);
    // The sound clip at the path without a leading "Assets/PS_B_Sounds/" or "Assets/PS_A_Sounds/" and
    // without its extension; none for an empty path, and none with "No audio clip found for " and the
    // shortened path logged when it names nothing.
    static std::shared_ptr<const engine::AudioClip> TryLoadAudioClip(std::string_view path);
};
