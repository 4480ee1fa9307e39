// The reward cell every screen shows, filled from a reward of any type, and what a click on it opens.
#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/core/StaticsRegistry.h"
#include "game/core/MathUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPropInfo.h"
#include "game/server/GameHelper.h"

SC_STATIC(GameHelper, MonthCardNowPeriodEndTime);
SC_STATIC(GameHelper, EquipItemBorderQualityColors);

namespace {

// DateTime ticks are 100 nanoseconds long.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86400;

// The picture at the path; a stand-in of that path until the resource layer reads image files.
std::shared_ptr<const engine::Sprite> Picture(const std::string& path) {
    if (auto sprite = engine::Sprite::Load(path)) return sprite;
    return engine::Sprite::Make(path);
}

// Cells may lack any of their parts, so the helpers here take null and the fill code need not test
// each widget.
void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The index is used as it is and must lie within EquipmentItemFrameBgPath; the fixed callers pass
// 0 to 4.
void SetFrame(const GameHelper::RewardItemCell& cell, int index) {
    if (cell.frame) cell.frame->sprite = Picture(Texts::EquipmentItemFrameBgPath[static_cast<std::size_t>(index)]);
}

void Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

// A single item shows no number: 1 gives an empty text, 2 gives "x2".
std::string ShortAmount(int count) { return count < 2 ? std::string() : "x" + std::to_string(count); }

// Scans the list in order, skipping null entries. The result still belongs to EquipInfos.
const EquipStaticData* FindEquip(int id) {
    for (const auto& equip : EquipSystem::EquipInfos)
        if (equip && equip->Id == id) return equip.get();
    return nullptr;
}

// Null stands both for a table that is not loaded and for an unknown id, so callers have one case
// to test.
const UserPropInfo* FindUserProp(int id) {
    if (!GameDataManager::UserPropInfoDic) return nullptr;
    auto found = GameDataManager::UserPropInfoDic->find(id);
    return found == GameDataManager::UserPropInfoDic->end() ? nullptr : &*found->second;
}

// Whole seconds from now to the expiry, truncated.
std::int64_t RemainingSeconds(DateTime expiry) {
    // An expiry in the past gives a negative or zero result, which the callers treat as expired.
    return (expiry.Ticks() - UserData::Now().Ticks()) / kTicksPerSecond;
}

// Shows or hides the timer group according to the time left. Without a group the timer text is not
// touched either.
void FillTimer(const GameHelper::RewardItemCell& cell, UserPropLimitType limitType, int limitId, const RewardInfo& reward) {
    if (!cell.timerGroup) return;
    const std::int64_t remaining = RemainingSeconds(GameHelper::GetDateTimeByLimitType(limitType, limitId, reward.ExpiredTime));
    // Seconds are truncated, so with 0.9 seconds left the timer is already hidden.
    if (remaining < 1) {
        cell.timerGroup->SetActive(false);
        return;
    }
    cell.timerGroup->SetActive(true);
    // Whole days are shown only above one day: 180000 seconds give 2 days, while exactly 86400
    // give 24 hours. Below an hour the text shows 0 hours.
    SetText(cell.timerText, remaining > kSecondsPerDay ? Format(Texts::String_TimeDay(), remaining / kSecondsPerDay)
                                                       : Format(Texts::String_TimeHour(), remaining / 3600));
}

// The month card's current period ends when the hook says, else when the card's record says.
DateTime MonthCardPeriodEnd() {
    return GameHelper::MonthCardNowPeriodEndTime ? GameHelper::MonthCardNowPeriodEndTime()
                                                 : ActivitySystem::RechargeMonthCardEndTime();
}

}  // namespace

// A default DateTime stands for no known expiry; it is returned for unhandled limit types, for
// cards the player does not hold and for unusable expiry texts.
DateTime GameHelper::GetDateTimeByLimitType(UserPropLimitType limitType, int /*limitId*/,
                                            const std::optional<std::string>& expiredTime) {
    const DateTime none;
    switch (limitType) {
        case UserPropLimitType::SMonthCard: return UserData::SeniorMonthCardEndTime();
        case UserPropLimitType::MonthCard: return UserData::LowMonthCardEndTime();
        // Either month card grants this limit, while SVIP below needs the super card; both end
        // with the same period.
        case UserPropLimitType::VIP: return ActivitySystem::IsMonthCardOrSuperMonthCard() ? MonthCardPeriodEnd() : none;
        case UserPropLimitType::SVIP: return ActivitySystem::IsSuperMonthCard() ? MonthCardPeriodEnd() : none;
        case UserPropLimitType::Expired: {
            // A missing text, one that cannot be parsed and a date not later than the default all
            // end up as no expiry.
            if (!expiredTime) return none;
            const std::optional<DateTime> expiry = DateTime::TryParse(*expiredTime);
            return expiry && *expiry > none ? *expiry : none;
        }
        // The activity's end comes with the activity records.
        default: return none;
    }
}

// Fills the cell in layers: icon and a general amount first, then the switch sets the frame and
// overwrites the amount where a type needs it, and two types are adjusted at the end. The order
// matters, because each later SetText replaces the earlier one.
void GameHelper::FillGroupRewardItemInfo(const RewardInfo& reward, const RewardItemCell& cell) {
    const auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(reward.ItemId);
    const bool isChest = chest != BagSystem::ChoiceAndRandomChestDataDic.end();
    // The chest's own icon is used only if the id is in the chest table and the reward type is
    // marked as a choice or random chest. The id alone is not enough, since other types number
    // their items too.
    if (cell.icon) cell.icon->sprite = Picture(isChest && CheckShowRewardInfo(reward) ? chest->second.Icon : Texts::GetRewardIconPath(reward));
    // A gift bag found in the chest table shows its name in place of a count, and diamonds show
    // the plain number without "x".
    if (reward.Type == RewardType::GiftBag && isChest) {
        SetText(cell.amount, chest->second.RealName());
    } else if (reward.Type == RewardType::Diamond) {
        SetText(cell.amount, std::to_string(reward.Count));
    } else {
        SetText(cell.amount, "x" + MathUtils::GetSpecialUnitNumber(reward.Count, 4));
    }
    // Hidden up front, so that only the cases calling FillTimer can bring it back.
    Show(cell.timerGroup, false);

    switch (reward.Type) {
        case RewardType::Coin:
        case RewardType::Energy:
        case RewardType::UserExp:
        case RewardType::SliverKey:
        case RewardType::SEquipTicket:
        case RewardType::ActionTicket:
        case RewardType::Points:
        case RewardType::ExpeditionCoin:
        case RewardType::RoleTicket: SetFrame(cell, 2); break;
        case RewardType::Diamond:
        case RewardType::ReliveCoin:
        case RewardType::GoldenKey:
        case RewardType::RandomEquips:
        case RewardType::WeaponPiece:
        case RewardType::ClothingPiece:
        case RewardType::NecklacePiece:
        case RewardType::BeltPiece:
        case RewardType::GlovesPiece:
        case RewardType::ShoesPiece:
        case RewardType::EquipPiece:
        case RewardType::HeadIcon: SetFrame(cell, 3); break;
        case RewardType::RoleExp: SetFrame(cell, 1); break;
        case RewardType::EquipLevelUpMaterial: SetFrame(cell, 0); break;
        // Replaces the general amount, so that a single piece shows no number; the frame is left
        // alone.
        case RewardType::EquipMergeMaterial: SetText(cell.amount, ShortAmount(reward.Count)); break;
        case RewardType::OfflineCoin:
            // The count is in hours and is passed on in minutes, so 2 asks for 120. PayReward
            // converts it the same way, which keeps the shown coins in step with the granted ones.
            SetText(cell.amount, "x" + MathUtils::GetSpecialUnitNumber(
                                           StaticDatas::GetPatrolCoin(UserData::OpenBigMapIndex, reward.Count * 60), 4));
            SetFrame(cell, 4);
            break;
        case RewardType::Equip:
        case RewardType::RandomDropEquips: {
            SetText(cell.amount, ShortAmount(reward.Count));
            // An id of zero or less names no particular equipment. It gets the lowest frame and
            // always a number, so one item reads "x1" here rather than staying blank.
            if (reward.ItemId <= 0) {
                SetFrame(cell, 0);
                SetText(cell.amount, "x" + std::to_string(reward.Count));
            } else if (const EquipStaticData* equip = FindEquip(reward.ItemId)) {
                // One index serves both the frame picture and the border colour.
                const int quality = EquipSystem::ConvertEquipQualityToIndex(static_cast<EquipQuality>(reward.Quality));
                SetFrame(cell, quality);
                if (cell.border) {
                    cell.border->gameObject()->SetActive(true);
                    // Without a colour for this quality the border is still shown and keeps the
                    // colour it had.
                    if (static_cast<std::size_t>(quality) < EquipItemBorderQualityColors.size())
                        cell.border->color = EquipItemBorderQualityColors[static_cast<std::size_t>(quality)];
                }
                // Set in both directions, so equipment that is not S hides the badge and its
                // background in a cell that showed them before.
                Show(cell.sBadge, equip->IsS);
                Show(cell.sBgGroup, equip->IsS);
            }
            break;
        }
        case RewardType::Role:
            SetText(cell.amount, ShortAmount(reward.Count));
            // The frame is set only for a role the troop table knows; otherwise it stays as it
            // was.
            if (GameDataManager::TroopInfoDic && GameDataManager::TroopInfoDic->contains(reward.ItemId)) SetFrame(cell, 4);
            break;
        case RewardType::ADTicket:
            SetFrame(cell, 4);
            // The ticket lasts as long as the VIP period, so the reward's own expiry text plays no
            // part.
            FillTimer(cell, UserPropLimitType::VIP, 0, reward);
            break;
        case RewardType::UserProp: {
            SetText(cell.amount, "x" + std::to_string(reward.Count));
            const UserPropInfo* prop = FindUserProp(reward.ItemId);
            // Quality is clamped to the four frames: 7 uses frame 3 and -1 uses frame 0.
            if (cell.frame)
                cell.frame->sprite = Picture(Texts::UserPropItemFrameBgPath[static_cast<std::size_t>(std::clamp(reward.Quality, 0, 3))]);
            // A known prop replaces the icon chosen above with its own, or with the common path
            // plus its id when it names none: id 12 loads the path ending in "12".
            if (prop) {
                if (cell.icon)
                    cell.icon->sprite = Picture(prop->Icon.empty() ? Texts::UserPropIconPath + std::to_string(prop->Id) : prop->Icon);
                // The kind of limit comes from the prop's record, but the expiry text from this
                // reward, so two copies of a prop can run out at different times.
                FillTimer(cell, prop->LimitType, prop->LimitId, reward);
            }
            break;
        }
        case RewardType::Aura: SetText(cell.amount, ""); break;
        // These types keep whatever frame the cell already has; types not listed at all get frame
        // 4.
        case RewardType::GiftBag:
        case RewardType::Joker:
        case RewardType::SuperPoints:
        case RewardType::RolePiece:
        case RewardType::RolePieceRandomChest:
        case RewardType::EquipPieceRandomChest:
        case RewardType::RandomBagReward:
        case RewardType::WeaponPose:
        case RewardType::ActorSkin:
        case RewardType::WeaponSkin: break;
        default: SetFrame(cell, 4); break;
    }
    // Done after the switch because head icons share their case with types that do show an amount.
    if (reward.Type == RewardType::HeadIcon) SetText(cell.amount, "");
    if (reward.Type == RewardType::EquipPiece) Show(cell.pieceGroup, true);
}

// Cases that open a window of their own, or nothing at all, return; cases that break reach the
// small info box at the end with whatever title and description they have set.
void GameHelper::DoClickBtnGroupRewardItem(const RewardInfo& reward, engine::Vector3 position) {
    std::string title, desc;
    // A type without an entry leaves both texts empty, to be filled by its case or shown as they
    // are.
    if (auto item = BagSystem::PropInfoDic.find(reward.Type); item != BagSystem::PropInfoDic.end()) {
        title = GameDataManager::GetText(item->second.Name);
        desc = GameDataManager::GetText(item->second.Desc);
    }
    switch (reward.Type) {
        case RewardType::GiftBag:
        case RewardType::RandomEquips:
        case RewardType::RolePieceRandomChest:
        case RewardType::EquipPieceRandomChest:
        case RewardType::RandomBagReward: {
            // An id that is not in the chest table opens nothing, not even the info box.
            auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(reward.ItemId);
            if (chest != BagSystem::ChoiceAndRandomChestDataDic.end())
                EventDispatcher::TriggerEvent(Texts::EventOpenShowEquipmentPopUpUI, chest->second);
            return;
        }
        case RewardType::Equip:
            // Known equipment opens the full info window with a temporary item built from the
            // reward.
            if (FindEquip(reward.ItemId)) {
                EquipDynamicData equip;
                equip.EquipId = reward.ItemId;
                equip.Quality = reward.Quality;
                // A reward without a level is shown at level 1.
                equip.Level = reward.Level == 0 ? 1 : reward.Level;
                EventDispatcher::TriggerEvent(Texts::EventOpenEquipmentInfoUI, equip, EquipInfoUIMode::NoBottomBtn);
                return;
            }
            // Equipment with an unknown id falls back to the info box, with the same text as title
            // and description.
            title = desc = Texts::String_RandomEquip();
            break;
        case RewardType::ADTicket: {
            const std::int64_t remaining =
                RemainingSeconds(GetDateTimeByLimitType(UserPropLimitType::VIP, 0, reward.ExpiredTime));
            // Uses the same day and hour split as FillTimer, but an expired ticket gets the month
            // card text instead of being hidden. With 7200 seconds left it says 2 hours.
            const std::string left = remaining <= 0 ? Texts::String_RechargeMonthCardVaild()
                                     : remaining > kSecondsPerDay ? Format(Texts::String_RemainTimeDay(), remaining / kSecondsPerDay)
                                                                  : Format(Texts::String_RemainTimeHour(), remaining / 3600);
            // The description doubles as the format string, with the remaining time as its
            // argument.
            desc = Format(desc, left);
            break;
        }
        case RewardType::Joker:
        case RewardType::SuperPoints:
        case RewardType::RoleTicket:
        case RewardType::WeaponPiece:
        case RewardType::ClothingPiece:
        case RewardType::NecklacePiece:
        case RewardType::BeltPiece:
        case RewardType::GlovesPiece:
        case RewardType::ShoesPiece:
        case RewardType::RandomDropEquips:
        case RewardType::WeaponPose: return;
        default:
            // Asks the shared rule instead of listing the types, so a choice type added to
            // IsChoiceChestType is handled here too.
            if (IsChoiceChestType(reward.Type)) {
                auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(reward.ItemId);
                if (chest != BagSystem::ChoiceAndRandomChestDataDic.end())
                    EventDispatcher::TriggerEvent(Texts::EventOpenShowEquipmentPopUpUI, chest->second);
                return;
            }
            break;
    }
    EventDispatcher::TriggerEvent(Texts::EventOnShowSmallInfoBox, title, desc, position);
}

// Skin qualities 0, 1 and 2 map to colours 2, 4 and 5; any other value takes colour 0.
int GameHelper::GetSkinQualityColorIndex(int quality) {
    switch (quality) {
        case 0: return 2;
        case 1: return 4;
        case 2: return 5;
        default: return 0;
    }
}
