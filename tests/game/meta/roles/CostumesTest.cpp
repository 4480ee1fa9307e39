// Costumes: the buffs of worn and shown parts and of reached set thresholds, the dressing requests, and
// an avatar dressed from its base parts and its slots.
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/Texts.h"
#include "tests/game/meta/roles/RolesFixture.h"

namespace {

using Slot = SkinSystem::PartSlotInfo;

// Builds the costume tables by hand for role 101. A slot holds two part ids: the worn part, which
// gives its buffs and counts for sets, and the shown part, which decides the look when it is not
// 0. Tests hand slots to SkinSystem directly or place them in the player record.
class Costumes : public RolesTest {
protected:
    static std::shared_ptr<SkinInfo> Part(int id, PartType type, std::map<std::string, std::string> parts = {},
                                          std::vector<int> buffs = {}, std::vector<int> showBuffs = {},
                                          std::vector<int> ignore = {}) {
        auto part = std::make_shared<SkinInfo>();
        part->Id = id;
        part->Type = type;
        part->Parts = std::move(parts);
        // An empty list leaves the buff field unset, like a table row without it.
        if (!buffs.empty()) part->BuffIds = std::move(buffs);
        if (!showBuffs.empty()) part->ShowBuffIds = std::move(showBuffs);
        part->IgnoreParts = std::move(ignore);
        part->ActorId = {101};
        return part;
    }
    // Fills the list and the dictionary by id with the same object, so both lookups agree.
    static void Table(const std::shared_ptr<SkinInfo>& part) {
        if (!SkinSystem::SkinInfos) SkinSystem::SkinInfos.emplace();
        SkinSystem::SkinInfos->push_back(part);
        SkinSystem::SkinInfoDic[part->Id] = part;
    }
    // Base parts go under their role only and are not entered in the part table.
    static void Base(const std::shared_ptr<SkinInfo>& part) {
        if (!SkinSystem::ActorSkinParts) SkinSystem::ActorSkinParts.emplace();
        (*SkinSystem::ActorSkinParts)[101].push_back(part);
    }
    static void Set(int id, std::vector<int> parts, std::map<int, std::vector<int>> thresholds) {
        auto set = std::make_shared<CostumeSetInfo>();
        set->Id = id;
        set->CompatibleParts = std::move(parts);
        // The thresholds arrive in a sorted map, so they are walked from small to large whatever
        // order the caller wrote.
        for (auto& [count, buffs] : thresholds) set->SetBuffs[count].BuffIdS = buffs;
        if (!SkinSystem::CostumeSetInfos) SkinSystem::CostumeSetInfos.emplace();
        SkinSystem::CostumeSetInfos->push_back(set);
    }
};

TEST_F(Costumes, TheWornPartGivesAllItsBuffsTheShownPartItsDisplayBuffsAndOnlyTheWornOneCountsForSets) {
    Table(Part(5, PartType::Upper, {}, {51}, {52}));
    Table(Part(7, PartType::Upper, {}, {71}, {72}));
    Set(1, {5}, {{1, {91}}});
    Set(2, {7}, {{1, {92}}});
    const std::vector<Slot> slots = {{PartType::Upper, 5, 7}};
    // Worn part 5 gives its display buff 52 and its buff 51; shown part 7 gives only 72, not 71.
    // Set 1 counts part 5 and adds 91, while set 2 gets nothing from a part that is only shown.
    // The order is compared too, with set buffs last.
    EXPECT_EQ(SkinSystem::GetActorSkinBuffs(101, &slots), (std::vector<int>{52, 51, 72, 91}));
    // A shown id of 0 means that nothing covers the worn part, so 72 drops out.
    const std::vector<Slot> plain = {{PartType::Upper, 5, 0}};
    EXPECT_EQ(SkinSystem::GetActorSkinBuffs(101, &plain), (std::vector<int>{52, 51, 91}));
    EXPECT_TRUE(SkinSystem::GetActorSkinBuffs(101, nullptr).empty());
    // A preview keeps the look and drops the stats. The shown id becomes the visible part, 7 in
    // the second check, and the worn id 5 steps in when nothing is shown over it.
    const Slot preview = Slot{PartType::Upper, 5, 0}.PreviewClone();
    EXPECT_EQ(preview.StatsId, 0);
    EXPECT_EQ(preview.ShowId, 5);
    EXPECT_EQ((Slot{PartType::Upper, 5, 7}.PreviewClone().ShowId), 7);
}

TEST_F(Costumes, ASetIsListedWithAllItsThresholdsOnceTheSmallestIsReached) {
    // The threshold of 4 is written before that of 2, yet the records below come out smallest
    // first.
    Set(3, {11, 12, 13, 14}, {{4, {40}}, {2, {20}}});
    // A record pairs the parts worn with one threshold. Two parts of this set give 2/2 and 2/4:
    // the higher threshold is listed as soon as the smallest is met, but only the buff 20 is
    // active. With four parts both 20 and 40 are.
    struct Case {
        const char* name;
        std::vector<Slot> slots;
        std::vector<std::pair<int, int>> records;  // Count/Total
        std::vector<int> buffs;
    };
    const Case cases[] = {
        {"one part", {{PartType::Head, 11, 0}}, {}, {}},
        {"two parts", {{PartType::Head, 11, 0}, {PartType::Hair, 12, 0}}, {{2, 2}, {2, 4}}, {20}},
        {"a shown part does not count", {{PartType::Head, 11, 0}, {PartType::Hair, 0, 12}}, {}, {}},
        {"four parts",
         {{PartType::Head, 11, 0}, {PartType::Hair, 12, 0}, {PartType::Face, 13, 0}, {PartType::Body, 14, 0}},
         {{4, 2}, {4, 4}},
         {20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = SkinSystem::GetActorSetsBuffs(101, &c.slots);
        // Slots that reach no threshold still give a list, an empty one. No value at all is kept
        // for missing slots, checked after the loop.
        ASSERT_TRUE(records);
        std::vector<std::pair<int, int>> got;
        for (const auto& r : *records) got.emplace_back(r.Count, r.Total);
        EXPECT_EQ(got, c.records);
        EXPECT_EQ(SkinSystem::GetActorSkinBuffs(101, &c.slots), c.buffs);
    }
    // A role without slots in the record has no records at all.
    EXPECT_FALSE(SkinSystem::GetActorSetsBuffs(101, nullptr));
}

TEST_F(Costumes, TheRecordsSlotsAnswerWhatIsWornAndOwned) {
    Table(Part(3, PartType::Head));
    Table(Part(4, PartType::Hair));
    // The record keeps the slots as raw JSON by role and part type. The hair slot wears nothing
    // and only shows part 4.
    Equips().ActorUsedParts = std::map<int, JsonValue>{
        {101, nlohmann::json::parse(R"({"Head": {"StatsId": 3}, "Hair": {"StatsId": 0, "ShowId": 4}})")}};
    Equips().ActorOwnedParts = std::map<int, int>{{3, 1}};
    EXPECT_TRUE(SkinSystem::IsEquipped(101, 3));
    // Without a role the question covers the whole record, and a part that is only shown counts as
    // equipped.
    EXPECT_TRUE(SkinSystem::IsEquipped(4));
    // Role 102 has no slots, so what role 101 wears does not count for it.
    EXPECT_FALSE(SkinSystem::IsEquipped(102, 3));
    EXPECT_TRUE(SkinSystem::IsPartUnlocked(3));
    EXPECT_FALSE(SkinSystem::IsPartUnlocked(4));
    const auto hair = SkinSystem::GetActorUsedPart(101, PartType::Hair);
    ASSERT_TRUE(hair);
    EXPECT_EQ(hair->ShowId, 4);
    // A type missing from the record gives no value rather than an empty slot.
    EXPECT_FALSE(SkinSystem::GetActorUsedPart(101, PartType::Shoes));
    // Neither id is in the part table, so the answer does not need a row there.
    EXPECT_TRUE(SkinSystem::IsLegacySkin(103001));
    EXPECT_FALSE(SkinSystem::IsLegacySkin(103002));
}

TEST_F(Costumes, RequestsSendTheirPayloadAndAlwaysCallBackWithTheServersFlag) {
    Table(Part(3, PartType::Head));
    Equips().ActorOwnedParts = std::map<int, int>{{3, 1}};
    std::vector<std::string> shown;
    EventDispatcher::AddEventListener(Texts::EventShowLoading,
                                      EventHandler<bool>(this, [&](bool on) { shown.push_back(on ? "on" : "off"); }));
    // The request itself succeeds and only its flag says no, so the callbacks must pass on that
    // flag.
    server->Register("equip_handler", [](const std::string&) { return nlohmann::json{{"IsSuccess", false}}.dump(); });
    std::vector<std::string> answers;
    // Every callback leaves its label in one list, which shows both the result and the order of
    // the answers.
    auto record = [&](const char* what) {
        return [&answers, what](bool ok, const std::optional<std::string>&) {
            answers.push_back(std::string(what) + (ok ? " ok" : " refused"));
        };
    };
    // Already owned, not owned, not a part: answered at once, nothing sent.
    SkinSystem::DiamondBuySkinPart(3, record("buy owned"));
    SkinSystem::EquipSkin(101, 4, record("equip unknown"));
    // Part 4 enters the table only now. The call before it therefore fails as an unknown part, and
    // the next one as a known part that is not owned.
    Table(Part(4, PartType::Hair));
    SkinSystem::EquipSkin(101, 4, record("equip not owned"));
    EXPECT_TRUE(server->CallsOf("equip_handler").empty());
    // Requests refused locally must not switch the loading display on either.
    EXPECT_TRUE(shown.empty());
    SkinSystem::EquipSkin(101, 3, record("equip"));
    SkinSystem::RemoveSkin(101, "Head", record("remove"));
    SkinSystem::DiamondBuySkinPart(4, record("buy"));
    Answer();
    // The three local refusals come first because they are answered within the call; the others
    // follow in the order sent.
    EXPECT_EQ(answers, (std::vector<std::string>{"buy owned refused", "equip unknown refused", "equip not owned refused",
                                                 "equip refused", "remove refused", "buy refused"}));
    // The display goes on with every request and off with every answer, refused ones included. A
    // missing "off" would leave it up.
    EXPECT_EQ(shown, (std::vector<std::string>{"on", "on", "on", "off", "off", "off"}));
    const auto calls = server->CallsOf("equip_handler");
    ASSERT_EQ(calls.size(), 3u);
    // Only the outer JSON is parsed; the inner payload is compared as text, so its key order
    // counts.
    const auto sent = [&](std::size_t i) { return nlohmann::json::parse(calls[i].Payload.value()); };
    EXPECT_EQ(sent(0)["handlerName"], "EquipSkin");
    EXPECT_EQ(sent(0)["payload"], R"({"actorId":101,"skinId":3,"skinType":"Head"})");
    EXPECT_EQ(sent(1)["payload"], R"({"actorId":101,"skinType":"Head"})");
    EXPECT_EQ(sent(2)["handlerName"], "DiamondBuySkinPart");
    EXPECT_EQ(sent(2)["payload"], R"({"partId":4})");
}

// An avatar with a "Body" of two variants and a "Parts" group per name, each with its variants.
class Avatar : public Costumes {
protected:
    void SetUp() override {
        Costumes::SetUp();
        avatar = engine::GameObject::Create("Avatar");
        engine::GameObject* body = engine::GameObject::Create("Body", avatar->transform());
        for (const char* v : {"Body_1", "Body_2"}) engine::GameObject::Create(v, body->transform());
        engine::GameObject* parts = engine::GameObject::Create("Parts", avatar->transform());
        // A sorted map, so the groups are created in alphabetical order, which is the order in
        // which Look lists them.
        const std::map<std::string, std::vector<std::string>> groups = {
            {"Hair", {"Hair_1", "Hair_2"}}, {"Head", {"Head_1"}},    {"Headgear", {"Headgear_1", "Headgear_2"}},
            {"HairAcc", {"HairAcc_1"}},     {"Top", {"Top_01", "Top_02"}}, {"Bottom", {"Bottom_1"}},
            {"Eye", {"Eye_1", "Eye_2"}},    {"Mask", {"Mask_1", "Mask_2"}}};
        for (const auto& [group, variants] : groups) {
            engine::GameObject* g = engine::GameObject::Create(group, parts->transform());
            for (const auto& v : variants) engine::GameObject::Create(v, g->transform());
        }
        // These three base parts name variants for Hair, HairAcc, Head, Eye and Mask. Top, Bottom
        // and Headgear have no base part, so what they show comes from the defaults or from a
        // slot.
        Base(Part(1, PartType::Hair, {{"Hair", "Hair_1"}}));
        Base(Part(2, PartType::Head, {{"HairAcc", "HairAcc_1"}, {"Head", "Head_1"}}));
        // "[SELF]" shows the Mask group without choosing among its variants, so both stay visible
        // as "Mask_1Mask_2".
        Base(Part(3, PartType::Face, {{"Eye", "Eye_2"}, {"Mask", "[SELF]"}}));
    }
    // The shown variants of each group, "-" for a hidden group.
    std::string Look() const {
        std::string look;
        engine::Transform* parts = avatar->transform()->Find("Parts");
        for (int i = 0; i < parts->childCount(); ++i) {
            engine::Transform* group = parts->GetChild(i);
            look += std::string(group->gameObject()->name) + "=";
            if (!group->gameObject()->activeSelf()) {
                look += "- ";
                continue;
            }
            // All active variants are joined, so one left on by mistake shows up in the text.
            // Every group ends with a space, the last one included, and the expected texts do too.
            for (int k = 0; k < group->childCount(); ++k)
                if (group->GetChild(k)->gameObject()->activeSelf()) look += std::string(group->GetChild(k)->gameObject()->name);
            look += " ";
        }
        return look;
    }
    engine::GameObject* avatar = nullptr;
};

TEST_F(Avatar, BasePartsWornPartsHiddenPartsAndDefaultsMakeTheLook) {
    // The hat shows Headgear_2 and hides part 1, the base hair. As a Head part it also takes the
    // place of base part 2, which empties Head and HairAcc.
    Table(Part(10, PartType::Head, {{"Headgear", "Headgear_2"}}, {}, {}, {1}));
    Table(Part(11, PartType::Upper, {{"Top", "Top_02"}}));
    struct Case {
        const char* name;
        // No value stands for a role without slots and is passed on as a null pointer.
        std::optional<std::vector<Slot>> slots;
        std::string look;
    };
    // Groups in child order: Bottom Eye Hair HairAcc Head Headgear Mask Top.
    const Case cases[] = {
        {"the bare role with the defaults", std::nullopt,
         "Bottom=Bottom_1 Eye=Eye_2 Hair=Hair_1 HairAcc=HairAcc_1 Head=Head_1 Headgear=- Mask=Mask_1Mask_2 Top=Top_01 "},
        {"a hat that hides the base hair and clears the head groups", std::vector<Slot>{{PartType::Head, 10, 0}},
         "Bottom=Bottom_1 Eye=Eye_2 Hair=- HairAcc=- Head=- Headgear=Headgear_2 Mask=Mask_1Mask_2 Top=Top_01 "},
        {"the shown part decides the look", std::vector<Slot>{{PartType::Upper, 0, 0}, {PartType::Head, 11, 10}},
         "Bottom=Bottom_1 Eye=Eye_2 Hair=- HairAcc=- Head=- Headgear=Headgear_2 Mask=Mask_1Mask_2 Top=Top_01 "},
        {"a worn top", std::vector<Slot>{{PartType::Upper, 11, 0}},
         "Bottom=Bottom_1 Eye=Eye_2 Hair=Hair_1 HairAcc=HairAcc_1 Head=Head_1 Headgear=- Mask=Mask_1Mask_2 Top=Top_02 "},
    };
    // The same avatar is dressed again for every case, so a look also shows that the previous one
    // was undone: the hat of the third case must be gone in the fourth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkinSystem::UpdateAvatar(avatar, 101, c.slots ? &*c.slots : nullptr, false, false), avatar);
        EXPECT_EQ(Look(), c.look);
    }
    // Of the two bodies only the first one is shown.
    EXPECT_TRUE(avatar->transform()->Find("Body/Body_1")->gameObject()->activeSelf());
    EXPECT_FALSE(avatar->transform()->Find("Body/Body_2")->gameObject()->activeSelf());
    // Without an avatar there is nothing to dress, and null comes back.
    EXPECT_EQ(SkinSystem::UpdateAvatar(nullptr, 101, nullptr, false, false), nullptr);
}

TEST_F(Avatar, ForBattleTheHiddenVariantsAreRemoved) {
    SkinSystem::UpdateAvatar(avatar, 101, nullptr, true, true);
    Answer();
    // With null slots the bare look applies, so Body and Hair are left with one variant, and the
    // Headgear group, which that look hides, is gone as a whole.
    EXPECT_EQ(avatar->transform()->Find("Body")->childCount(), 1);
    EXPECT_EQ(avatar->transform()->Find("Parts/Hair")->childCount(), 1);
    EXPECT_EQ(avatar->transform()->Find("Parts/Headgear"), nullptr);
    // "[SELF]" leaves its group's variants alone.
    EXPECT_EQ(avatar->transform()->Find("Parts/Mask")->childCount(), 2);
}

}  // namespace
