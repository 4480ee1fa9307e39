/*
 * Turns game values into display strings: day names, quality styles and colours, and icon paths
 * for slots and rewards. Many reward types map straight to a constant path, while record-backed
 * ones ask a lookup in Texts::IconRecords and use a fallback when it has no answer. The helpers in
 * the unnamed namespace hold the shared rules for choosing by quality and for reading a record
 * that may be missing.
 */
#include "game/data/Texts.h"

#include "engine/base/Debug.h"
#include "game/data/Localisation.h"
#include "game/data/RewardInfo.h"
#include "game/data/StaticDatas.h"

namespace {

using IconOf = Texts::RewardIconRecords::IconOf;

// Walks the list from its end and returns the first entry whose value is not above the requested
// one, so the list must be sorted ascending. With entries of values 0, 1 and 3, a request for 2
// gives the entry of 1. N must be at least one, because a value below the first entry falls back
// to the front.
template <std::size_t N>
const char* ChooseByQuality(const std::array<std::pair<EquipQuality, const char*>, N>& list, EquipQuality quality) {
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (static_cast<int>(entry->first) <= static_cast<int>(quality)) {
            return entry->second;
        }
    }
    return list.front().second;
}

// Calling an empty std::function throws, so an unset lookup is answered here as a missing record.
std::optional<std::string> RecordIcon(const IconOf& lookup, int id) {
    if (!lookup) {
        return std::nullopt;
    }
    return lookup(id);
}

// The fallback replaces a missing answer, not an empty one: a record whose path is "" is returned
// as "". The fallback must not be null, since a std::string is built from it.
std::string RecordIconOr(const IconOf& lookup, int id, const char* fallback) {
    auto icon = RecordIcon(lookup, id);
    return icon ? *icon : std::string(fallback);
}

std::string SlotIconPath(EquipPartType equipPartType) {
    switch (equipPartType) {
        case EquipPartType::Weapon: return "UIAssets/UISprites/EquipmentSlotIcons/Equipment_ArmsSlot";
        case EquipPartType::Clothing: return "UIAssets/UISprites/EquipmentSlotIcons/Equipment_ClothesSlot";
        case EquipPartType::Necklace: return "UIAssets/UISprites/EquipmentSlotIcons/Equipment_NecklaceSlot";
        case EquipPartType::Belt: return "UIAssets/UISprites/EquipmentSlotIcons/Equipment_BeltSlot";
        case EquipPartType::Gloves: return "UIAssets/UISprites/EquipmentSlotIcons/Equipment_GloveSlot";
        case EquipPartType::Shoes: return "UIAssets/UISprites/EquipmentSlotIcons/Equipment_ShoesSlot";
    }
    engine::Debug::LogError("no equip part type icon path");
    return {};
}

}  // namespace

// The static is built at the first call and lives until the program ends, so a caller may keep the
// reference. Index 0 is the attack label and index 1 the HP label.
const std::array<std::string, 2>& Texts::String_FriendSort() {
    static const std::array<std::string, 2> sorts = {String_BasedonAttack(), String_BasedonHp()};
    return sorts;
}

// Day N reads index N - 1, so day one is index 0 and day fourteen is index 13, the last entry.
std::string Texts::String_DayOne() { return String_Days[0]; }
std::string Texts::String_DayTwo() { return String_Days[1]; }
std::string Texts::String_DayThree() { return String_Days[2]; }
std::string Texts::String_DayFour() { return String_Days[3]; }
std::string Texts::String_DayFive() { return String_Days[4]; }
std::string Texts::String_DaySix() { return String_Days[5]; }
std::string Texts::String_DaySeven() { return String_Days[6]; }
std::string Texts::String_DayEight() { return String_Days[7]; }
std::string Texts::String_DayNine() { return String_Days[8]; }
std::string Texts::String_DayTen() { return String_Days[9]; }
std::string Texts::String_DayEleven() { return String_Days[10]; }
std::string Texts::String_DayTwelve() { return String_Days[11]; }
std::string Texts::String_DayThirteen() { return String_Days[12]; }
std::string Texts::String_DayFourteen() { return String_Days[13]; }

std::string Texts::String_CurrencySymbol() { return StaticDatas::CNVersion ? "￥" : "USD"; }

// The whole entry, colour tags included, is the key handed to GetText, so editing a colour in the
// table also changes the key that is looked up.
std::string Texts::GetEquipmentQualityStyle(EquipQuality quality) {
    return Localisation::GetText(ChooseByQuality(EquipmentQualityStyles, quality));
}

std::string Texts::GetEquipmentQualityColor(EquipQuality quality) {
    return ChooseByQuality(EquipmentQualityColors, quality);
}

std::string Texts::GetEquipmentTypeSlotIconPath(EquipPartType equipPartType) { return SlotIconPath(equipPartType); }

// Gives the same path as GetEquipmentTypeSlotIconPath, so an empty slot and a typed slot share one
// picture.
std::string Texts::GetEquipmentTypeSlotEmptyIconPath(EquipPartType equipPartType) {
    return SlotIconPath(equipPartType);
}

// ItemId fills both id parameters, so a UserProp reward is looked up by ItemId whichever of the
// two is chosen.
std::string Texts::GetRewardIconPath(const RewardInfo& reward) {
    return GetRewardIconPath(reward.Type, reward.ItemId, reward.ItemId);
}

// The id picks the record of a record-backed type and is ignored by types with a fixed path. The
// itemId matters for UserProp alone.
std::string Texts::GetRewardIconPath(RewardType rewardType, int id, int itemId) {
    const auto& records = IconRecords;
    switch (rewardType) {
        case RewardType::Diamond: return MoneyDiamondPath;
        case RewardType::Coin: return MoneyCoinPath;
        case RewardType::Energy: return EnergyIconPath;
        case RewardType::UserExp: return ExpIconPath;
        case RewardType::GiftBag: return GiftBagIconPath;
        case RewardType::Equip:
        case RewardType::RandomDropEquips: return RecordIconOr(records.Equip, id, RandomEquipmentIconPath);
        case RewardType::EquipLevelUpMaterial:
            return RecordIconOr(records.EquipLevelUpItem, id, RandomEquipmentLevelUpItemIconPath);
        case RewardType::EquipMergeMaterial:
            return RecordIconOr(records.EquipMergeMaterial, id, RandomEquipmentMergeItemIconPath);
        case RewardType::TalentPoint: return TalentPointIconPath;
        case RewardType::ReliveCoin: return ReliveCoinIconPath;
        case RewardType::GoldenKey: return GoldenKeyIconPath;
        case RewardType::SliverKey: return SliverKeyIconPath;
        case RewardType::DiamondKey: return DiamondKeyIconPath;
        case RewardType::OfflineCoin: return OfflineCoinPath;
        // Here the id picks a picture, not a record: 0 gives the chest and any other value the
        // equipment box.
        case RewardType::RandomEquips: return id == 0 ? RandomEquipsPath : RandomEquipsBoxPath;
        case RewardType::ChoiceSEquips:
        case RewardType::ChoiceEquips: return SelectEquipsPath;
        case RewardType::Ticket: return TicketIconPath;
        case RewardType::SEquipTicket: return STicketIconPath;
        case RewardType::ActionTicket: return ActionTicketIconPath;
        case RewardType::Points: return SummerPointPath;
        case RewardType::Joker: return SummerjokerPath;
        case RewardType::SuperPoints: return SummerSurPointPath;
        case RewardType::BossPartyTicket: return BossPartyIconPath;
        // A missing actor gives "" with no error logged, so the caller must cope with an empty
        // path.
        case RewardType::Role: return RecordIconOr(records.Actor, id, "");
        case RewardType::RolePiece:
            // The actor lookup serves here as an existence test and its path is dropped. With a
            // record, id 12 gives a path ending in "debris12"; without one, the shared fragment
            // picture is used.
            return RecordIcon(records.Actor, id) ? RolePieceIconPath + std::to_string(id)
                                                 : std::string(RandomRolePieceIconPath);
        case RewardType::RolePieceRandomChest: return RandomRolePieceIconPath;
        case RewardType::RolePieceChoiceChest: return RolePieceChoiceChestIconPath;
        case RewardType::EquipPiece:
        case RewardType::EquipPieceRandomChest: return RandomEquipPieceIconPath;
        case RewardType::EquipPieceChoiceChest: return EquipPieceChoiceChestIconPath;
        case RewardType::ExpeditionCoin: return ExpeditionCoinPath;
        case RewardType::RoleExp: return RoleExpIconPath;
        case RewardType::RoleTicket: return RoleTicketIconPath;
        case RewardType::WeaponPiece: return WeaponPiecePath;
        case RewardType::ClothingPiece: return ClothingPiecePath;
        case RewardType::NecklacePiece: return NecklacePiecePath;
        case RewardType::BeltPiece: return BeltPiecePath;
        case RewardType::GlovesPiece: return GlovesPiecePath;
        case RewardType::ShoesPiece: return ShoesPiecePath;
        case RewardType::RandomBagReward: return RandomRewardIconPath;
        case RewardType::ResetRole: return ResetRoleIconPath;
        case RewardType::ChoiceEquipMergeMaterial: return ChoiceEquipMergeMaterialIconPath;
        case RewardType::HeadIcon: return RecordIconOr(records.PlayerHead, id, "");
        case RewardType::ActorSkin: {
            // The ActorSkin records are asked first and the Skin records second, with the same id.
            // An answer from the first wins even when its path is empty.
            if (auto icon = RecordIcon(records.ActorSkin, id)) {
                return *icon;
            }
            return RecordIconOr(records.Skin, id, "");
        }
        case RewardType::ADTicket: return MonthCardRechargeADTicket;
        case RewardType::ActorSkinChoiceChest: return ActorSkinChoiceChestIconPath;
        case RewardType::WeaponSkin: return RecordIconOr(records.WeaponSkin, id, WeaponSkinIconPath);
        case RewardType::WeaponPose: return WeaponPoseIconPath;
        case RewardType::UserProp: {
            // A positive itemId wins over id: id 5 with itemId 9 looks up 9, and id 5 with itemId
            // 0 looks up 5.
            auto icon = RecordIcon(records.UserProp, itemId > 0 ? itemId : id);
            // Unlike the types that go through RecordIconOr, an empty path counts as missing here
            // and gives the fallback.
            return icon && !icon->empty() ? *icon : std::string(YuanBaoIconPath);
        }
        case RewardType::WeaponSkinChoiceChest: return WeaponSkinChoiceChestIconPath;
        case RewardType::ChoiceChest: return ChoiceChestIconPath;
        case RewardType::Aura: return RecordIconOr(records.Aura, id, "");
    }
    // Each case above returns, so this is reached by a value that none of them lists.
    engine::Debug::LogError("no reward type icon path");
    return {};
}
