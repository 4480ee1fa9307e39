/*
 * Checks the preference keys, event names, translated texts, quality styles and icon paths that
 * Texts hands out. The lookups depend on global state: the translation table and language in
 * GameDataManager, StaticDatas::CNVersion and the callbacks in Texts::IconRecords. The fixture
 * therefore clears or restores that state around each case, and a case installs just the part it
 * needs before comparing the returned strings. Cases about missing data also count error logs,
 * because a missing record must stay silent while an out-of-range type must be reported.
 */
#include "game/data/Texts.h"

#include <map>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "game/data/GameDataManager.h"
#include "game/data/RewardInfo.h"
#include "game/data/StaticDatas.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// A clean translation table, language, home-market switch and icon records for each case.
class TextsTest : public ::testing::Test {
protected:
    // Resetting before the case as well as after it keeps the case independent of what other tests
    // in the same process left in these globals.
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        // Reset does not touch CNVersion, so it is put back here to the value it had before the
        // case.
        StaticDatas::CNVersion = savedCNVersion;
    }
    void Reset() {
        // With no table at all a translated property returns its Chinese key.
        GameDataManager::texts.reset();
        GameDataManager::CurrentLanguage = GameLanguage::CN;
        Texts::IconRecords = {};
    }

    // Turns a small map into an icon lookup. The map is moved into the closure, so it lives as
    // long as the callback stored in IconRecords. An id that is absent gives nullopt, which
    // differs from a record whose path is the empty string.
    static Texts::RewardIconRecords::IconOf From(std::map<int, std::string> icons) {
        return [icons = std::move(icons)](int id) -> std::optional<std::string> {
            auto found = icons.find(id);
            if (found == icons.end()) {
                return std::nullopt;
            }
            return found->second;
        };
    }

    // Read while the fixture object is constructed, which googletest does anew for each case and
    // before SetUp, so the body cannot have changed it yet.
    bool savedCNVersion = StaticDatas::CNVersion;
};

// A stored preference is found again only by its exact key text. The expected texts therefore keep
// the swapped letters in "Pyh" and the trailing space after "Dic"; tidying either one would cut
// players off from values saved under the old key.
TEST_F(TextsTest, PreferenceKeysKeepTheirStoredTexts) {
    struct Case {
        std::string_view constant;
        std::string_view stored;
    };
    const Case cases[] = {
        {Texts::PPKey_IsNewOpenModuleType, "INOMT"},
        {Texts::PPkey_OfflinePhyCount, "PPkey_OfflinePyhCount"},
        {Texts::PPKey_NewbieSevenDynamicInfoDic, "PPKey_NewbieSevenDynamicInfoDic "},
        {Texts::PPKey_TotalPlayingTime, "TPT"},
        {Texts::PPKey_PurchaseRequestList, "BuyReqList"},
        {Texts::PPKey_BlessingGuideOverFightTimes, "BGGOFT"},
        {Texts::PPkey_ActivityLevel, "PPkey_ActivityLevel"},
        {Texts::PPKey_currentItemUniqueId, "PPKey_currentItemUniqueId"},
        {Texts::IsEnableSound, "IsEnableSound"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.constant, c.stored);
    }
}

TEST_F(TextsTest, EventNamesAreTheirOwnNamesMisspellingsIncluded) {
    EXPECT_EQ(std::string_view(Texts::EventOpenMailUI), "EventOpenMailUI");
    EXPECT_EQ(std::string_view(Texts::EventOnChangeLanguage), "EventOnChangeLanguage");
    EXPECT_EQ(std::string_view(Texts::EvnetBuyGift), "EvnetBuyGift");
    EXPECT_EQ(std::string_view(Texts::EvnetBuyProp), "EvnetBuyProp");
}

TEST_F(TextsTest, TranslatedPropertyFollowsTheLanguage) {
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    EXPECT_EQ(Texts::String_Tips(), "提示");  // no table yet: the Chinese key

    // The first row has three texts and the others just one, so the checks below cover both a
    // language with its own text and one without.
    GameDataManager::texts = GameDataManager::TranslationTable{
        {"提示", {"Tips", "提示", "提示"}},
        {"{0}天{1:D2}小时{2:D2}分钟{3:D2}秒", {"{0}d {1:D2}h {2:D2}m {3:D2}s"}},
        {"第三天", {"Day 3"}},
    };
    EXPECT_EQ(Texts::String_Tips(), "Tips");
    EXPECT_EQ(Texts::String_DefenseRemainTimeDHMS(), "{0}d {1:D2}h {2:D2}m {3:D2}s");
    GameDataManager::CurrentLanguage = GameLanguage::CN;
    EXPECT_EQ(Texts::String_Tips(), "提示");
    // This row holds a single text, so asking for it in CN still yields that text and not the
    // Chinese key.
    EXPECT_EQ(Texts::String_DefenseRemainTimeDHMS(), "{0}d {1:D2}h {2:D2}m {3:D2}s");

    GameDataManager::CurrentLanguage = GameLanguage::EN;
    // The table does hold "Day 3" for this key and the language is EN, so the Chinese result shows
    // that the property never goes through the table.
    EXPECT_EQ(Texts::String_DayThree(), "第三天");  // day names stay as written
    EXPECT_EQ(Texts::String_DayFourteen(), "第十四天");
}

TEST_F(TextsTest, CurrencySymbolFollowsTheHomeMarketBuild) {
    // Both symbols have a translation here and the language is EN, yet neither translation may
    // appear: the symbol depends on CNVersion alone.
    GameDataManager::texts = GameDataManager::TranslationTable{{"￥", {"CNY"}}, {"USD", {"Dollar"}}};
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    StaticDatas::CNVersion = true;
    EXPECT_EQ(Texts::String_CurrencySymbol(), "￥");
    StaticDatas::CNVersion = false;
    EXPECT_EQ(Texts::String_CurrencySymbol(), "USD");
}

TEST_F(TextsTest, QualityStyleAndColourChooseTheHighestNotAbove) {
    // The key is the whole styled string, colour tag included, so the translation must carry the
    // tag as well.
    GameDataManager::texts = GameDataManager::TranslationTable{
        {"<color=#FF6CFF>杰出级+2</color>", {"<color=#FF6CFF>Outstanding+2</color>"}}};
    GameDataManager::CurrentLanguage = GameLanguage::EN;
    EXPECT_EQ(Texts::GetEquipmentQualityStyle(EquipQuality::Purple2), "<color=#FF6CFF>Outstanding+2</color>");
    // The value 20 lies beyond the known qualities and ends at the highest style. The table has no
    // row for that text, so it stays Chinese.
    EXPECT_EQ(Texts::GetEquipmentQualityStyle(static_cast<EquipQuality>(20)), "<color=#FF0000>传奇级+4</color>");
    // Nothing lies at or below -1, so the lookup ends at the plain white style instead of an empty
    // string.
    EXPECT_EQ(Texts::GetEquipmentQualityStyle(static_cast<EquipQuality>(-1)), "<color=#FFFFFF>普通</color>");
    EXPECT_EQ(Texts::GetEquipmentQualityColor(EquipQuality::Orange2), "<color=#FFE951>{0}</color>");
    // The colour variant leaves {0} in place for the caller to fill, and clamps a quality that is
    // too high in the same way as the style does.
    EXPECT_EQ(Texts::GetEquipmentQualityColor(static_cast<EquipQuality>(20)), "<color=#FF0000>{0}</color>");
}

TEST_F(TextsTest, RewardIconsFromRecordsOrTheirFallbacks) {
    Texts::IconRecords.Equip = From({{101, "Icons/Equip101"}});
    // This path is never expected below. For a RolePiece the record only decides between a path
    // built from the id, debris1003, and the random piece icon that 1004 gets. A Role without a
    // record, also 1004, gets an empty path.
    Texts::IconRecords.Actor = From({{1003, "Icons/Hero1003"}});
    Texts::IconRecords.ActorSkin = From({{7, "Icons/HeroSkin7"}});
    // Id 7 is in both skin lookups, 8 only in this one and 9 in neither. That makes the order
    // visible: ActorSkin is preferred, Skin is the fallback, and an empty path is the last result.
    Texts::IconRecords.Skin = From({{7, "Icons/Costume7"}, {8, "Icons/Costume8"}});
    // Id 9 has a record with an empty path and id 4 has no record; both must end at the same
    // fallback icon.
    Texts::IconRecords.UserProp = From({{5, "Icons/Prop5"}, {6, "Icons/Prop6"}, {9, ""}});
    // HeadIcon and Aura have no lookup set: a missing record.

    struct Case {
        RewardType type;
        int id;
        int itemId;
        std::string_view expected;
    };
    // RandomEquips picks its icon by id: 0 gives the plain picture and 7 the box.
    const Case cases[] = {
        {RewardType::Coin, 0, 0, Texts::MoneyCoinPath},
        {RewardType::RandomEquips, 0, 0, Texts::RandomEquipsPath},
        {RewardType::RandomEquips, 7, 0, Texts::RandomEquipsBoxPath},
        {RewardType::Equip, 101, 0, "Icons/Equip101"},
        {RewardType::RandomDropEquips, 102, 0, Texts::RandomEquipmentIconPath},
        {RewardType::RolePiece, 1003, 0, "UIAssets/UISprites/RolePieces/debris1003"},
        {RewardType::RolePiece, 1004, 0, Texts::RandomRolePieceIconPath},
        {RewardType::Role, 1004, 0, ""},
        {RewardType::ActorSkin, 7, 0, "Icons/HeroSkin7"},
        {RewardType::ActorSkin, 8, 0, "Icons/Costume8"},
        {RewardType::ActorSkin, 9, 0, ""},
        {RewardType::UserProp, 5, 0, "Icons/Prop5"},  // itemId 0: looked up by id
        {RewardType::UserProp, 5, 6, "Icons/Prop6"},
        {RewardType::UserProp, 9, 0, Texts::YuanBaoIconPath},  // record with an empty path
        {RewardType::UserProp, 4, 0, Texts::YuanBaoIconPath},
        {RewardType::WeaponSkin, 3, 0, Texts::WeaponSkinIconPath},
        {RewardType::HeadIcon, 1, 0, ""},
        {RewardType::Aura, 1, 0, ""},
    };
    // The capture has to exist before the calls it counts.
    LogCapture capture;
    for (const auto& c : cases) {
        EXPECT_EQ(Texts::GetRewardIconPath(c.type, c.id, c.itemId), c.expected)
            << "type " << static_cast<int>(c.type) << " id " << c.id << " itemId " << c.itemId;
    }
    // Empty results and unset lookups are ordinary outcomes here, so the whole loop must log no
    // error.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    RewardInfo piece;
    piece.Type = RewardType::RolePiece;
    // Id 1 has no Actor record and would lead to the random piece icon, so getting debris1003
    // proves that ItemId was used.
    piece.Id = 1;
    piece.ItemId = 1003;  // a reward's icon is chosen by its item id
    EXPECT_EQ(Texts::GetRewardIconPath(piece), "UIAssets/UISprites/RolePieces/debris1003");
}

TEST_F(TextsTest, OutOfRangeTypesLogAndGiveNoPath) {
    LogCapture capture;
    EXPECT_EQ(Texts::GetRewardIconPath(static_cast<RewardType>(54), 0, 0), "");
    EXPECT_EQ(Texts::GetRewardIconPath(static_cast<RewardType>(-1), 0, 0), "");
    // One error for each of the two calls, so a value below the range is caught as well as one
    // above it.
    EXPECT_EQ(capture.Count(LogLevel::Error, "no reward type icon path"), 2);

    EXPECT_EQ(Texts::GetEquipmentTypeSlotIconPath(EquipPartType::Gloves),
              "UIAssets/UISprites/EquipmentSlotIcons/Equipment_GloveSlot");
    EXPECT_EQ(Texts::GetEquipmentTypeSlotIconPath(static_cast<EquipPartType>(6)), "");
    EXPECT_EQ(Texts::GetEquipmentTypeSlotEmptyIconPath(static_cast<EquipPartType>(6)), "");
    // The filled and the empty slot lookups share one message, and each contributes one of the two
    // errors; the Gloves call adds none.
    EXPECT_EQ(capture.Count(LogLevel::Error, "no equip part type icon path"), 2);
}

}  // namespace
