// The battle's developer tools: they act only in the test mode (the skill tool says so otherwise),
// the actor tool spawns an extra enemy beside the hero, and the skill tool replaces every weapon
// that evolves into the typed id, keeping it main when the main weapon was among them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleActorsFixture.h"
#include "game/battle/flow/TestActorOnBattle.h"

namespace flowtest {
namespace {

// Drives the two developer tools through one shared text field and checks what a click does to a
// running battle. SetUp starts the battle, then collects tip messages in `tips` and puts both
// tools and the field on one object, so Type feeds whichever tool is clicked next. The mode flags
// are static and outlive a test, so the tests set them themselves and TearDown puts them back to
// false. AddRecord files weapon records, and HasSlot reads the hero's slots after a replacement.
class BattleTestTools : public BattleActorsTest {
protected:
    std::vector<std::string> tips;
    TestActorOnBattle* actorTool = nullptr;
    TestSkillOnBattle* skillTool = nullptr;

    void SetUp() override {
        BattleActorsTest::SetUp();
        StartBattle();
        // Added after StartBattle, so a tip shown while the battle starts does not land in the
        // list.
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](std::string tip) { tips.push_back(tip); }));
        engine::GameObject* tools = engine::GameObject::Create("tools");
        actorTool = tools->AddComponent<TestActorOnBattle>();
        skillTool = tools->AddComponent<TestSkillOnBattle>();
        auto* input = tools->AddComponent<engine::ui::InputField>();
        actorTool->inputField = engine::Ref<engine::ui::InputField>(input);
        skillTool->inputField = engine::Ref<engine::ui::InputField>(input);
    }

    void TearDown() override {
        GameDataManager::SuperGame = false;
        GameDataManager::TestSkill = false;
        BattleActorsTest::TearDown();
    }

    void Type(const std::string& text) { actorTool->inputField.Get()->SetText(text); }

    std::shared_ptr<EquipInfo> AddRecord(int id, int evolvesInto) {
        auto record = std::make_shared<EquipInfo>();
        record->ID = id;
        // The dictionary and the returned pointer share this one record, so a later change to it
        // shows in both.
        record->addEvolvedWeapon = evolvesInto;
        (*GameDataManager::NormalEquipInfoDict)[id] = record;
        return record;
    }
    bool HasSlot(int id) const {
        for (const auto& slot : hero->slotWeapons) {
            // A slot may hold a null pointer, so it is tested before its ID is read.
            if (slot && slot->ID == id) return true;
        }
        return false;
    }
};

TEST_F(BattleTestTools, OutsideTheTestModeTheActorToolDoesNothingAndTheSkillToolSaysSo) {
    struct Mode {
        bool superGame;
        bool testSkill;
    } modes[] = {{false, false}, {true, false}, {false, true}};
    // Either flag alone is not enough; both must be set, as the next two tests do.
    for (const Mode& mode : modes) {
        GameDataManager::SuperGame = mode.superGame;
        GameDataManager::TestSkill = mode.testSkill;
        Type(std::to_string(kZombie));
        const size_t extras = world->extraAgentEnemies.size();
        actorTool->OnClickBtnTestActor();
        EXPECT_EQ(world->extraAgentEnemies.size(), extras) << mode.superGame << mode.testSkill;
        // Cleared after the actor tool's click, so the exact comparison below covers the skill
        // tool alone.
        tips.clear();
        skillTool->OnClickTestSkill();
        EXPECT_EQ(tips, std::vector<std::string>{TestSkillOnBattle::TipNeedTestMode});
    }
}

TEST_F(BattleTestTools, InTheTestModeTheActorToolSpawnsAnExtraEnemyBesideTheHero) {
    GameDataManager::SuperGame = GameDataManager::TestSkill = true;
    for (const char* refused : {"", "12ab", "zombie"}) {
        Type(refused);
        actorTool->OnClickBtnTestActor();
        EXPECT_EQ(world->extraAgentEnemies.size(), 0u) << refused;
    }
    Type(std::to_string(kZombie));
    actorTool->OnClickBtnTestActor();
    ASSERT_EQ(world->extraAgentEnemies.size(), 1u);
}

TEST_F(BattleTestTools, TheSkillToolTipsOnBadInputAndReplacesEveryWeaponEvolvingIntoTheId) {
    GameDataManager::SuperGame = GameDataManager::TestSkill = true;
    // No text asks for an id, an unknown number is named in the tip, and text that is not a number
    // is refused silently.
    struct Case {
        const char* typed;
        const char* tip;  // none: no tip
    } refused[] = {{"", TestSkillOnBattle::TipNeedSkillId}, {"77777", "技能id 77777 不存在"}, {"4x", nullptr}};
    for (const Case& c : refused) {
        tips.clear();
        Type(c.typed);
        skillTool->OnClickTestSkill();
        EXPECT_EQ(tips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << c.typed;
    }

    // 700 needs a record of its own, since an id without one only gives a tip, as 77777 does
    // above.
    AddRecord(700, 0);
    hero->slotWeapons.push_back(AddRecord(701, 700));
    hero->slotWeapons.push_back(AddRecord(702, 0));
    hero->slotWeapons.push_back(AddRecord(703, 700));
    // 701 and 703 both evolve into 700, and the main weapon is the later of the two, so the main
    // id must follow even when it is not the first match.
    hero->MainWeaponId = 703;
    tips.clear();
    Type("700");
    skillTool->OnClickTestSkill();
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(HasSlot(701));
    EXPECT_FALSE(HasSlot(703));
    EXPECT_TRUE(HasSlot(702)) << "a weapon evolving into something else stays";
    EXPECT_EQ(hero->MainWeaponId, 700) << "the replaced main weapon's successor is main";
}

}  // namespace
}  // namespace flowtest
