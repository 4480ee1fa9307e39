/*
 * Gathers the game's shared strings and lookup tables as static members of one class, used without
 * creating an object. SC_NAMED_TEXT makes a constant whose value is its own identifier, so
 * renaming such a constant also changes the text that is raised, sent or stored. SC_TEXT is given
 * a meaning just before the text list is included, here to declare the accessors and in
 * Texts.Strings.cpp to define them, so one list feeds both. IconRecords is the one member that
 * changes at run time: other systems fill it and GetRewardIconPath reads it.
 */
#pragma once
// The named constants of the game: event names of the string-keyed bus, product identifiers, display
// tables, resource and sound paths, advertisement placements, analytics names, preference keys, and
// every fixed text, translated each time it is read.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/battle/flow/SurvivalRewardType.h"
#include "game/data/EquipPartType.h"
#include "game/data/EquipQuality.h"
#include "game/data/GameLanguage.h"
#include "game/data/MapCategory.h"
#include "game/data/RewardType.h"
#include "game/data/SkillGroup.h"

// A forward declaration is enough because this header uses RewardInfo only as a reference
// parameter. Texts.cpp includes the full type, as it reads the reward's fields.
class RewardInfo;

// A constant whose text is its own name.
#define SC_NAMED_TEXT(name) static constexpr const char* name = #name;

// The event constants spell out their own names, unusual spellings such as EvnetBuyGift and
// EventBugFundLow included, so code should use the constant and not retype the text. A listener's
// parameters follow the group its event stands in: EventOnChangeLanguage is in the group without
// arguments, and TextLanguage::OnChangeLanguage takes none. An event that gains an argument
// belongs in another group.
class Texts {
public:
    // ---- Event names of the string-keyed bus, grouped by the arguments they are raised with ----
    // no arguments
    SC_NAMED_TEXT(EventShakeUI)
    SC_NAMED_TEXT(EventOnExitBattle)
    SC_NAMED_TEXT(EventUpdateRedDot)
    SC_NAMED_TEXT(EventAllSendAndReceiveEnergy)
    SC_NAMED_TEXT(EventCloseBattlePassPanel)
    SC_NAMED_TEXT(EventFreshBattlePassDailyMission)
    SC_NAMED_TEXT(EventUpdateWeaponTrial)
    SC_NAMED_TEXT(EventDoFire)
    SC_NAMED_TEXT(EventShakeCamera)
    SC_NAMED_TEXT(EventOnExitAim)
    SC_NAMED_TEXT(EventOnKill)
    SC_NAMED_TEXT(EventFestivalGiftSureResult)
    SC_NAMED_TEXT(EventChristmasGiftBuyResult)
    SC_NAMED_TEXT(EventCNewYearGiftBuyResult)
    SC_NAMED_TEXT(EventOnEnterInfinityAmmo)
    SC_NAMED_TEXT(EventOnExitInfinityAmmo)
    SC_NAMED_TEXT(EventOnExitRapidReload)
    SC_NAMED_TEXT(EventOnEnterFence)
    SC_NAMED_TEXT(EventOnExitFence)
    SC_NAMED_TEXT(EventOpenMissionUI)
    SC_NAMED_TEXT(EventOpenChapterChestUI)
    SC_NAMED_TEXT(EventOpenMonthCardUI)
    SC_NAMED_TEXT(EventOpenNewbieSevenUI)
    SC_NAMED_TEXT(EventOpenLuckSpinUI)
    SC_NAMED_TEXT(EventOpenSigninUI)
    SC_NAMED_TEXT(EventOpenRightRightTouchUI)
    SC_NAMED_TEXT(EventCloseSigninUI)
    SC_NAMED_TEXT(EventOpenEnergyPopUpUI)
    SC_NAMED_TEXT(EventOpenSecretRealmUI)
    SC_NAMED_TEXT(EventOpenGoldenPigUI)
    SC_NAMED_TEXT(EventOpenAddFriendPopUpUI)
    SC_NAMED_TEXT(EventOpenFriendPopUpUI)
    SC_NAMED_TEXT(EventOpenOpenMakePopUpUI)
    SC_NAMED_TEXT(EventOpenAddUpRechargeUI)
    SC_NAMED_TEXT(EventCloseAddUpRechargeUI)
    SC_NAMED_TEXT(EventOpenHalloweenUI)
    SC_NAMED_TEXT(EventOpenAddUpMonthCardUI)
    SC_NAMED_TEXT(EventOpenChristmasGiftUI)
    SC_NAMED_TEXT(EventOpenCumulativeRecharge)
    SC_NAMED_TEXT(EventOpenSuspendUI)
    SC_NAMED_TEXT(EventOpenBattlePassUI)
    SC_NAMED_TEXT(EventOpenCNewYearShopUI)
    SC_NAMED_TEXT(EventOpenCNewYearTaskUI)
    SC_NAMED_TEXT(EventOpenReliveUI)
    SC_NAMED_TEXT(EventOpenDefeatUI)
    SC_NAMED_TEXT(EventOpenVictoryUI)
    SC_NAMED_TEXT(EventRefreshChallengeItems)
    SC_NAMED_TEXT(EventOpenSelectMapUI)
    SC_NAMED_TEXT(EventOpenFundUI)
    SC_NAMED_TEXT(EventOpenPatrolUI)
    SC_NAMED_TEXT(EventClosePatrolUI)
    SC_NAMED_TEXT(EventOpenSummerMission)
    SC_NAMED_TEXT(EventOpenSummerExchange)
    SC_NAMED_TEXT(EventOpenPatrolPopUpUI)
    SC_NAMED_TEXT(EventClostShowInfo)
    SC_NAMED_TEXT(EventCloseMissionShowInfo)
    SC_NAMED_TEXT(EventOpenRechargeActivityUI)
    SC_NAMED_TEXT(EventOpenCNewYearUI)
    SC_NAMED_TEXT(EventOpenCNewYearExchangeUI)
    SC_NAMED_TEXT(EventOpenCNewYearGiftMoreUI)
    SC_NAMED_TEXT(EventRefreshGiftMore)
    SC_NAMED_TEXT(EventUpdateUserProp)
    SC_NAMED_TEXT(EventCloseActivityUI)
    SC_NAMED_TEXT(EventFreshAccReChargeItem)
    SC_NAMED_TEXT(EventCloseAccRecharge)
    SC_NAMED_TEXT(EventLimitTimeBuyAction)
    SC_NAMED_TEXT(EventHalloweenBuyReward)
    SC_NAMED_TEXT(EventCloseRoleActivityUI)
    SC_NAMED_TEXT(EventFreshFriendGetEnergyCount)
    SC_NAMED_TEXT(EventFreshFriendItem)
    SC_NAMED_TEXT(EventFreshRoleMission)
    SC_NAMED_TEXT(EventFreshAdStatus)
    SC_NAMED_TEXT(EventFreshMission)
    SC_NAMED_TEXT(EventFreshCNewYearMission)
    SC_NAMED_TEXT(EventFreshSummerMission)
    SC_NAMED_TEXT(EventFreshTouchItem)
    SC_NAMED_TEXT(EventFreshMakeUp)
    SC_NAMED_TEXT(EventCloseSummer)
    SC_NAMED_TEXT(EventSummerAniCreat)
    SC_NAMED_TEXT(EventOpenBlockSummer)
    SC_NAMED_TEXT(EventSummerFreshExchange)
    SC_NAMED_TEXT(EventCloseActivityUIButtonBarMenuUI)
    SC_NAMED_TEXT(EventCloseCNewYearUIButtonBarMenuUI)
    SC_NAMED_TEXT(EventCloseSWeaponUI)
    SC_NAMED_TEXT(EventCloseisShowSkinGiftRechargeUI)
    SC_NAMED_TEXT(EventCloseRechargeActivityUI)
    SC_NAMED_TEXT(EventCloseNewRoleRechargeActivityUI)
    SC_NAMED_TEXT(EventNewDayCome)
    SC_NAMED_TEXT(EventNewUserWeekCome)
    SC_NAMED_TEXT(EventNewUserMonthCome)
    SC_NAMED_TEXT(EventUpdateExp)
    SC_NAMED_TEXT(EventShowLevelUpRewardPanel)
    SC_NAMED_TEXT(EventBuySecretGift)
    SC_NAMED_TEXT(EventBuySweepGift)
    SC_NAMED_TEXT(EventBuyHalloweenGift)
    SC_NAMED_TEXT(EventBuyMonthLow)
    SC_NAMED_TEXT(EventBuyFirstRechargeGift)
    SC_NAMED_TEXT(EventBuyMonthSenior)
    SC_NAMED_TEXT(EventBuyActivityShop)
    SC_NAMED_TEXT(EventBuySummerShop)
    SC_NAMED_TEXT(EventBuyGoldPigShop)
    SC_NAMED_TEXT(EventBugFundLow)
    SC_NAMED_TEXT(EventBugFundSenior)
    SC_NAMED_TEXT(EvnetBuyGift)
    SC_NAMED_TEXT(EvnetBuyProp)
    SC_NAMED_TEXT(EventOnPurchaseError)
    SC_NAMED_TEXT(EventOnPurchaseSucceed)
    SC_NAMED_TEXT(EventOnHideItemInfo)
    SC_NAMED_TEXT(EventTouchJoystickRecenter)
    SC_NAMED_TEXT(EventShowChangeScenesLoading)
    SC_NAMED_TEXT(EventOnChangeLanguage)
    SC_NAMED_TEXT(EventCloseEquipmentInfoUI)
    SC_NAMED_TEXT(EventOpenServiceRewardsUI)
    SC_NAMED_TEXT(EventUpdateBag)
    SC_NAMED_TEXT(EventOpenSummerShopUI)
    SC_NAMED_TEXT(EventOpenLevelUpUI)
    SC_NAMED_TEXT(EventFreshMainSeasonBattlePass)
    SC_NAMED_TEXT(EventFreshSeasonBattlePass)
    SC_NAMED_TEXT(EventFreshBattlePassWeeklyMission)
    SC_NAMED_TEXT(EventOpenMailUI)
    SC_NAMED_TEXT(EventCloseLevelUpUI)
    SC_NAMED_TEXT(EventCloseUnlockSkillsUI)
    SC_NAMED_TEXT(EventOpenSettingUI)
    SC_NAMED_TEXT(EventOnUpdateSelectedBigMap)
    SC_NAMED_TEXT(EventOnlineNewDay)
    SC_NAMED_TEXT(EventShowEnemyWarning)
    SC_NAMED_TEXT(EventShowBossWarning)
    SC_NAMED_TEXT(EventBossSpawned)
    SC_NAMED_TEXT(EventAllBossDead)
    SC_NAMED_TEXT(EventOpenHopelessUI)
    SC_NAMED_TEXT(EventRefreshHopelessItems)
    SC_NAMED_TEXT(EventCloseSpyUI)
    SC_NAMED_TEXT(EventOnPurchaseBuyActor)
    SC_NAMED_TEXT(EventOnPurchaseBuyActorSkin)
    SC_NAMED_TEXT(EventOnPurchaseBuyWeaponSkin)
    SC_NAMED_TEXT(EventOpenExpeditionUI)
    SC_NAMED_TEXT(EventOpenExpeditionRefreshUI)
    SC_NAMED_TEXT(EventOpenExpeditionShopUI)
    SC_NAMED_TEXT(EventRefreshExpeditionCardItems)
    SC_NAMED_TEXT(EventOpenFunctionPreviewUI)
    SC_NAMED_TEXT(EventOpenBagPopUpUI)
    SC_NAMED_TEXT(EventOpenSpecialPackageUI)
    SC_NAMED_TEXT(EventOpenWorldBossUI)
    SC_NAMED_TEXT(EventOpenDefenseUI)
    SC_NAMED_TEXT(EventOpenMainRankingUI)
    SC_NAMED_TEXT(EventOpenPlayerInfoUI)
    SC_NAMED_TEXT(EventOpenRenamePopUpUI)
    SC_NAMED_TEXT(EventUpdateMainModuleUnlocked)
    SC_NAMED_TEXT(EventOnWorldBossBeHurt)
    SC_NAMED_TEXT(EventCloseSummerButton)
    SC_NAMED_TEXT(EventJumpToActivityTrialWeapon)
    SC_NAMED_TEXT(EventJumpToActivityTrialRole)
    SC_NAMED_TEXT(EventOnRefreshAllParts)
    SC_NAMED_TEXT(EventCloseDressUpUI)
    SC_NAMED_TEXT(EventUpdateUsingActor)
    SC_NAMED_TEXT(EventUpdateUsingSkin)
    SC_NAMED_TEXT(EventUpdateUsingWeaponSkin)
    SC_NAMED_TEXT(EventUpdateFunctionPreviewItems)
    SC_NAMED_TEXT(EventUpdateUserName)
    SC_NAMED_TEXT(EventUpdateUserHeadIcon)
    SC_NAMED_TEXT(EventOpenAutoBattleSettingUI)
    SC_NAMED_TEXT(EventOpenBlessingBuffUI)
    SC_NAMED_TEXT(EventOpenRechargeGiftFirstUI)
    SC_NAMED_TEXT(EventOpenSkinGiftUI)
    SC_NAMED_TEXT(EventOpenCustomerServiceUI)
    SC_NAMED_TEXT(EventCloseAddUpMonthCardUI)
    SC_NAMED_TEXT(EventBuySuperMonthCard)
    // int
    SC_NAMED_TEXT(EventOpenSigninBiweeklyUI)
    SC_NAMED_TEXT(EventOpenRightRightTouchUIButton)
    SC_NAMED_TEXT(EventOpenRoleShowInfoNewUI)
    SC_NAMED_TEXT(EventOpenSRoleObtainUI)
    SC_NAMED_TEXT(EventOpenSRoleActivityTaskUI)
    SC_NAMED_TEXT(EventOpenLimitedTimeGiftUI)
    SC_NAMED_TEXT(EventOpenDiscountGiftSecondUI)
    SC_NAMED_TEXT(EventOpenRoleShowInfoUI)
    SC_NAMED_TEXT(EventOpenSRoleActivityShopUI)
    SC_NAMED_TEXT(EventOpenSRoleOnTrialUI)
    SC_NAMED_TEXT(EventOpenActivityBattlePassUI)
    SC_NAMED_TEXT(EventOpenSWeaponOddsTipUI)
    SC_NAMED_TEXT(EventOpenActivityTaskUI)
    SC_NAMED_TEXT(EventOpenActivityShopUI)
    SC_NAMED_TEXT(EventOpenSWeaponOnTrialUI)
    SC_NAMED_TEXT(EventOpenSWeaponTicketPopUpUI)
    SC_NAMED_TEXT(EventOpenSWeaponObtainUI)
    SC_NAMED_TEXT(EventOpenCNewYearUIButtonBarMenuUI)
    SC_NAMED_TEXT(EventOpenCNewYearGiftUI)
    SC_NAMED_TEXT(EventBuyActBattlePassLow)
    SC_NAMED_TEXT(EventBuyActBattlePassSenior)
    SC_NAMED_TEXT(EventOnUseResetRole)
    SC_NAMED_TEXT(EventOpenSpyIsUnlockUI)
    SC_NAMED_TEXT(EventOpenSpySkinIsUnlockUI)
    SC_NAMED_TEXT(EventOpenSpyObtainUI)
    SC_NAMED_TEXT(EventOpenSpySkinObtainUI)
    SC_NAMED_TEXT(EventOpenWeaponSkinObtainUI)
    SC_NAMED_TEXT(EventOpenWeaponSkinIsUnlockUI)
    SC_NAMED_TEXT(EventOpenDefenseBeamRewardUI)
    SC_NAMED_TEXT(EventOnAddLevelCacheCoin)
    SC_NAMED_TEXT(EventOnAddPlayerHp)
    SC_NAMED_TEXT(EventOnSelectActor)
    SC_NAMED_TEXT(EventOnSelectActorSkin)
    SC_NAMED_TEXT(EventOnUnlockActor)
    SC_NAMED_TEXT(EventOnUnlockActorSkin)
    SC_NAMED_TEXT(EventUnlockLevelBuff)
    SC_NAMED_TEXT(EventUnlockStarBuff)
    SC_NAMED_TEXT(EventOnSelectWeaponSkin)
    SC_NAMED_TEXT(EventOnUnlockWeaponSkin)
    SC_NAMED_TEXT(EventOnUseConsumableItem)
    // bool
    SC_NAMED_TEXT(EventShowLoading)  // show or hide
    SC_NAMED_TEXT(EventShowBlackLoading)  // show or hide
    SC_NAMED_TEXT(EventOpenCNewYearTrainUI)
    SC_NAMED_TEXT(EventOpenWorldBossResultUI)
    SC_NAMED_TEXT(EventOpenDefenseResultUI)
    SC_NAMED_TEXT(EventOpenCNewYearGiftShowUI)
    // int, int
    SC_NAMED_TEXT(EventOpenSRoleUIButtonBarMenu)
    SC_NAMED_TEXT(EventOpenActivityUIButtonBarMenuUI)
    SC_NAMED_TEXT(EventOnPreviewActorSkin)
    SC_NAMED_TEXT(EventOnEquipActorSkin)
    SC_NAMED_TEXT(EventOnUnuseActorSkin)
    SC_NAMED_TEXT(EventUpdateInBattleAchievementScore)  // score, next score
    // string
    SC_NAMED_TEXT(EventBuyBattlePassSeasonLow)
    SC_NAMED_TEXT(EventBuyBattlePassSeasonSenior)
    SC_NAMED_TEXT(EventBuyRecharge)
    SC_NAMED_TEXT(EventOnShowTipMessage)
    SC_NAMED_TEXT(EventShowBattleTips)
    SC_NAMED_TEXT(EventShowEnemyTips)
    // an action
    SC_NAMED_TEXT(EventOpenEquipmentMergeUI)
    SC_NAMED_TEXT(EventOpenSpyUI)
    SC_NAMED_TEXT(EventOpenWeaponSkinUI)
    SC_NAMED_TEXT(EventOpenHaloSkillUI)
    // PlayerRoleData, OnDefenseSelectDelegate
    SC_NAMED_TEXT(EventOpenDefenseChooseRoleUI)
    SC_NAMED_TEXT(EventOpenDefenseChooseWeaponUI)
    SC_NAMED_TEXT(EventOpenDefenseChooseEquipUI)
    // RewardInfo
    SC_NAMED_TEXT(EventOpenShowEquipmentPopUpUI)
    SC_NAMED_TEXT(EventOpenSelectPropUI)
    SC_NAMED_TEXT(EventOpenResetRoleUI)
    // int, bool
    SC_NAMED_TEXT(EventOpenSRoleWheelUI)
    SC_NAMED_TEXT(EventOpenSWeaponWheelUI)
    SC_NAMED_TEXT(EventOpenCNewYearGiftTab)
    // list of RewardInfo
    SC_NAMED_TEXT(EventShowRewardUI)
    SC_NAMED_TEXT(EventOpenEquipmentMergeAllSucceedUI)
    SC_NAMED_TEXT(EventOnBuySpecialPackage)
    // bool, MessageBoxModel
    SC_NAMED_TEXT(EventShowMessageBox)  // show, the box's model
    SC_NAMED_TEXT(EventShowVerifyMessageBox)
    // BigMapInfo
    SC_NAMED_TEXT(EventOpenHopelessPopUpUI)
    // BigMapInfo, int
    SC_NAMED_TEXT(EventOpenChallengePopUpUI)
    // EasyDiamondParameter
    SC_NAMED_TEXT(EventSpawnUIDiamonds)
    // EquipDynamicData
    SC_NAMED_TEXT(EventOpenEquipmentDowngradeUI)
    // EquipDynamicData, EquipInfoUIType
    SC_NAMED_TEXT(EventOpenEquipmentInfoUI)
    // EquipDynamicData, list of RewardInfo
    SC_NAMED_TEXT(EventOpenEquipmentMergeSucceedUI)  // the merged equipment, the consumed rewards
    // FriendData, bool
    SC_NAMED_TEXT(EventOpenRolesPopUpUI)  // friend, whether already a friend
    // InBattleAchievementStaticData
    SC_NAMED_TEXT(EventShowInBattleAchievementTips)
    // PropInfo
    SC_NAMED_TEXT(EventOpenLuckyTrainUI)
    // RankingType
    SC_NAMED_TEXT(EventOpenBossRankingUI)
    // RewardInfo, bool
    SC_NAMED_TEXT(EventOpenSummerKingBlockUI)  // reward, whether it is the joker
    // RewardInfo, int, int
    SC_NAMED_TEXT(EventOpenCollide)  // reward, first index, second index
    // SkinInfo, an action
    SC_NAMED_TEXT(EventOpenSkinMergeUI)
    // SkinInfo, list of RewardInfo, SkinMergeUI.MergeSkinResponse
    SC_NAMED_TEXT(EventOpenSkinMergeSucceedUI)  // the old skin, the consumed rewards, the merge reply
    // SpecialPackageInfo
    SC_NAMED_TEXT(EventUpdateSpecialPackageItem)
    // a position
    SC_NAMED_TEXT(EventBuyFirecrackerShop)
    // an action taking a string
    SC_NAMED_TEXT(EventOpenMonthCardPopUpUI)  // called with a text on close
    // an engine object
    SC_NAMED_TEXT(EventOnEnterAim)  // the aimed target
    // an engine object, bool
    SC_NAMED_TEXT(EventOnPanelClose)  // the screen's object, whether to remove it from the screen stack
    // bool, MessageBoxUIModel
    SC_NAMED_TEXT(EventShowMessageBoxUI)  // show, the box's model
    // bool, TalentInfo
    SC_NAMED_TEXT(EventOnUpdateTalentItem)  // is normal, talent
    // bool, bool
    SC_NAMED_TEXT(EventOnStartPurchaseWait)  // is a purchase, is a subscription
    // float
    SC_NAMED_TEXT(EventUpdateBossHpProgress)
    // int, an action
    SC_NAMED_TEXT(EventOpenDressUpUI)  // actor id, called on close
    // int, int, TFromUIType
    SC_NAMED_TEXT(EventOpenDressSkinInfoUI)  // part id, actor id, the screen it was opened from
    // int, list of ChestRewardInfo
    SC_NAMED_TEXT(EventOpenShowDetailsPopUpUI)  // chest index, rewards
    // list of ChoiceData, an action taking a ChoiceData, string
    SC_NAMED_TEXT(EventOpenChoiceUI)  // choices, called with the chosen one, title
    // list of RewardInfo, ChestStyle
    SC_NAMED_TEXT(EventOpenOpenChestUI)  // rewards, chest style
    // list of RewardInfo, a position
    SC_NAMED_TEXT(EventOnShowItemInfo)  // rewards, screen position
    // list of RewardInfo, an action
    SC_NAMED_TEXT(EventShowRewardUIWithCallback)  // rewards, called when the display closes
    // list of int
    SC_NAMED_TEXT(EventOpenUnlockModulesUI)
    // string, bool
    SC_NAMED_TEXT(EventBuyDiamond)  // product identifier, whether an extra grant applies
    // string, string, a position
    SC_NAMED_TEXT(EventOnShowSmallInfoBox)  // title, description, screen position

    // ---- In-app product identifiers ----
    static constexpr const char* Qx_lowmonthcard = "qx_lowmonthcard";
    // The identifier must equal the one registered for the product, or the purchase cannot be
    // matched. It starts with a small q, while the constant's name starts with a capital.
    static constexpr const char* Qx_seniormonthcard = "qx_seniormonthcard";
    // The purple fund and the orange fund below are separate products, so each needs its own
    // identifier.
    static constexpr const char* Qx_purplefund = "qx_purplefund";
    // Compared as text and by case, so a string taken from the constant's name would not match.
    static constexpr const char* Qx_orangefund = "qx_orangefund";
    // First of three recharge products whose identifiers differ in the ordinal word and have no
    // number that could be counted up.
    static constexpr const char* Qx_firstrecharge = "qx_firstrecharge";
    // "second" is part of the text, so the identifier cannot be built from the number 2.
    static constexpr const char* Qx_secondrecharge = "qx_secondrecharge";
    // Last of the three recharge steps; a fourth would need a constant of its own.
    static constexpr const char* Qx_thirdrecharge = "qx_thirdrecharge";
    // The text ends in "_seasonone", which the constant's name does not show, so the identifier
    // cannot be derived from the name.
    static constexpr const char* Qx_battlepasslow = "qx_battlepasslow_seasonone";
    // Carries the same "_seasonone" ending as the low pass, so the two identifiers belong to the
    // same season text.
    static constexpr const char* Qx_battlepasssenior = "qx_battlepasssenior_seasonone";

    // ---- Display tables ----
    // Each language in its own name, for the language menu.
    static inline const std::map<GameLanguage, std::string> String_LanguageDic = {
        {GameLanguage::EN, "English"},
        {GameLanguage::CN, "简体中文"},
        {GameLanguage::CT, "繁體中文"},
        {GameLanguage::JP, "日本語"},
        {GameLanguage::KR, "한국어"},
        {GameLanguage::ID, "Bahasa Indonesia"},
        {GameLanguage::VI, "Tiếng Việt"},
        {GameLanguage::ES, "Español"},
        {GameLanguage::FR, "Français"},
        {GameLanguage::AR, "العربية"},
        {GameLanguage::DE, "Deutsch"},
        {GameLanguage::PT, "Português"},
        {GameLanguage::RU, "русский"},
    };
    // Untranslated; the caller translates.
    static inline const std::map<SurvivalRewardType, std::string> RewardTypeNames = {
        {SurvivalRewardType::Coin, "金币"},
        {SurvivalRewardType::EXP, "基因片段"},
        {SurvivalRewardType::Weapon, "武器"},
        {SurvivalRewardType::GiftBag, "补给箱"},
        {SurvivalRewardType::Prop, "道具"},
        {SurvivalRewardType::Map, "地图"},
        {SurvivalRewardType::Hard, "地狱模式"},
        {SurvivalRewardType::DefaultWeapon, "角色"},
        {SurvivalRewardType::EvolveWeapon, "超武"},
    };
    // The values are the source text as written here and have not passed through Localisation. The
    // map is const, so operator[] does not compile on it; at() throws std::out_of_range for a
    // category that is not listed, and find() lets the caller handle that case.
    static inline const std::map<MapCategory, std::string> String_BattleModeNameDic = {
        {MapCategory::Main, "普通模式"},
        {MapCategory::Challenge, "挑战模式"},
        {MapCategory::Hopeless, "绝境模式"},
        {MapCategory::WeaponTrial, "武器试用模式"},
        {MapCategory::BossParty, "秘境模式"},
        {MapCategory::Expedition, "远征模式"},
        {MapCategory::WorldBoss, "世界BOSS"},
        {MapCategory::Defense, "绝境守护"},
    };
    // Has the same four keys as String_SkillGroupIconPaths, so a group added here needs an entry
    // there too, or a search for its icon finds nothing. The names are untranslated source text.
    static inline const std::map<SkillGroup, std::string> String_SkillGroups = {
        {SkillGroup::Player, "角色技能"},
        {SkillGroup::Tower, "建筑技能"},
        {SkillGroup::Res, "资源技能"},
        {SkillGroup::Super, "超级技能"},
    };
    // These are bare picture names with no folder in front, unlike full paths such as
    // MoneyCoinPath, so the folder has to be added before one can be used as a resource path.
    static inline const std::map<SkillGroup, std::string> String_SkillGroupIconPaths = {
        {SkillGroup::Player, "SkillIcon_Player"},
        {SkillGroup::Tower, "SkillIcon_Tower"},
        {SkillGroup::Res, "SkillIcon_Res"},
        {SkillGroup::Super, "SkillIcon_Super"},
    };
    // Untranslated; the caller translates.
    static constexpr std::array<const char*, 14> String_Days = {
        "第一天", "第二天", "第三天", "第四天",   "第五天",   "第六天",   "第七天",
        "第八天", "第九天", "第十天", "第十一天", "第十二天", "第十三天", "第十四天",
    };
    // The two sort labels of the friend list, translated once, in the language of the first call.
    static const std::array<std::string, 2>& String_FriendSort();
    // Indexed by EquipQuality; the caller translates.
    static constexpr std::array<const char*, 15> String_EquipQualityStr_CN = {
        "普通",     "精良",     "优秀",     "杰出",     "杰出 + 1", "杰出 + 2", "史诗",     "史诗 + 1",
        "史诗 + 2", "史诗 + 3", "传奇",     "传奇 + 1", "传奇 + 2", "传奇 + 3", "传奇 + 4",
    };
    // Ascending by quality; read through GetEquipmentQualityStyle and GetEquipmentQualityColor.
    static constexpr std::array<std::pair<EquipQuality, const char*>, 15> EquipmentQualityStyles = {{
        {EquipQuality::White, "<color=#FFFFFF>普通</color>"},
        {EquipQuality::Green, "<color=#00FF00>精良</color>"},
        {EquipQuality::Blue, "<color=#0000FF>优秀</color>"},
        {EquipQuality::Purple, "<color=#FF6CFF>杰出级</color>"},
        {EquipQuality::Purple1, "<color=#FF6CFF>杰出级+1</color>"},
        {EquipQuality::Purple2, "<color=#FF6CFF>杰出级+2</color>"},
        {EquipQuality::Orange, "<color=#FFE951>史诗级</color>"},
        {EquipQuality::Orange1, "<color=#FFE951>史诗级+1</color>"},
        {EquipQuality::Orange2, "<color=#FFE951>史诗级+2</color>"},
        {EquipQuality::Orange3, "<color=#FFE951>史诗级+3</color>"},
        {EquipQuality::Red, "<color=#FF0000>传奇级</color>"},
        {EquipQuality::Red1, "<color=#FF0000>传奇级+1</color>"},
        {EquipQuality::Red2, "<color=#FF0000>传奇级+2</color>"},
        {EquipQuality::Red3, "<color=#FF0000>传奇级+3</color>"},
        {EquipQuality::Red4, "<color=#FF0000>传奇级+4</color>"},
    }};
    // Has the same qualities, order and colour codes as EquipmentQualityStyles, with "{0}" in
    // place of the name, so a colour changed in one table must be changed in the other to keep
    // name and text alike. The order must stay ascending, because ChooseByQuality searches from
    // the back and stops at the first entry not above the request. Steps of one family share a
    // colour: Purple, Purple1 and Purple2 all use FF6CFF.
    static constexpr std::array<std::pair<EquipQuality, const char*>, 15> EquipmentQualityColors = {{
        {EquipQuality::White, "<color=#FFFFFF>{0}</color>"},
        {EquipQuality::Green, "<color=#00FF00>{0}</color>"},
        {EquipQuality::Blue, "<color=#0000FF>{0}</color>"},
        {EquipQuality::Purple, "<color=#FF6CFF>{0}</color>"},
        {EquipQuality::Purple1, "<color=#FF6CFF>{0}</color>"},
        {EquipQuality::Purple2, "<color=#FF6CFF>{0}</color>"},
        {EquipQuality::Orange, "<color=#FFE951>{0}</color>"},
        {EquipQuality::Orange1, "<color=#FFE951>{0}</color>"},
        {EquipQuality::Orange2, "<color=#FFE951>{0}</color>"},
        {EquipQuality::Orange3, "<color=#FFE951>{0}</color>"},
        {EquipQuality::Red, "<color=#FF0000>{0}</color>"},
        {EquipQuality::Red1, "<color=#FF0000>{0}</color>"},
        {EquipQuality::Red2, "<color=#FF0000>{0}</color>"},
        {EquipQuality::Red3, "<color=#FF0000>{0}</color>"},
        {EquipQuality::Red4, "<color=#FF0000>{0}</color>"},
    }};
    // Duration formats with escaped colons: below 3600 seconds the second, else the first.
    static constexpr const char* String_TimeFormatHMS = "h\\:mm\\:ss";
    // Shows 75 seconds as 01:15. It has no hour part, so 3600 seconds would read 00:00, which is
    // why the other format takes over there and shows 3725 seconds as 1:02:05. Each double
    // backslash in the source is a single one in the string.
    static constexpr const char* String_TimeFormatMS = "mm\\:ss";
    // Item frames by colour: gray, green, blue, purple, yellow, red.
    static constexpr std::array<const char*, 6> EquipmentItemFrameBgPath = {
        "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Gray",
        "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Green",
        "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Blue",
        "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Purple",
        "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Yellow",
        "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Red",
    };
    // Holds the last four frames of the table above, so its indexes are shifted by two: purple is
    // 3 there and 1 here, and red is 5 there and 3 here. It must stay below that table, whose
    // entries it reads at compile time, and reordering the table changes the colours here as well.
    static constexpr std::array<const char*, 4> UserPropItemFrameBgPath = {
        EquipmentItemFrameBgPath[2],
        EquipmentItemFrameBgPath[3],
        EquipmentItemFrameBgPath[4],
        EquipmentItemFrameBgPath[5],
    };

    // ---- Resource paths: a path ending in "/" is a folder; UserPropIconPath and RolePieceIconPath take
    // an identifier appended ----
    static constexpr const char* AvatarPath = "Avatars/";
    // The slash is already part of the text, so a name is appended directly: "abc" gives
    // "Mounts/abc".
    static constexpr const char* MountPath = "Mounts/";
    // A complete path to a material, kept under UIMaterials and not with the sprites, so it cannot
    // be loaded as an icon.
    static constexpr const char* GrayUIMatPath = "UIAssets/UIMaterials/UIGray";
    // Returned for RewardType::Diamond whatever the id, as no record is asked for.
    static constexpr const char* MoneyDiamondPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Gem_Diamond_Purple";
    // One picture for poses of any id: GetRewardIconPath returns it for WeaponPose without a
    // lookup.
    static constexpr const char* WeaponPoseIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_WeaponPose";
    // Fallback for RewardType::WeaponSkin, used when the WeaponSkin lookup is unset or has no
    // record of the id.
    static constexpr const char* WeaponSkinIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_WeaponSkin";
    // Fallback for RewardType::UserProp, used when the record is missing and also when its icon
    // path is empty.
    static constexpr const char* YuanBaoIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_YuanBao";
    // Returned for RewardType::Coin. Offline coins and expedition coins are other reward types
    // with pictures of their own.
    static constexpr const char* MoneyCoinPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Money_Coin";
    // Returned for RewardType::ExpeditionCoin. The picture's name lacks the ItemIcon_ prefix of
    // its neighbours, so these paths cannot be built from a pattern.
    static constexpr const char* ExpeditionCoinPath = "UIAssets/UISprites/ItemIcons/GoldenIcon";
    // Returned for RewardType::UserExp; experience for a role is RewardType::RoleExp and uses
    // RoleExpIconPath.
    static constexpr const char* ExpIconPath = "UIAssets/UISprites/ItemIcons/ResourceBar_Single_Icon_EXP";
    // Returned for the plain RewardType::Ticket. The role, action, boss party and SEquipTicket
    // types have separate constants, so changing this one leaves them alone.
    static constexpr const char* TicketIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Ticket_1";
    // Returned for RewardType::RoleTicket, though the picture's name does not mention a ticket.
    static constexpr const char* RoleTicketIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_SRole";
    // Returned for RewardType::SEquipTicket, not for Ticket; the two constants differ by one
    // letter and are easily swapped.
    static constexpr const char* STicketIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Ticket_Gold";
    // Returned for RewardType::ActionTicket with any id.
    static constexpr const char* ActionTicketIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Ticket_Chick";
    // Returned for RewardType::Energy; the amount plays no part in the choice.
    static constexpr const char* EnergyIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Energy_Blue";
    // Returned for RewardType::TalentPoint. The picture's prefix is Icon_, not ItemIcon_.
    static constexpr const char* TalentPointIconPath = "UIAssets/UISprites/ItemIcons/Icon_TalentPoint";
    // Returned for RewardType::ReliveCoin, again with the shorter Icon_ prefix.
    static constexpr const char* ReliveCoinIconPath = "UIAssets/UISprites/ItemIcons/Icon_ReliveCoin";
    // Returned for RewardType::GoldenKey. The three key pictures follow three naming styles, so
    // none can be worked out from another.
    static constexpr const char* GoldenKeyIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Key_Gold";
    // The constant and its reward type are spelled Sliver while the picture is spelled Silver. The
    // path has to follow the picture's name, so the two spellings must not be merged by a text
    // replacement.
    static constexpr const char* SliverKeyIconPath = "UIAssets/UISprites/ItemIcons/SilverKey";
    // Returned for RewardType::DiamondKey; the picture calls it a gem key.
    static constexpr const char* DiamondKeyIconPath = "UIAssets/UISprites/ItemIcons/GemKey";
    // Returned for RewardType::GiftBag. The other chest pictures belong to other reward types.
    static constexpr const char* GiftBagIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Premium";
    // Returned for RewardType::ADTicket, although the constant is named after the month card.
    static constexpr const char* MonthCardRechargeADTicket = "UIAssets/UISprites/ItemIcons/ItemIcon_TV_AdBlock";
    // Returned for RewardType::OfflineCoin, so that offline earnings look different from ordinary
    // coins.
    static constexpr const char* OfflineCoinPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Coins_s";
    // Returned for RewardType::RandomEquips when the id is 0. The path is a prefix of
    // RandomRewardIconPath, which adds a 1, so compare whole paths.
    static constexpr const char* RandomEquipsPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Gold";
    // Returned for RewardType::RandomEquips when the id is not 0. It lies in RandomEquipIcons, not
    // in ItemIcons.
    static constexpr const char* RandomEquipsBoxPath = "UIAssets/UISprites/RandomEquipIcons/RandomEquipment_Purple";
    // Shared by ChoiceSEquips and ChoiceEquips, so a picture of its own for one of them needs a
    // new constant and a split case in GetRewardIconPath.
    static constexpr const char* SelectEquipsPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Skull";
    // Returned for RewardType::Points. SuperPoints and Joker have similar picture names, ending in
    // 2 and 1, and separate constants.
    static constexpr const char* SummerPointPath = "UIAssets/UISprites/ItemIcons/ChickIcon";
    // Returned for RewardType::WeaponPiece. The six piece pictures lie in ItemIcons, while the
    // slot pictures of the same parts lie in EquipmentSlotIcons.
    static constexpr const char* WeaponPiecePath = "UIAssets/UISprites/ItemIcons/Equipment_ArmsDebris";
    // Returned for RewardType::ClothingPiece; the picture says Clothes where the constant says
    // Clothing.
    static constexpr const char* ClothingPiecePath = "UIAssets/UISprites/ItemIcons/Equipment_ClothesDebris";
    // Returned for RewardType::NecklacePiece with any id.
    static constexpr const char* NecklacePiecePath = "UIAssets/UISprites/ItemIcons/Equipment_NecklaceDebris";
    // Returned for RewardType::BeltPiece with any id.
    static constexpr const char* BeltPiecePath = "UIAssets/UISprites/ItemIcons/Equipment_BeltDebris";
    // Returned for RewardType::GlovesPiece; the picture uses the singular Glove.
    static constexpr const char* GlovesPiecePath = "UIAssets/UISprites/ItemIcons/Equipment_GloveDebris";
    // Returned for RewardType::ShoesPiece. A new equipment part would need a constant here, a
    // reward type and a case in GetRewardIconPath.
    static constexpr const char* ShoesPiecePath = "UIAssets/UISprites/ItemIcons/Equipment_ShoesDebris";
    // Returned for RewardType::SuperPoints. The digit in the picture's name is no rank: 2 is this
    // one and 1 is the joker.
    static constexpr const char* SummerSurPointPath = "UIAssets/UISprites/ItemIcons/Chick2";
    // Returned for RewardType::Joker. The small j in the constant's name matters, since C++ names
    // are case-sensitive.
    static constexpr const char* SummerjokerPath = "UIAssets/UISprites/ItemIcons/Chick1";
    // Not a reward picture: no case of GetRewardIconPath returns it.
    static constexpr const char* MailIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Mail";
    // Returned for RewardType::RoleExp, the counterpart of ExpIconPath for roles.
    static constexpr const char* RoleExpIconPath = "UIAssets/UISprites/ItemIcons/Icon_Food_Can02";
    // Has two uses in GetRewardIconPath: the picture of RolePieceRandomChest, and the fallback for
    // a RolePiece whose id has no actor record. Changing it changes both.
    static constexpr const char* RandomRolePieceIconPath = "UIAssets/UISprites/ItemIcons/fragment01";
    // Shared by EquipPiece and EquipPieceRandomChest, neither of which looks at the id.
    static constexpr const char* RandomEquipPieceIconPath = "UIAssets/UISprites/ItemIcons/fragment02";
    // Returned for RewardType::RandomBagReward. ChoiceChestIconPath names the same picture, so the
    // two rewards look alike.
    static constexpr const char* RandomRewardIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Gold1";
    // Returned for RewardType::RolePieceChoiceChest. The actor skin and weapon skin choice chests
    // name the same picture, so replacing the picture alters three rewards, while editing this
    // constant alters one.
    static constexpr const char* RolePieceChoiceChestIconPath = "UIAssets/UISprites/ItemIcons/ExcellenceFragBox";
    // Returned for RewardType::ActorSkinChoiceChest; kept as its own constant, so it can be given
    // another picture without touching the role piece chest.
    static constexpr const char* ActorSkinChoiceChestIconPath = "UIAssets/UISprites/ItemIcons/ExcellenceFragBox";
    // Returned for RewardType::EquipPieceChoiceChest. The picture is ExcellenceBox, not the
    // ExcellenceFragBox of the neighbouring chests.
    static constexpr const char* EquipPieceChoiceChestIconPath = "UIAssets/UISprites/ItemIcons/ExcellenceBox";
    // Returned for RewardType::WeaponSkinChoiceChest, with the picture it shares with the role
    // piece and actor skin chests.
    static constexpr const char* WeaponSkinChoiceChestIconPath = "UIAssets/UISprites/ItemIcons/ExcellenceFragBox";
    // Returned for RewardType::ChoiceChest; the same picture as RandomRewardIconPath.
    static constexpr const char* ChoiceChestIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Gold1";
    // A prefix and not a complete path: identifier 3 gives a name ending in "ItemIcon_Prop_3".
    // GetRewardIconPath does not use it; it takes prop pictures from the UserProp lookup.
    static constexpr const char* UserPropIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Prop_";
    // DefenseCoinPath spells this folder out again, so a move of the folder has to be made in both
    // constants.
    static constexpr const char* PropPath = "Survival/Props/";
    // Lies under UIAssets, while the prop pictures of the next folder lie under Survival, so the
    // two roots are not interchangeable.
    static constexpr const char* SkillIconDirPath = "UIAssets/UISprites/SkillIcons/";
    // Holds pictures; PropPath, also under Survival, is a different folder.
    static constexpr const char* PropIconDirPath = "Survival/UISprites/PropIcons/";
    // The constant says Equip but the folder is Weapons, so search for the folder's name when
    // tracing where a resource comes from.
    static constexpr const char* EquipPath = "Weapons/";
    // A folder for the skins themselves; the picture used when a skin has no record is
    // WeaponSkinIconPath.
    static constexpr const char* WeaponSkinPath = "WeaponSkins/";
    // Append the name directly, as the closing slash is included; a second slash would make a
    // different path text.
    static constexpr const char* EnemySkillPath = "EnemySkills/";
    // Returned for RewardType::ChoiceEquipMergeMaterial. The plain EquipMergeMaterial type goes
    // through a record and has another fallback.
    static constexpr const char* ChoiceEquipMergeMaterialIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Chest01";
    // Returned for RewardType::ResetRole with any id.
    static constexpr const char* ResetRoleIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Pot";
    // The four spawn data folders share the root Datas/ and differ in the last part, so a file
    // name that exists in several of them is told apart by the folder alone.
    static constexpr const char* SpawnInfoPath = "Datas/Survival/";
    // Expedition data is kept apart from the Survival folder, so using the wrong constant looks
    // for the file in another mode's folder.
    static constexpr const char* SpawnExpeditionInfoPath = "Datas/Expedition/";
    // World boss data; the name is appended after the closing slash as for the other modes.
    static constexpr const char* SpawnWorldBossInfoPath = "Datas/WorldBoss/";
    // Defense data. A further mode with its own data would get a folder constant beside these.
    static constexpr const char* SpawnDefenseInfoPath = "Datas/Defense/";
    // A complete path to one prop, equal to PropPath followed by "Prop_809"; nothing is appended
    // to it.
    static constexpr const char* DefenseCoinPath = "Survival/Props/Prop_809";
    // The constant speaks of buildings and the folder of towers; both mean this one place, so a
    // search for either word alone misses half the trail.
    static constexpr const char* DefenseBuildingIconPath = "UIAssets/UISprites/TowerIcons/";
    // Separate from SkillIconDirPath, so a skill picture placed in one folder is not found through
    // the other.
    static constexpr const char* DefenseSkillIconPath = "UIAssets/UISprites/DefenseSkillIcons/";
    // The HP picture of the property pair, a complete path that takes no suffix.
    static constexpr const char* EquipmentPropertyHPIconPath = "UIAssets/UISprites/EquipmentProperty/Icon_Heart";
    // The ATK picture of the same pair; it shares the folder with the HP one but not the naming
    // pattern, as its name ends in a number.
    static constexpr const char* EquipmentPropertyATKIconPath = "UIAssets/UISprites/EquipmentProperty/Icon_Sword02";
    // The yellow star is the one whose picture is named after its colour.
    static constexpr const char* SkillItemStarYellowPath = "UIAssets/UISprites/ItemIcons/GradeIcon_Star_s_Yellow";
    // The picture's name ends in 1 and does not say purple, so this constant is the place that
    // ties the number to the colour.
    static constexpr const char* SkillItemStarPurplePath = "UIAssets/UISprites/ItemIcons/GradeIcon_Star_s_1";
    // The dark star is number 2; swapping this with the purple path would swap the two looks
    // without any error.
    static constexpr const char* SkillItemStarDarkPath = "UIAssets/UISprites/ItemIcons/GradeIcon_Star_s_2";
    // Ordinary map pictures. Hopeless maps have a folder of their own in HopelessMapIconPath.
    static constexpr const char* MapIconPath = "UIAssets/UISprites/MapIcons/";
    // The chapter scenery items of the main hub (MainUI), named as the map's picture.
    static constexpr const char* MapSceneryPath = "UIAssets/UIPrefabs/MapScenery/";
    // Fallback for Equip and RandomDropEquips when the id has no equipment record, for instance
    // when the lookup has not been filled yet.
    static constexpr const char* RandomEquipmentIconPath = "UIAssets/UISprites/EquipmentSlotIcons/Equipment_RandomEquip";
    // Fallback for EquipLevelUpMaterial when its lookup gives no record. Its picture is called
    // RandomDrawing.
    static constexpr const char* RandomEquipmentLevelUpItemIconPath = "UIAssets/UISprites/EquipmentSlotIcons/Equipment_RandomDrawing";
    // Fallback for EquipMergeMaterial when its lookup gives no record. Its picture is called
    // RandomConflate.
    static constexpr const char* RandomEquipmentMergeItemIconPath = "UIAssets/UISprites/EquipmentSlotIcons/Equipment_RandomConflate";
    // A map picture missing here is not searched for in MapIconPath by this class; the caller
    // picks the folder.
    static constexpr const char* HopelessMapIconPath = "UIAssets/UISprites/HopelessMapIcons/";
    // Ends without a slash on purpose of the joining: GetRewardIconPath appends the id, so id 7
    // gives "debris7" in the RolePieces folder. Adding a slash would point at other files.
    static constexpr const char* RolePieceIconPath = "UIAssets/UISprites/RolePieces/debris";
    // Returned for RewardType::BossPartyTicket; it is a ticket picture despite the constant's
    // name.
    static constexpr const char* BossPartyIconPath = "UIAssets/UISprites/ItemIcons/ItemIcon_Ticket_Cyan";
    // A folder, so a picture name must follow; used alone it names no picture.
    static constexpr const char* RoleShowIconPath = "UIAssets/UISprites/RoleShowIcons/";
    // Object templates.
    static constexpr const char* DefenseHPBarPath = "Survival/UIPrefab/HPBar";
    // A complete path to one template, as are the neighbours down to
    // DefenseBuildingRepairInfoPath.
    static constexpr const char* DefenseUnlockableBuyerPath = "UIAssets/UIPrefabs/UnlockableBuyer";
    // The effect is a template apart from the buyer, so replacing one does not alter the other.
    static constexpr const char* DefenseUnlockableEffectPath = "UIAssets/UIPrefabs/UnlockParticle";
    // The cursor's template is named Arrow, without the word unlock.
    static constexpr const char* DefenseUnlockCursorPath = "UIAssets/UIPrefabs/Arrow";
    // Differs from the repair template below by a single word, so check which of the two is meant
    // before changing a path.
    static constexpr const char* DefenseBuildingInfoPath = "UIAssets/UIPrefabs/ShowBuildingInfo";
    // The repair variant is a template of its own and not a setting of the plain building info.
    static constexpr const char* DefenseBuildingRepairInfoPath = "UIAssets/UIPrefabs/ShowBuildingRepairInfo";
    // Unlike the templates around it this is a folder, and it lies under Prefabs, not UIAssets, so
    // a building's name has to be appended.
    static constexpr const char* DefenseBuildingDestroyedPath = "Prefabs/Buildings/";
    // A complete path; the template's short name is ClickEf, so it must not be lengthened to match
    // the constant.
    static constexpr const char* ClickEffectPath = "UIAssets/UIPrefabs/ClickEf";
    // A folder of templates. Map pictures come from MapIconPath, so the same map name leads to
    // different resources in the two.
    static constexpr const char* MapItemsPath = "UIAssets/UIPrefabs/MapItems/";

    // ---- Sound paths ----
    static constexpr const char* SoundPathMenuBGM = "Audio/MunesceneBGM";
    // None of the sound paths carries a file extension, so appending one would give a different
    // resource name.
    static constexpr const char* SoundPathCoin = "Audio/coin";
    // Written in small letters like the other short sounds; keep the case, as some platforms tell
    // file names apart by it.
    static constexpr const char* SoundPathWin = "Audio/win";
    // The counterpart of the win sound, as a separate clip.
    static constexpr const char* SoundPathFailed = "Audio/failed";
    // Has an underscore between its words, which the back button's clip does not.
    static constexpr const char* SoundPathBtnNormal = "Audio/button_normal";
    // Spelled as one word, "buttonnarmalback". The text must equal the name of the sound, so
    // correcting the spelling here alone would break the match.
    static constexpr const char* SoundPathBtnBack = "Audio/buttonnarmalback";

    // ---- Advertisement placement keys, sent with each rewarded-video request ----
    SC_NAMED_TEXT(VideoContinueGame)
    SC_NAMED_TEXT(VideoOfflineReward)
    SC_NAMED_TEXT(VideoEnergyPopReward)
    SC_NAMED_TEXT(VideoShopBuySale)
    SC_NAMED_TEXT(VideoShopBuySmallChest)
    SC_NAMED_TEXT(VideoShopBuyMiddleChest)
    SC_NAMED_TEXT(VideoShopBuyCoin)
    SC_NAMED_TEXT(VideoWin)
    SC_NAMED_TEXT(VideoActivityShop)
    SC_NAMED_TEXT(VideoSummerShop)
    SC_NAMED_TEXT(VideoRefreshExpedition)
    SC_NAMED_TEXT(VideoSpecialPackage)
    SC_NAMED_TEXT(VideoMapExtraReward)
    SC_NAMED_TEXT(VideoSkillChoiceRefreshReward)
    SC_NAMED_TEXT(VideoSkillDoubleUpReward)
    SC_NAMED_TEXT(VideoBlessingBuff)
    // Placement -> the label of its analytics events; a placement missing here is labelled as itself.
    static inline const std::map<std::string, std::string, std::less<>> VideoPositionTypes = {
        {VideoContinueGame, "复活"},
        {VideoOfflineReward, "巡逻奖励"},
        {VideoEnergyPopReward, "体力获得"},
        {VideoShopBuySale, "商店每日免费礼包"},
        {VideoShopBuySmallChest, "小宝箱"},
        {VideoShopBuyMiddleChest, "中宝箱"},
        {VideoShopBuyCoin, "商店每日免费金币"},
        {VideoWin, "胜利插屏"},
        {VideoActivityShop, "活动商店"},
        {VideoSummerShop, "夏日活动商店"},
        {VideoRefreshExpedition, "刷新远征"},
        {VideoSpecialPackage, "特惠礼包"},
        {VideoMapExtraReward, "地图额外奖励"},
        {VideoSkillChoiceRefreshReward, "技能选择刷新"},
        {VideoSkillDoubleUpReward, "技能双倍奖励"},
        {VideoBlessingBuff, "祝福buff"},
    };

    // ---- Analytics event names ----
    static constexpr const char* StatisticsEventLogin = "login";
    // The text is what gets reported, so changing it starts a new series in the statistics and
    // leaves the old counts under the old name. The constant's name can change freely.
    static constexpr const char* StatisticsEventRegister = "register";
    // Unlike battle_start, the text names no subject, so it should not be reused for the start of
    // something else.
    static constexpr const char* StatisticsEventStart = "start";
    // Leaving a battle is reported as battle_quit, so the two must not be exchanged.
    static constexpr const char* StatisticsEventQuit = "quit";
    // Stands apart from ad_video_click: the first speaks of the button and the second of the
    // video, so counts under the two names cannot be added up.
    static constexpr const char* StatisticsEventADBtnClick = "ad_btn_click";
    // A click on the video, not on the button that offers it.
    static constexpr const char* StatisticsEventADVideoClick = "ad_video_click";
    // Its words follow the order of the reported text; with the two click names it makes three
    // separate series.
    static constexpr const char* StatisticsEventADShowEnd = "ad_show_end";
    // One name with no step in it, so it cannot tell how far a guide went unless the sender adds
    // that.
    static constexpr const char* StatisticsEventGuideOver = "guide_over";
    // Paired with shop_buy_succeed, so that requests and completed purchases can be compared.
    static constexpr const char* StatisticsEventShopBuyRequest = "shop_buy_request";
    // Counts successes; using it for a request would hide the purchases that were not completed.
    static constexpr const char* StatisticsEventShopBuySucceed = "shop_buy_succeed";
    // First of five battle names that share the prefix battle_, by which they can be grouped.
    static constexpr const char* StatisticsEventBattleStart = "battle_start";
    // A relive has its own name, so it need not be counted as a second battle_start.
    static constexpr const char* StatisticsEventBattleRelive = "battle_relive";
    // Defeat, victory and quit are three different outcomes, and a sender has to pick the one that
    // fits.
    static constexpr const char* StatisticsEventBattleDefeat = "battle_defeat";
    // The win sound and this name are unrelated constants; changing one leaves the other alone.
    static constexpr const char* StatisticsEventBattleVictory = "battle_victory";
    // Kept apart from a defeat, so battles that were left do not count as lost ones.
    static constexpr const char* StatisticsEventBattleQuit = "battle_quit";
    // The text mentions five minutes, which the constant's name leaves out. The interval is not
    // set here, so a change of the sender's timing would also need a new text to stay accurate.
    static constexpr const char* StatisticsEventOnlineTime = "online_time_five_minutes";
    // Shorter than its constant and very general, so search for the constant and not the text to
    // find its uses.
    static constexpr const char* StatisticsEventReady = "ready";

    // ---- Preference keys of the local store. The key texts are a stored format: data saved on a device
    // must be found again, so they stay exactly as they are, case and trailing blank included ----
    SC_NAMED_TEXT(PPkey_ActivityLevel)
    SC_NAMED_TEXT(PPkey_ActivityLevelDailyChest)
    SC_NAMED_TEXT(PPKey_NewUnlockMountIds)
    SC_NAMED_TEXT(PPKey_UnlockedMountIds)
    SC_NAMED_TEXT(PPKey_ActivedMountIds)
    SC_NAMED_TEXT(PPKey_SelectedMountId)
    SC_NAMED_TEXT(PPKey_LastEarningCycleTime)
    SC_NAMED_TEXT(PPKey_LastEarningCycleTimeBossParty)
    SC_NAMED_TEXT(PPKey_LastEarningCycleTimePaper)
    SC_NAMED_TEXT(PPKey_LastEarningCycleTimeEquipment)
    SC_NAMED_TEXT(PPKey_GrandTotalEarning)
    SC_NAMED_TEXT(PPKey_GrandTotalPaper)
    SC_NAMED_TEXT(PPKey_MonthLowCardDays)
    SC_NAMED_TEXT(PPKey_MonthSeniorCardDays)
    SC_NAMED_TEXT(PPKey_GrandTotalEquipment)
    SC_NAMED_TEXT(PPKey_GrandTotalBossParty)
    SC_NAMED_TEXT(PPKey_GuideInfoDic)
    SC_NAMED_TEXT(PPKey_HasChangedAUTOFire)
    SC_NAMED_TEXT(PPKey_RegisterTime)
    SC_NAMED_TEXT(PPKey_IsFristGame)
    SC_NAMED_TEXT(PPKey_LoginTimes)
    SC_NAMED_TEXT(PPKey_ActiveDay)
    SC_NAMED_TEXT(PPKey_IsPrivateAgree)
    SC_NAMED_TEXT(PPKey_VerifyCodeCount)
    SC_NAMED_TEXT(PPKey_IsNewUser)
    SC_NAMED_TEXT(PPKey_LastLoginDate)
    SC_NAMED_TEXT(PPKey_LastRefreshDailyDataDate)
    SC_NAMED_TEXT(PPKey_LastLevelEnemyCount)
    SC_NAMED_TEXT(PPKey_ChangedTouchFactor)
    SC_NAMED_TEXT(PPKey_SpinIsSkip)
    SC_NAMED_TEXT(PPKey_IsSummerSkipAni)
    SC_NAMED_TEXT(PPKey_TouchMoveFactor)
    SC_NAMED_TEXT(PPkey_OfflineVideoCount)
    SC_NAMED_TEXT(PPkey_VideoBugEnergy)
    SC_NAMED_TEXT(PPKey_RandomSceneIndex)
    SC_NAMED_TEXT(PPKey_NeedChangeRandomScene)
    SC_NAMED_TEXT(PPKey_GetCoinCount)
    SC_NAMED_TEXT(PPKey_PayCoinCount)
    SC_NAMED_TEXT(PPKey_GoldPigStage)
    SC_NAMED_TEXT(PPKey_GoldPigProgress)
    SC_NAMED_TEXT(PPKey_HasChangeLanguage)
    SC_NAMED_TEXT(PPKey_CurrentLanguage)
    SC_NAMED_TEXT(PPkey_RemainTimeUnlimited)
    SC_NAMED_TEXT(PPKey_VideoUpgradeWeaponTimeToday)
    SC_NAMED_TEXT(PPKey_VideoUpgradeMercenaryTimeToday)
    SC_NAMED_TEXT(PPKey_DoubleRewardVideoTicketRemain)
    SC_NAMED_TEXT(PPKey_LevelUpVideoTicketRemain)
    SC_NAMED_TEXT(PPKey_ReliveVideoTicketRemain)
    SC_NAMED_TEXT(PPKey_GatlinVideoTicketRemain)
    SC_NAMED_TEXT(PPKey_DiamondRandomRewardVideoTicketRemain)
    SC_NAMED_TEXT(PPKey_VideoTicketRemain)
    SC_NAMED_TEXT(PPKey_NoADCardRemainDays)
    SC_NAMED_TEXT(PPKey_PermissionTimes)
    SC_NAMED_TEXT(PPKey_LastChallengeDateTime)
    SC_NAMED_TEXT(PPKey_NewUnlockTalentIds)
    SC_NAMED_TEXT(PPKey_NewUnlockRoleIds)
    SC_NAMED_TEXT(PPKey_NewUnlockQuestIds)
    SC_NAMED_TEXT(PPKey_SelectedSoulId)
    SC_NAMED_TEXT(PPKey_TalentLevelDic)
    SC_NAMED_TEXT(PPKey_TalentBuyCoins)
    SC_NAMED_TEXT(PPKey_SurvivalQuestsDynamicInfoDic)
    SC_NAMED_TEXT(PPKey_GameStats)
    SC_NAMED_TEXT(PPKey_EquipSortType)
    SC_NAMED_TEXT(PPKey_currentItemUniqueId)
    SC_NAMED_TEXT(PPKey_EnterMapTimes)
    SC_NAMED_TEXT(PPKey_SelectedBigMapIndex)
    SC_NAMED_TEXT(PPKey_HasNewUnlockSkillsToShow)
    SC_NAMED_TEXT(PPKey_LastSendOnlineEventTime)
    SC_NAMED_TEXT(PPKey_IsAUTOAimInHopeless)
    SC_NAMED_TEXT(PPKey_PurchasedOrderList)
    SC_NAMED_TEXT(PPKey_PurchasedGameIdList)
    SC_NAMED_TEXT(PPKey_OwnedHaloCount)
    // Stored under a text other than the constant's name.
    static constexpr const char* PPKey_IsNewOpenModuleType = "INOMT";
    // The stored text has Pyh where the constant has Phy. Data on a device is filed under the
    // stored spelling, so it must stay.
    static constexpr const char* PPkey_OfflinePhyCount = "PPkey_OfflinePyhCount";
    // The text ends in a blank that belongs to the key: without it the lookup uses another key and
    // the saved value appears to be absent. Editors or tools that trim strings must leave it
    // alone.
    static constexpr const char* PPKey_NewbieSevenDynamicInfoDic = "PPKey_NewbieSevenDynamicInfoDic ";
    // The short text is the stored key, so a search of saved data for PPKey_TotalPlayingTime finds
    // nothing.
    static constexpr const char* PPKey_TotalPlayingTime = "TPT";
    // Holds neither the prefix nor the constant's name; a new key must not reuse this text, or two
    // values would overwrite each other.
    static constexpr const char* PPKey_PurchaseRequestList = "BuyReqList";
    // Case counts in the stored text, so "DICOST" would be a different key.
    static constexpr const char* PPKey_DiamondCostDict = "DICost";
    // Ends in a small s after three capitals; the whole text is the key.
    static constexpr const char* PPKey_NewChoiceChests = "NCCs";
    // Renaming the constant is harmless, since the stored text is written out and does not come
    // from the name.
    static constexpr const char* PPKey_HasNewResetRole = "HNRR";
    // This text is the beginning of the next key, BGGOFT, so a search by prefix would match both;
    // compare whole keys.
    static constexpr const char* PPKey_IsBlessingGuideOver = "BGGO";
    // Not the flag but a count beside it, stored under its own key, so clearing one leaves the
    // other in place.
    static constexpr const char* PPKey_BlessingGuideOverFightTimes = "BGGOFT";
    // Settings (whole numbers); when absent, sound, voice and shake read as on and the others as 0.
    SC_NAMED_TEXT(IsEnableSound)
    SC_NAMED_TEXT(IsEnableVoice)
    SC_NAMED_TEXT(IsEnableShake)
    SC_NAMED_TEXT(IsHideDamage)
    SC_NAMED_TEXT(IsNewRateShown)
    SC_NAMED_TEXT(IsRateShownToday)
    SC_NAMED_TEXT(NewRatePanelShowTimes)
    SC_NAMED_TEXT(IsGDPRAgreed)
    // Control settings (floating-point numbers).
    SC_NAMED_TEXT(YawAngleRate)
    SC_NAMED_TEXT(PitchAngleRate)
    SC_NAMED_TEXT(YawAngleRateScoping)
    SC_NAMED_TEXT(PitchAngleRateScoping)
    SC_NAMED_TEXT(PitchAngleLimit)
    SC_NAMED_TEXT(IgnoreDeltaXOnDrag)
    SC_NAMED_TEXT(IgnoreDeltaYOnDrag)
    SC_NAMED_TEXT(FreePerspectiveX)
    SC_NAMED_TEXT(FreePerspectiveY)

    // ---- Texts, translated into GameDataManager::CurrentLanguage at each read ----
// Each also as a view of the table's text, for a caller that writes it into a kept string: it lives
// as long as the text table does.
#define SC_TEXT(name, text) \
    static std::string name();  \
    static std::string_view name##View();
#include "game/data/Texts.Strings.inc"
#undef SC_TEXT
    // Day names, never translated here.
    static std::string String_DayOne();
    // Day names are read by position from String_Days, so inserting an entry in the middle of that
    // table would shift the names of the days after it.
    static std::string String_DayTwo();
    static std::string String_DayThree();
    static std::string String_DayFour();
    static std::string String_DayFive();
    static std::string String_DaySix();
    static std::string String_DaySeven();
    static std::string String_DayEight();
    static std::string String_DayNine();
    static std::string String_DayTen();
    static std::string String_DayEleven();
    static std::string String_DayTwelve();
    static std::string String_DayThirteen();
    // The last of the fourteen. A fifteenth day needs a longer String_Days as well as a new
    // function.
    static std::string String_DayFourteen();
    // "￥" in the home-market build, else "USD"; not translated.
    static std::string String_CurrencySymbol();

    // ---- Icon and style helpers ----
    // The translated style of the highest quality not above `quality` (White below the first).
    static std::string GetEquipmentQualityStyle(EquipQuality quality);
    // The colour format of the same choice, untranslated; the caller formats its text into "{0}".
    static std::string GetEquipmentQualityColor(EquipQuality quality);
    // Slot icons by part type; an unknown part type logs an error and gives "".
    static std::string GetEquipmentTypeSlotIconPath(EquipPartType equipPartType);
    // Takes the same parts as the function above and fails in the same way, with a logged error
    // and "".
    static std::string GetEquipmentTypeSlotEmptyIconPath(EquipPartType equipPartType);
    // A shortcut that reads the reward's Type and ItemId and passes ItemId for both ids of the
    // overload below.
    static std::string GetRewardIconPath(const RewardInfo& reward);
    // An unknown type logs an error and gives ""; a missing record gives its type's fallback.
    static std::string GetRewardIconPath(RewardType rewardType, int id, int itemId);

    // Where the icons of record-backed reward types come from. The systems that own those tables fill
    // these when they load; an unset lookup, or one that answers nothing, counts as a missing record.
    struct RewardIconRecords {
        using IconOf = std::function<std::optional<std::string>(int id)>;
        // Asked for Equip and RandomDropEquips; without an answer RandomEquipmentIconPath is
        // shown.
        IconOf Equip;               // EquipSystem.EquipInfoDic, IconPath
        // Asked for EquipLevelUpMaterial, with RandomEquipmentLevelUpItemIconPath as the fallback.
        IconOf EquipLevelUpItem;    // EquipSystem.EquipLevelUpItemDic, Icon
        // Asked for EquipMergeMaterial, with RandomEquipmentMergeItemIconPath as the fallback.
        IconOf EquipMergeMaterial;  // EquipSystem.EquipMergeMaterialDic, Icon
        // Asked for Role and RolePiece. For a piece only the presence of an answer counts, so the
        // lookup must return nothing, not "", for an unknown actor.
        IconOf Actor;               // TroopSystem.ActorInfoDic, IconPath
        // Asked for HeadIcon; a missing record gives "".
        IconOf PlayerHead;          // PlayerInfoSystem.GetPlayerHeadInfo, IconPath
        // Asked first for ActorSkin. It must answer nothing for an id it does not know, since an
        // empty string would keep Skin from being asked.
        IconOf ActorSkin;           // TroopSystem.ActorSkinInfoDic, IconPath
        // Asked for ActorSkin after the lookup above gave no answer; when this one has none
        // either, the path is "".
        IconOf Skin;                // SkinSystem.SkinInfoDic, IconPath
        // Asked for WeaponSkin, with WeaponSkinIconPath as the fallback.
        IconOf WeaponSkin;          // EquipSystem.WeaponSkinInfoDic, IconPath
        // Asked for UserProp with itemId when that is positive, else with id. An empty answer is
        // treated like a missing one.
        IconOf UserProp;            // GameDataManager.UserPropInfoDic, IconPath
        // Asked for Aura; a missing record gives "" and logs nothing.
        IconOf Aura;                // EquipSystem.AuraInfoDic, IconPath
    };
    // One copy for the whole program, starting with each lookup unset, so a path asked for before
    // the owners have filled it is a fallback or "". An object that a lookup captures by reference
    // must outlive its use here, because the function stays until it is replaced. There is no
    // lock, so filling and reading must not overlap on different threads.
    static inline RewardIconRecords IconRecords;
};

#undef SC_NAMED_TEXT
