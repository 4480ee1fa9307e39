// The offers of the skill choice, the chests and the defense skills, and granting one.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "RewardsFixture.h"
#include "game/meta/equipment/EquipSystem.h"

namespace flowtest {
namespace {

using Offers = std::vector<SurvivalRewardInfo>;

// Each case sets what the hero owns, what is unlocked or excluded and how many weapon slots there
// are, then draws under twelve seeds. The checks must hold for every seed, so they state rules of
// the draw and not lucky results. Where chance decides the order they look only at which ids came.
TEST_F(RewardsTest, SkillChoiceDraws) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> owned;  // id, level
        std::vector<int> unlocked;
        std::vector<int> excluded;
        // Goes into StaticDatas::MaxSlotWeaponCount. With 2 slots and weapons 202 and 203 owned
        // there is no room for 201 or 204, while the passive 401 can still come because it needs
        // no weapon slot.
        int weaponSlots;
        // Checked on every seed.
        std::function<void(const Offers&, int weaponCount)> check;
    };
    const Case cases[] = {
        {"a maxed weapon whose evolution needs an owned passive comes first", {{201, 3}, {401, 1}}, {202, 203, 402}, {}, 6,
         [](const Offers& offers, int count) {
             ASSERT_EQ(offers.size(), 3u);
             EXPECT_EQ(offers[0].Type, SurvivalRewardType::EvolveWeapon);
             EXPECT_EQ(offers[0].Id, 201);
             // The parts that go into the evolution besides the base weapon, here the passive the
             // hero already owns.
             EXPECT_EQ(offers[0].EvoMergeEquipIds, std::vector<int>{401});
             EXPECT_EQ(offers[0].RewardDesc, "d201");
             for (std::size_t i = 1; i < offers.size(); ++i) EXPECT_EQ(offers[i].Type, SurvivalRewardType::Weapon);
             EXPECT_EQ(count, 3);
         }},
        {"no free weapon slot offers only owned weapons that can still rise", {{202, 1}, {203, 3}}, {201, 204, 401}, {}, 2,
         [](const Offers& offers, int count) {
             const std::vector<int> ids = Ids(offers);
             EXPECT_EQ(offers.size(), 2u);
             // Weapon 203 is at its top level and the unlocked weapons find no slot, so these two
             // are the only candidates and both must come, in either order.
             EXPECT_TRUE(Has(ids, 202) && Has(ids, 401));
             EXPECT_EQ(count, 2);
         }},
        {"nothing left falls back to the two props", {{203, 3}}, {}, {}, 1,
         [](const Offers& offers, int count) {
             ASSERT_EQ(offers.size(), 2u);
             EXPECT_EQ(offers[0].Type, SurvivalRewardType::Prop);
             EXPECT_EQ(Ids(offers), (std::vector<int>{1010, 808}));
             EXPECT_EQ(offers[0].RewardDesc, "获得金币。");
             // The fallback props are not counted: there are two offers, yet the count is 0. A
             // caller can tell from it that nothing was really drawn.
             EXPECT_EQ(count, 0);
         }},
        {"an excluded id is never offered, owned or not", {{202, 1}}, {201, 203, 401, 402}, {202, 401}, 6,
         [](const Offers& offers, int) {
             const std::vector<int> ids = Ids(offers);
             EXPECT_EQ(offers.size(), 3u);
             EXPECT_FALSE(Has(ids, 202) || Has(ids, 401));
         }},
        {"a super weapon not owned is never taken as new; the draw goes on to others", {}, {301, 202}, {}, 6,
         [](const Offers& offers, int) { EXPECT_EQ(Ids(offers), std::vector<int>{202}); }},
        {"two owned rising super weapons are both offered on every draw", {{311, 1}, {312, 1}}, {}, {}, 2,
         [](const Offers& offers, int count) {
             const std::vector<int> ids = Ids(offers);
             EXPECT_EQ(offers.size(), 2u);
             // There are two candidates and more than one place, so leaving either out on any seed
             // would mean that a candidate was lost or drawn twice.
             EXPECT_TRUE(Has(ids, 311) && Has(ids, 312));
             EXPECT_EQ(count, 2);
         }},
        {"an evolution already owned keeps its base from being offered new", {{301, 1}}, {201, 202}, {}, 6,
         [](const Offers& offers, int) { EXPECT_EQ(Ids(offers), std::vector<int>{202}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearHero();
        StaticDatas::MaxSlotWeaponCount = c.weaponSlots;
        for (const auto& [id, level] : c.owned) Own(id, level);
        for (int seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(seed);
            engine::Random::InitState(seed);
            // Both lists are written again before every draw, so each seed starts from the same
            // input whatever the previous draw did to them.
            world->UnlockedEquipIds = c.unlocked;
            world->BigMapInfo->ExcludeSkillIds = c.excluded;
            // A value the draw would not return, so a count that was left unwritten shows up in
            // the check.
            int count = -1;
            const Offers offers = world->GetBattleRewards(count);
            c.check(offers, count);
        }
    }
}

// The skill choice writes each draw over the offers of the one before: nothing of an earlier offer (its
// evolution parts, a longer text, a place beyond the new count) may show through.
TEST_F(RewardsTest, ADrawWrittenOverTheLastOffersEqualsAFreshOne) {
    struct Situation {
        const char* name;
        std::vector<std::pair<int, int>> owned;  // id, level
        std::vector<int> unlocked;
    };
    // The order matters, since each draw is written over the one before it. An evolution gives way
    // to plain weapons, then the list shrinks to the two props, then it grows again with an
    // evolution in front.
    const Situation situations[] = {
        {"an evolution first", {{201, 3}, {401, 1}}, {202, 203, 402}},
        {"plain weapons where the evolution stood", {{202, 1}}, {203, 401}},
        {"the two fallback props, fewer than before", {{203, 3}}, {}},
        {"an evolution again, more than before", {{201, 3}, {401, 1}}, {202, 203, 402}},
    };
    // Gathers the fields to compare into one tuple. For GiftBagRewards only its presence is
    // compared, not its contents.
    const auto fields = [](const SurvivalRewardInfo& r) {
        return std::make_tuple(r.Type, r.Id, r.Count, r.ItemId, r.RewardDesc, r.GiftBagRewards.has_value(),
                               r.EvoMergeEquipIds, r.Rate);
    };
    StaticDatas::MaxSlotWeaponCount = 6;
    // Declared outside the loop on purpose: the offers of one situation have to be still there
    // when the next is drawn over them.
    Offers kept;
    int seed = 1;
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        ClearHero();
        for (const auto& [id, level] : s.owned) Own(id, level);
        world->UnlockedEquipIds = s.unlocked;
        engine::Random::InitState(++seed);
        int keptCount = -1;
        world->GetBattleRewards(keptCount, kept);
        // The same seed again, so both draws see the same run of random numbers and any difference
        // can come only from what was left in the kept list.
        engine::Random::InitState(seed);
        int freshCount = -1;
        const Offers fresh = world->GetBattleRewards(freshCount);
        EXPECT_EQ(keptCount, freshCount);
        // A place left over from a longer earlier draw is caught here, and the loop below can then
        // index both lists alike.
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fields(kept[i]), fields(fresh[i])) << "offer " << i;
    }
}

// The rising skill weighs 2 and the new weapon 1, so it should win two draws in three: 200 of 300.
// The margin of 30 is more than three standard deviations, about 8 each, so chance is allowed for
// while equal weights, which would give about 150, still fail.
TEST_F(RewardsTest, OneDrawTakesARisingSkillTwiceAsOftenAsANewWeapon) {
    struct Case {
        const char* name;
        int rising;  // owned at level 1, weighs 2 against the new weapon's 1
    } cases[] = {{"a rising passive", 401}, {"a rising super weapon", 311}};
    // With one offer per draw the two candidates compete for a single place. With more places both
    // would come every time and the weights would not show.
    StaticDatas::BattleRewardCount = 1;
    StaticDatas::MaxSlotWeaponCount = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearHero();
        Own(c.rising);
        int rose = 0;
        for (int seed = 1; seed <= 300; ++seed) {
            engine::Random::InitState(seed);
            world->UnlockedEquipIds = {202};
            int count = 0;
            const Offers offers = world->GetBattleRewards(count);
            ASSERT_EQ(offers.size(), 1u);
            rose += offers[0].Id == c.rising;
        }
        EXPECT_NEAR(rose, 200, 30);
    }
}

// Both maps get the same hero, exclusions and unlocked ids, so the category is the only thing that
// can change the first offer.
TEST_F(RewardsTest, TheTrialWeaponTakesTheFirstPlaceOnlyOnWeaponTrialMaps) {
    EquipSystem::CurrentTrialSkillId = 202;
    for (MapCategory category : {MapCategory::WeaponTrial, MapCategory::BossParty}) {
        SCOPED_TRACE(static_cast<int>(category));
        menu->CurrentMapCategory = category;
        ClearHero();
        Own(202);
        // Excluded from the draw, so only the trial rule can bring it.
        world->BigMapInfo->ExcludeSkillIds = {202};
        // These two keep the draw from coming up empty, so there is a first offer to look at on
        // the other kind of map as well.
        world->UnlockedEquipIds = {203, 401};
        int count = 0;
        const Offers offers = world->GetBattleRewards(count);
        ASSERT_FALSE(offers.empty());
        // One check serves both rounds: 202 must be first on the weapon trial map and must not be
        // first on the other.
        EXPECT_EQ(offers[0].Id == 202, category == MapCategory::WeaponTrial);
    }
}

TEST_F(RewardsTest, ChestOffers) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> owned;
        // Places in the chest. Evolutions may go beyond it: with one place and two possible
        // evolutions both are given. Places that nothing else fills become coins.
        int offers;  // Params[0]
        std::vector<std::pair<SurvivalRewardType, int>> expected;  // sorted by type, then id
    };
    // Offers of one chest build on each other before any is granted. Weapon 204 at level 3 takes
    // two rises, and only then can its evolution with 402 fill the third place. Without 402 there
    // is nothing left to raise, so that place turns into coins.
    const Case cases[] = {
        {"two level-ups make the evolution possible", {{204, 3}, {402, 3}}, 3,
         {{SurvivalRewardType::Weapon, 204}, {SurvivalRewardType::Weapon, 204}, {SurvivalRewardType::EvolveWeapon, 204}}},
        {"without the partner the third place is coins", {{204, 3}}, 3,
         {{SurvivalRewardType::Coin, 0}, {SurvivalRewardType::Weapon, 204}, {SurvivalRewardType::Weapon, 204}}},
        {"more evolutions than places give them all and nothing else", {{201, 3}, {401, 3}, {205, 2}, {202, 3}}, 1,
         {{SurvivalRewardType::EvolveWeapon, 201}, {SurvivalRewardType::EvolveWeapon, 205}}},
        {"nothing to raise gives coins", {{203, 3}}, 2, {{SurvivalRewardType::Coin, 0}, {SurvivalRewardType::Coin, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearHero();
        for (const auto& [id, level] : c.owned) Own(id, level);
        PropInfo chest;
        chest.Params = std::vector<int>{c.offers};
        Offers offers = world->GetChestRewards(chest);
        std::vector<std::pair<SurvivalRewardType, int>> got;
        for (const auto& offer : offers) {
            got.emplace_back(offer.Type, offer.Id);
            if (offer.Type == SurvivalRewardType::Coin) {
                EXPECT_EQ(offer.Count, 50);
            }
        }
        // The order inside a chest is not part of the check. Sorting pairs goes by the enum's
        // value first and then by id, and the expected lists are written in that order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
}

// Weapon 203 at its top level cannot rise, so alone it leads to a single coin reward. Once 401 and
// 202 are owned, each comes once and the coins disappear. The passive is offered under the Weapon
// type too.
TEST_F(RewardsTest, TheLotteryLightsRaiseEachRisingSkillOnceOrGiveCoins) {
    Own(203, 3);
    EXPECT_EQ(world->GetCanUsedReward().size(), 1u);
    EXPECT_EQ(world->GetCanUsedReward()[0].Type, SurvivalRewardType::Coin);
    Own(401);
    Own(202, 2);
    const Offers offers = world->GetCanUsedReward();
    EXPECT_EQ(Ids(offers), (std::vector<int>{202, 401}));
    EXPECT_EQ(offers[1].Type, SurvivalRewardType::Weapon);
}

TEST_F(RewardsTest, DefenseOffersSkipUsedSuperSkillsAndExcludedOnes) {
    auto& groups = GameDataManager::DefenseSkillsGroupDict.emplace();
    // Of these five, 501 is used up by a grant and 505 is excluded by the map. That leaves 502,
    // 503 and 504 for three places, so every seed must return exactly those, in some order.
    for (int id : {501, 502, 503, 504, 505}) {
        auto skill = std::make_shared<EquipInfo>();
        skill->ID = id;
        skill->Group = SkillGroup::Super;
        groups[SkillGroup::Super].push_back(skill);
    }
    world->BigMapInfo->ExcludeSkillIds = {505};
    SurvivalRewardInfo used;
    used.Type = SurvivalRewardType::DefenseSkill;
    used.Id = 501;
    used.Count = 1;
    // Granting is what marks a super skill as used: the id goes into UsedSuperSkills, and later
    // draws of the group pass over it.
    world->GrantGameReward(used, SkillGroup::Super);
    EXPECT_EQ(world->UsedSuperSkills, std::vector<int>{501});
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<int> ids = Ids(world->GetDefenseRewards(SkillGroup::Super));
        EXPECT_EQ(ids.size(), 3u);
        EXPECT_FALSE(Has(ids, 501) || Has(ids, 505));
        // A set drops repeats, so equal sizes mean that no skill was offered twice in one draw.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    }
    // A group with no skills gives an empty list; there is no fallback to coins or props as in the
    // other choices.
    EXPECT_TRUE(world->GetDefenseRewards(SkillGroup::Tower).empty());
}

// Each case clears the hero, runs its own preparation, makes one grant and looks at the result.
// LevelOf gives 0 for something the hero does not have, which is how the cases tell that a weapon
// was used up or never added.
TEST_F(RewardsTest, Grants) {
    struct Case {
        const char* name;
        SurvivalRewardInfo reward;
        float greed;
        std::function<void()> before;
        std::function<void()> check;
    };
    // Leaves the parts empty unless a case names them, and does not touch Rate, so every grant in
    // the table runs with the default rate.
    const auto reward = [](SurvivalRewardType type, int id, int count, std::optional<std::vector<int>> parts = {}) {
        SurvivalRewardInfo r;
        r.Type = type;
        r.Id = id;
        r.Count = count;
        r.EvoMergeEquipIds = std::move(parts);
        return r;
    };
    // Coins: 50 with a greed of 0.25 make 62.5, of which 62 are given. The prop case gives 20
    // because 810 is picked twice at 10 coins each. The evolution of 205 uses up 205 and its part
    // 202 and adds 303 at level 1, while 203, which is not a part, stays as it was.
    const Case cases[] = {
        {"coins grow with greed, rounded down", reward(SurvivalRewardType::Coin, 0, 50), 0.25f, nullptr,
         [this] { EXPECT_EQ(world->LevelRewardCoinCount, 62); }},
        {"a weapon is added, then raised", reward(SurvivalRewardType::Weapon, 202, 1), 0, [this] { Own(202); },
         [this] { EXPECT_EQ(LevelOf(202), 2); }},
        {"an unknown weapon grants nothing", reward(SurvivalRewardType::Weapon, 999, 1), 0, nullptr,
         [this] {
             EXPECT_TRUE(Hero()->slotWeapons.empty());
             EXPECT_TRUE(Hero()->slotEquips.empty());
         }},
        {"a prop is picked Count times", reward(SurvivalRewardType::Prop, 810, 2), 0, nullptr,
         [this] { EXPECT_EQ(world->LevelRewardCoinCount, 20); }},
        {"an evolution takes the base and its weapon parts", reward(SurvivalRewardType::EvolveWeapon, 205, 1, std::vector<int>{202}), 0,
         [this] {
             Own(205, 2);
             Own(202, 3);
             Own(203);
         },
         [this] {
             EXPECT_EQ(LevelOf(205), 0);
             EXPECT_EQ(LevelOf(202), 0);
             EXPECT_EQ(LevelOf(303), 1);
             EXPECT_EQ(LevelOf(203), 1);
         }},
        {"an evolution of a weapon the hero does not own changes nothing", reward(SurvivalRewardType::EvolveWeapon, 201, 1), 0,
         [this] { Own(401); },
         [this] {
             EXPECT_EQ(LevelOf(301), 0);
             EXPECT_EQ(LevelOf(401), 1);
         }},
        {"an evolution into nothing keeps the weapon", reward(SurvivalRewardType::EvolveWeapon, 202, 1), 0,
         [this] { Own(202, 3); }, [this] { EXPECT_EQ(LevelOf(202), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearHero();
        world->LevelRewardCoinCount = 0;
        Hero()->StatsInfo->greed = c.greed;
        // Some cases need no preparation and pass nullptr. Calling an empty std::function would
        // throw, hence the test.
        if (c.before) c.before();
        ASSERT_TRUE(GameWorld::DoGameReward);
        // The grant goes through the static hook and not through the world directly, so the cases
        // also cover the hook being bound while a battle runs.
        GameWorld::DoGameReward(c.reward, SkillGroup::Player);
        c.check();
    }
}

TEST_F(RewardsTest, CoinsReachThePanelAsTheyAreAdded) {
    std::vector<int> shown;
    // Listeners get the amount of each addition and not the new sum: 5 and then 7, while the
    // world's own count stands at 12.
    EventDispatcher::AddEventListener(Texts::EventOnAddLevelCacheCoin, EventHandler<int>(this, [&](int n) { shown.push_back(n); }));
    world->AddLevelCacheCoin(5);
    world->AddLevelCacheCoin(7);
    EXPECT_EQ(world->LevelRewardCoinCount, 12);
    EXPECT_EQ(shown, (std::vector<int>{5, 7}));
}

TEST_F(RewardsTest, ARateGrantsThatShareOfTimesAndNothingOutsideABattle) {
    SurvivalRewardInfo coin;
    coin.Type = SurvivalRewardType::Coin;
    coin.Count = 1;
    coin.Rate = 0.3f;
    // Without greed each grant adds exactly one coin, so the coin count is the number of grants
    // that went through. At a rate of 0.3 about 300 of 1000 are expected.
    Hero()->StatsInfo->greed = 0;
    world->LevelRewardCoinCount = 0;
    for (int i = 0; i < 1000; ++i) world->GrantGameReward(coin, SkillGroup::Player);
    EXPECT_GT(world->LevelRewardCoinCount, 250);
    EXPECT_LT(world->LevelRewardCoinCount, 350);
    // A rate of 0 does not mean never: it grants every time, just as 1 and anything above it do.
    // Only rates between 0 and 1 leave it to chance.
    for (float always : {0.0f, 1.0f, 2.0f}) {
        coin.Rate = always;
        world->LevelRewardCoinCount = 0;
        for (int i = 0; i < 10; ++i) world->GrantGameReward(coin, SkillGroup::Player);
        EXPECT_EQ(world->LevelRewardCoinCount, 10) << always;
    }
    // The coin still has the rate of 2 from the loop above, which always grants, so the 0 coins
    // below can come only from the battle not being under way.
    world->playStarted = false;
    world->LevelRewardCoinCount = 0;
    world->GrantGameRewards({coin, coin}, SkillGroup::Player);
    EXPECT_EQ(world->LevelRewardCoinCount, 0);
    world->playStarted = true;
}

TEST_F(RewardsTest, TheMapsStartRewardsAreGrantedWhenTheBattleStarts) {
    // The battle already running has to be left first, because the start rewards are handed out on
    // entering and need a map of their own.
    menu->DoBackToMain();
    runtime.Step(kFrame);
    auto map = SampleMap();
    SurvivalRewardInfo coin;
    coin.Type = SurvivalRewardType::Coin;
    coin.Count = 40;
    // Two equal entries are granted separately, 40 each, which makes 80. They must be on the map
    // before Enter is called.
    map->InitialRewards = {coin, coin};
    ASSERT_TRUE(Enter(map));
    EXPECT_EQ(world->LevelRewardCoinCount, 80);
}

}  // namespace
}  // namespace flowtest
