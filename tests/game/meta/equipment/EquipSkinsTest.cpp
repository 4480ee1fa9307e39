// Weapon skins and auras over the equipment block: the skin in use, the main weapon's model and pose,
// the skin request, aura expiry and the seen-aura count; and the payloads of the equipment actions.
#include <nlohmann/json.hpp>

#include "game/data/Texts.h"
#include "game/player/AuraData.h"
#include "game/player/UserPrefsX.h"
#include "tests/game/meta/equipment/EquipFixture.h"

namespace {

// Skin 5 has a pose but no evolved model or pose, skin 6 has both normal and evolved ones, and
// skin 7 has a model but no pose. The cases below rely on these gaps, so changing an id or a zero
// here changes what they prove.
class EquipSkins : public EquipTest {
protected:
    void SetUp() override {
        EquipTest::SetUp();
        Kind(1001, EquipPartType::Weapon, 903);
        Kind(1002, EquipPartType::Weapon, 899);
        Skin(5, 1001, 70, 0, 800, 0);
        Skin(6, 1002, 71, 72, 801, 802);
        Skin(7, 1002, 0, 0, 803, 0);
    }
    // Puts one shared object into the list, the index by id and the index by weapon, so the three
    // agree as they would after a load. A zero pose or evolved model means the skin has none. The
    // product index is left alone; the purchase test fills it itself.
    static void Skin(int id, int equipId, int pose, int evoPose, int agent, int evoAgent) {
        auto skin = std::make_shared<WeaponSkinInfo>();
        skin->Id = id;
        skin->EquipId = equipId;
        skin->PoseId = pose;
        skin->EvoPoseId = evoPose;
        skin->BulletAgentId = agent;
        skin->EvoBulletAgentId = evoAgent;
        EquipSystem::WeaponSkinInfos.push_back(skin);
        EquipSystem::WeaponSkinInfoDic[id] = skin;
        EquipSystem::WeaponSkinInfosDicByEquipId[equipId].push_back(skin);
    }
    // Replaces the whole worn map but creates the block only if it is absent, so other fields
    // already set in it survive.
    static void Wear(std::map<int, int> skins) {
        if (!UserData::userEquipData) UserData::userEquipData.emplace();
        UserData::userEquipData->WeaponUsingSkinDic = std::move(skins);
    }
};

TEST_F(EquipSkins, AWeaponWithoutASkinAnswersMinusOne) {
    EXPECT_EQ(EquipSystem::GetWeaponSkinId(1001), -1);
    // The block now has a worn map, but without an entry for 1001: the answer must stay -1 and not
    // fall to another weapon's skin.
    Wear({{1002, 6}});
    EXPECT_EQ(EquipSystem::GetWeaponSkinId(1001), -1);
    EXPECT_EQ(EquipSystem::GetWeaponSkinId(1002), 6);
    // Wearing a skin does not make it owned: the check follows OwnedWeaponSkinIds, which is still
    // without 6 here.
    EXPECT_FALSE(EquipSystem::CheckWeaponSkinOwned(6));
    UserData::userEquipData->OwnedWeaponSkinIds = std::vector<int>{6};
    EXPECT_TRUE(EquipSystem::CheckWeaponSkinOwned(6));
    EXPECT_TRUE(EquipSystem::GetSkinInfosByWeaponId(4242).empty());
}

TEST_F(EquipSkins, TheMainWeaponTakesItsSkinsModelAndPoseOrTheDefaultPose) {
    struct Case {
        const char* name;
        std::map<int, int> worn;
        int mainEquipId;
        bool evolved;
        int agent, pose;
    };
    // With no usable skin the model is -1 and the pose depends on the battle weapon: 903 has the
    // default 1000400, 899 has none and gives -1. An evolved weapon prefers the skin's evolved
    // values, so skin 6 gives 802 and 72, while skin 5 has zeros there and falls back to 800 and
    // 70. Skin 99 is worn but unknown to the table, which counts as no skin.
    const Case cases[] = {
        {"903 without a skin", {}, 1001, false, -1, 1000400},
        {"899 without a skin", {}, 1002, false, -1, -1},
        {"a skin's own pose", {{1001, 5}}, 1001, false, 800, 70},
        {"evolved, no evolved model: the normal one", {{1001, 5}}, 1001, true, 800, 70},
        {"evolved with its own model and pose", {{1002, 6}}, 1002, true, 802, 72},
        {"a skin without a pose: the default", {{1002, 7}}, 1002, false, 803, -1},
        {"a worn skin the table lacks", {{1001, 99}}, 1001, false, -1, 1000400},
    };
    for (const Case& c : cases) {
        Wear(c.worn);
        const auto look = EquipSystem::GetMainWeaponLook(c.mainEquipId, c.evolved);
        EXPECT_EQ(look.BulletAgentId, c.agent) << c.name;
        EXPECT_EQ(look.PoseId, c.pose) << c.name;
    }
}

TEST_F(EquipSkins, SelectingASkinSendsItsPayloadAndFinishesAlsoOnAFailure) {
    for (bool ok : {true, false}) {
        // The call list is emptied each round so that the count of one below covers this round's
        // request alone.
        server->ClearCalls();
        server->Register("equip_handler", [ok](const std::string&) {
            return nlohmann::json{{"IsSuccess", ok}, {"Payload", ""}}.dump();
        });
        std::vector<bool> loading;
        auto shown = [&](bool on) { loading.push_back(on); };
        // The handler writes into this round's local vector, so it has to be removed before the
        // round ends; otherwise a later event would reach a dead reference.
        EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, shown));
        bool finished = false;
        EquipSystem::UpdateSelectedWeaponSkin(1001, 5, true, [&] { finished = true; });
        Answer();
        EXPECT_TRUE(finished) << ok;
        // Exactly one show followed by one hide, for the failed reply too: a missing hide would
        // leave the loading state on.
        EXPECT_EQ(loading, (std::vector<bool>{true, false})) << ok;
        ASSERT_EQ(server->CallsOf("equip_handler").size(), 1u);
        const auto sent = nlohmann::json::parse(server->CallsOf("equip_handler")[0].Payload.value());
        EXPECT_EQ(sent["handlerName"], "SelectWeaponSkin");
        // The inner payload is itself JSON carried as a string and is compared as text, so the
        // order of its fields matters as well as their values.
        EXPECT_EQ(sent["payload"], R"({"weaponId":1001,"skinId":5,"isEquip":true})");
        EventDispatcher::RemoveAllEventListeners(this);
    }
}

TEST_F(EquipSkins, OnlyASkinsProductCompletesAPurchase) {
    // The fixture's helper does not index by product, so the link from product id to skin 5 is
    // made by hand.
    EquipSystem::WeaponSkinInfoDicByPid["qx_skin_5"] = EquipSystem::WeaponSkinInfoDic[5];
    int bought = 0;
    auto count = [&] { ++bought; };
    EventDispatcher::AddEventListener(Texts::EventOnPurchaseBuyWeaponSkin, EventHandler<>(this, count));
    std::vector<RewardInfo> rewards;
    EquipSystem::MoneyBuyWeaponSkin("", rewards);
    // A product id that is not in the index must not raise the purchase event.
    EquipSystem::MoneyBuyWeaponSkin("qx_other", rewards);
    EXPECT_EQ(bought, 0);
    EquipSystem::MoneyBuyWeaponSkin("qx_skin_5", rewards);
    EXPECT_EQ(bought, 1);
    EventDispatcher::RemoveAllEventListeners(this);
}

TEST_F(EquipSkins, AnAuraExpiresAfterItsMinutesAndTheWornOneIsFoundByHero) {
    auto aura = std::make_shared<BlessingBuffData>();
    aura->Id = 3;
    aura->ExpireMinutes = 10;
    auto forever = std::make_shared<BlessingBuffData>();
    // ExpireMinutes stays at its default here, which the check below treats as an aura without an
    // end.
    forever->Id = 4;
    EquipSystem::AuraInfoDic = {{3, aura}, {4, forever}};
    // The time of receipt is in milliseconds while the current time is passed in seconds.
    // 1,000,000,000 ms is second 1,000,000, and 10 minutes add 600, so the aura still holds at
    // 1,000,600 exactly and has expired one second later.
    const AuraData got{3, 1'000'000'000};
    EXPECT_FALSE(EquipSystem::IsAuraExpired(got, 1'000'600));
    EXPECT_TRUE(EquipSystem::IsAuraExpired(got, 1'000'601));
    EXPECT_FALSE(EquipSystem::IsAuraExpired(AuraData{4, 0}, 9'000'000'000));
    EXPECT_EQ(EquipSystem::GetEquipAuraInfo(101), nullptr);
    UserData::userEquipData.emplace();
    // Hero 102 wears aura 9, which the table lacks, and hero 103 has no entry; both must give
    // null.
    UserData::userEquipData->ActorUsingAuraDic = std::map<int, int>{{101, 3}, {102, 9}};
    // The result points at the table's own object, hence the comparison by address.
    EXPECT_EQ(EquipSystem::GetEquipAuraInfo(101), aura.get());
    EXPECT_EQ(EquipSystem::GetEquipAuraInfo(102), nullptr);
    EXPECT_EQ(EquipSystem::GetEquipAuraInfo(103), nullptr);
}

TEST_F(EquipSkins, SyncingTheHaloCountCatchesUpWithTheOwnedAurasAndStoresIt) {
    EquipSystem::OwnedHaloCount = 1;
    UserData::userEquipData.emplace();
    UserData::userEquipData->ActorOwnedAuraDataDic = std::map<int, AuraData>{{1, {1, 0}}, {2, {2, 0}}, {3, {3, 0}}};
    int redDots = 0;
    auto count = [&] { ++redDots; };
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, count));
    // The count starts at 1 with three auras owned. It must jump straight to 3, reach the stored
    // preferences, and raise the red dot event once, not once per new aura.
    EquipSystem::SyncHaloCount();
    EXPECT_EQ(EquipSystem::OwnedHaloCount, 3);
    EXPECT_EQ(UserPrefsX::GetInt(Texts::PPKey_OwnedHaloCount), 3);
    EXPECT_EQ(redDots, 1);
    EventDispatcher::RemoveAllEventListeners(this);
}

TEST_F(EquipSkins, EquipmentActionsSendTheirPayloadsAndRunTheLocalStepOnlyOnSuccess) {
    EXPECT_EQ(UserData::EquipOneEquipPayload(-1, 12), R"({"OldEquipId":-1,"NewEquipId":12})");
    Own({Piece(12, 1001)});
    EquipSystem::LoadUserData();
    // The failing round comes first because a success moves piece 12 into its slot, after which
    // the check for an empty slot 0 could no longer hold.
    for (bool ok : {false, true}) {
        server->ClearCalls();
        server->Register("equip_handler", [ok](const std::string&) {
            return nlohmann::json{{"IsSuccess", ok}, {"Payload", ""}}.dump();
        });
        UserData::DoEquipOneEquip(EquipSystem::UnequipedEquipDic.count(12) ? EquipSystem::UnequipedEquipDic.at(12)
                                                                           : Piece(12, 1001),
                                  -1, nullptr);
        Answer();
        const auto sent = nlohmann::json::parse(server->CallsOf("equip_handler").at(0).Payload.value());
        EXPECT_EQ(sent["handlerName"], "EquipOneEquip");
        EXPECT_EQ(sent["payload"], R"({"OldEquipId":-1,"NewEquipId":12})");
        // Slot 0 is the weapon slot. It fills only when the reply reports success; the request
        // itself is the same in both rounds.
        EXPECT_EQ(EquipSystem::EquipedEquipDic.contains(0), ok) << ok;
    }
}

}  // namespace
