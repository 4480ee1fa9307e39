// The two views over the equipment block: filled from the server's slots, following each reply, and
// changed by the local equip and unequip steps; the all-slots level mission.
#include <algorithm>
#include <set>

#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "tests/game/meta/equipment/EquipFixture.h"

namespace {

// Six kinds, one per part; the weapon fires battle weapon 905.
class EquipSlots : public EquipTest {
protected:
    // The tests put these parts into slots 0 to 5 in this order: weapon, clothing, necklace, belt,
    // gloves, shoes. The two weapon kinds fire different battle weapons, so a swap between them
    // shows in SelectedSoulId.
    void SetUp() override {
        EquipTest::SetUp();
        Kind(1001, EquipPartType::Weapon, 905);
        Kind(1002, EquipPartType::Weapon, 906);
        Kind(2001, EquipPartType::Clothing);
        Kind(3001, EquipPartType::Necklace);
        Kind(4001, EquipPartType::Belt);
        Kind(5001, EquipPartType::Gloves);
        Kind(6001, EquipPartType::Shoes);
    }
    static std::set<int> Slots() {
        std::set<int> slots;
        for (const auto& [slot, piece] : EquipSystem::EquipedEquipDic) slots.insert(slot);
        return slots;
    }
    static std::set<int> Free() {
        std::set<int> ids;
        for (const auto& [id, piece] : EquipSystem::UnequipedEquipDic) ids.insert(id);
        return ids;
    }
    // Answers 0 for an empty slot, which cannot be mistaken for a piece because the ids in these
    // tests start at 1.
    static int SlottedId(int slot) {
        auto found = EquipSystem::EquipedEquipDic.find(slot);
        return found == EquipSystem::EquipedEquipDic.end() ? 0 : found->second.Id;
    }
    // Every owned piece is in exactly one of the two views, flagged accordingly.
    static void ExpectPartition() {
        // Needs an existing equipment block, since AllEquipDic is null without one. The walk
        // starts from the owned pieces, so a view entry for a piece no longer owned goes unnoticed
        // here; the tests compare Slots and Free as well to catch that.
        for (const auto& [id, piece] : *EquipSystem::AllEquipDic()) {
            const int slotted = static_cast<int>(std::count_if(EquipSystem::EquipedEquipDic.begin(), EquipSystem::EquipedEquipDic.end(),
                                                               [id = id](const auto& e) { return e.second.Id == id; }));
            const bool free = EquipSystem::UnequipedEquipDic.contains(id);
            // A lost piece adds up to 0, and one that is both slotted and free, or sits in two
            // slots, to 2.
            EXPECT_EQ(slotted + (free ? 1 : 0), 1) << id;
            EXPECT_EQ(piece.IsEquiped, slotted == 1) << id;
        }
    }
};

TEST_F(EquipSlots, ALoadTakesExactlyTheServersSlotsAndEveryOtherPieceIsFree) {
    // Slot 5 names piece 99, which is not owned, so it must not appear among the filled slots.
    Own({Piece(11, 1001), Piece(12, 3001), Piece(13, 4001), Piece(14, 2001)}, {{0, 11}, {3, 13}, {5, 99}});
    EquipSystem::LoadUserData();
    EXPECT_EQ(Slots(), (std::set<int>{0, 3}));
    EXPECT_EQ(SlottedId(0), 11);
    EXPECT_EQ(SlottedId(3), 13);
    EXPECT_EQ(Free(), (std::set<int>{12, 14}));
    ExpectPartition();
}

TEST_F(EquipSlots, EachReplyIsFollowedAndAStayingPieceTakesItsNewLevelAndQuality) {
    // The last two arguments of Piece are quality and level: 12 starts at quality 0 and level 1,
    // and the next reply brings it to 4 and 7. A view that kept its old copy for a piece staying
    // in its slot would fail on these values.
    Own({Piece(11, 1001), Piece(12, 3001, 0, 1), Piece(13, 4001)}, {{0, 11}, {2, 12}});
    EquipSystem::LoadUserData();
    // The next reply: 11 is gone, 12 grew, 13 sits in a slot the client did not hold.
    Own({Piece(12, 3001, 4, 7), Piece(13, 4001)}, {{0, 11}, {2, 12}, {3, 13}});
    EquipSystem::OnEquipDataChanged();
    // The server's slot 0 still names 11, but the piece is no longer owned, so the slot has to be
    // emptied.
    EXPECT_EQ(Slots(), (std::set<int>{2, 3}));
    EXPECT_EQ(EquipSystem::EquipedEquipDic.find(2)->second.Level, 7);
    EXPECT_EQ(EquipSystem::EquipedEquipDic.find(2)->second.Quality, 4);
    // What a battle start sends is what the server has in the slots.
    std::set<int> sent;
    // Gathered into a set because the order of the list is not part of what is checked.
    for (const auto& piece : EquipSystem::GetEquipDynamicDataList()) sent.insert(piece.Id);
    EXPECT_EQ(sent, (std::set<int>{12, 13}));
    EXPECT_TRUE(Free().empty());
    ExpectPartition();
}

TEST_F(EquipSlots, ABlockWithoutPiecesEmptiesBothViewsAndRaisesNoUnlock) {
    int unlocks = 0;
    auto count = [&] { ++unlocks; };
    EventDispatcher::AddEventListener(Texts::EventUpdateMainModuleUnlocked, EventHandler<>(this, count));
    Own({Piece(11, 1001)}, {{0, 11}});
    EquipSystem::OnEquipDataChanged();
    // The first piece raises the unlock event. The count must still be 1 after the empty reply
    // below.
    EXPECT_EQ(unlocks, 1);
    // The slot map keeps naming 11 although nothing is owned, so both views must follow the pieces
    // and not the slot map alone.
    Own({}, {{0, 11}});
    EquipSystem::OnEquipDataChanged();
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(EquipSystem::EquipedEquipDic.empty());
    EXPECT_TRUE(EquipSystem::UnequipedEquipDic.empty());
    // Dropping the whole block is a different case from an empty one: the update has to cope with
    // it, and the lookups answer null.
    UserData::userEquipData.reset();
    EquipSystem::UpdateEquipedEquip();
    EXPECT_EQ(EquipSystem::AllEquipDic(), nullptr);
    EXPECT_EQ(EquipSystem::GetMaxQualityEquipData(1001), nullptr);
    EventDispatcher::RemoveAllEventListeners(this);
}

TEST_F(EquipSlots, EquippingMovesTheFreePieceInAndTheDisplacedOneOut) {
    Own({Piece(11, 1001), Piece(12, 1002), Piece(13, 2001)}, {{0, 11}});
    EquipSystem::LoadUserData();
    // Cleared first, so that the 906 expected below can come only from equipping piece 12, whose
    // kind fires that weapon.
    UserData::SelectedSoulId = 0;
    // The arguments are the new piece, the slot and the piece displaced from it; -1 as the last
    // one means that nothing is displaced.
    EquipSystem::EquipOneEquip(12, 0, 11);
    EXPECT_EQ(SlottedId(0), 12);
    // The copy in the slot must record its slot number too, not just be stored under it.
    EXPECT_EQ(EquipSystem::EquipedEquipDic.find(0)->second.EquipedSlot, 0);
    EXPECT_EQ(UserData::SelectedSoulId, 906);
    EXPECT_EQ(Free(), (std::set<int>{11, 13}));
    EXPECT_FALSE(EquipSystem::UnequipedEquipDic.at(11).IsEquiped);
    // Into an empty slot.
    EquipSystem::EquipOneEquip(13, 1, -1);
    EXPECT_EQ(Slots(), (std::set<int>{0, 1}));
    EXPECT_EQ(Free(), (std::set<int>{11}));
}

TEST_F(EquipSlots, AnIdThatIsNotFreeLeavesTheSlotAndItsPieceAsTheyWere) {
    Own({Piece(11, 1001), Piece(12, 1002)}, {{0, 11}});
    EquipSystem::LoadUserData();
    // 11 is owned but already slotted, and 77 is not owned at all. Both name 11 as the displaced
    // piece, so a step that released the old piece before finding the new one would show up here.
    for (int notFree : {11, 77}) {
        EquipSystem::EquipOneEquip(notFree, 0, 11);
        EXPECT_EQ(SlottedId(0), 11) << notFree;
        // Not also handed to the free view while it still sits in its slot.
        EXPECT_EQ(Free(), (std::set<int>{12})) << notFree;
    }
}

TEST_F(EquipSlots, UnequippingTheWeaponSelectsTheDefaultOneAndAnotherPartLeavesIt) {
    Own({Piece(11, 1001), Piece(13, 2001)}, {{0, 11}, {1, 13}});
    EquipSystem::LoadUserData();
    UserData::SelectedSoulId = 905;
    // Slot 1 holds clothing, so the selected battle weapon must stay 905; only emptying slot 0
    // brings back the default.
    EquipSystem::UnequipOneEquip(1);
    EXPECT_EQ(UserData::SelectedSoulId, 905);
    EquipSystem::UnequipOneEquip(0);
    EXPECT_EQ(UserData::SelectedSoulId, StaticDatas::DefaultSoulId);
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(Free(), (std::set<int>{11, 13}));
    // An empty slot: only the refresh steps.
    EquipSystem::UnequipOneEquip(4);
    EXPECT_EQ(Free(), (std::set<int>{11, 13}));
}

TEST_F(EquipSlots, AReplyThatTookTheWeaponOutSelectsTheDefaultOne) {
    Own({Piece(11, 1001)}, {{0, 11}});
    EquipSystem::LoadUserData();
    UserData::SelectedSoulId = 905;
    // The piece is still owned but no slot names it. The weapon was taken out by a reply, not by
    // the local unequip step, and the selection must still return to the default.
    Own({Piece(11, 1001)}, {});
    EquipSystem::OnEquipDataChanged();
    EXPECT_EQ(UserData::SelectedSoulId, StaticDatas::DefaultSoulId);
    EXPECT_EQ(Free(), (std::set<int>{11}));
}

TEST_F(EquipSlots, TheLevelMissionEndsAtTheLowestSlottedLevelCappedAt59) {
    struct Case {
        std::vector<int> levels;  // slots 0 .. n-1
        int lastReported;         // -1: none
    };
    // Five filled slots report nothing, since the sixth is empty. With all six filled the lowest
    // level decides: 3 in the second case, while six pieces at 80 stop at the cap of 59.
    const Case cases[] = {
        {{9, 9, 9, 9, 9}, -1},
        {{3, 5, 5, 7, 9, 12}, 3},
        {{80, 80, 80, 80, 80, 80}, 59},
        {{1, 1, 1, 1, 1, 1}, 1},
    };
    // Listed in slot order, so that index i serves as the slot, the kind's position and, plus one,
    // the piece id.
    const int kinds[] = {1001, 2001, 3001, 4001, 5001, 6001};
    for (const Case& c : cases) {
        std::vector<EquipDynamicData> pieces;
        std::map<int, int> slots;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            pieces.push_back(Piece(static_cast<int>(i) + 1, kinds[i], 0, c.levels[i]));
            slots[static_cast<int>(i)] = static_cast<int>(i) + 1;
        }
        Own(pieces, slots);
        EquipSystem::LoadUserData();
        EXPECT_EQ(EquipSystem::ReportEquipLevelMissions(), c.lastReported) << c.levels.size() << "/" << c.levels[0];
        // Levels past the lowest are never reported (60 and up are not asked).
        if (c.lastReported >= 0 && c.lastReported < 59) {
            EXPECT_FALSE(EquipSystem::CheckMissionEquipLevel(c.lastReported + 1));
        }
    }
}

TEST_F(EquipSlots, TheBestPieceOfAKindIsTheFirstOfTheTopQuality) {
    // 12 and 13 tie at quality 5 and the first one wins. 14 has the higher quality 9 but is
    // another kind, so it must not be picked for 1001.
    Own({Piece(11, 1001, 2), Piece(12, 1001, 5), Piece(13, 1001, 5), Piece(14, 2001, 9)});
    ASSERT_NE(EquipSystem::GetMaxQualityEquipData(1001), nullptr);
    EXPECT_EQ(EquipSystem::GetMaxQualityEquipData(1001)->Id, 12);
    EXPECT_EQ(EquipSystem::GetMaxQualityEquipData(3001), nullptr);
}

TEST_F(EquipSlots, TheTrialWeaponEndsWithTheBattleAndPiecesAddUp) {
    EquipSystem::CurrentTrialWeaponId = 1001;
    EquipSystem::CurrentTrialQuality = 6;
    EquipSystem::CurrentTrialSkillId = 100;
    EquipSystem::OnBattleEnd();
    EXPECT_EQ(EquipSystem::CurrentTrialWeaponId + EquipSystem::CurrentTrialQuality + EquipSystem::CurrentTrialSkillId, 0);
    // Gives an equipment block without pieces for the counts to go into.
    Own({});
    // The first call creates the entry for 7 with 2, and the second adds 3 to it instead of
    // replacing it, giving 5.
    EquipSystem::AddEquipPiece(7, 2);
    EquipSystem::AddEquipPiece(7, 3);
    EXPECT_EQ(EquipSystem::OwnedEquipPieceDic()->at(7), 5);
}

}  // namespace
