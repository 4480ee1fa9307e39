// Mounts, carriers, transformation and celestial avatars, summons and gathering tools of the actor.

#include <memory>
#include <string>
#include <vector>

#include "AgentTestFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/BuffData.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/movement/Agents.h"
#include "game/battle/movement/Unit.h"
#include "game/data/PropInfo.h"
#include "game/data/ToolSystem.h"

namespace agenttest {
namespace {

using engine::Vector3;

// Zombies serve as avatars: their template under the avatar folder.
constexpr int AvatarTroopId = 1001;

// Fixture for what an actor can carry or turn into. It adds the avatar template, builds mount
// templates on request and remembers each plain object it makes, so that TearDown can destroy
// them. ToolTest builds on it as well.
class CarrierTest : public AgentTest {
protected:
    // The base set-up runs first, as this one adds to what it prepares. The 1001 in the template
    // name is the same number as AvatarTroopId, which the tests pass when they ask for an avatar;
    // the two must change together.
    void SetUp() override {
        AgentTest::SetUp();
        AddTemplate(MakeTemplate("Avatars/1001_Zombie"));
    }

    // The ToolSystem tables are static and would outlive the test. They are emptied here although
    // only ToolTest fills them, because ToolTest has no TearDown of its own. The base tear-down
    // comes last, after the objects made here are gone.
    void TearDown() override {
        ToolSystem::toolInfos.reset();
        ToolSystem::toolInfoDict.clear();
        for (const engine::Ref<engine::GameObject>& object : made) engine::Object::DestroyImmediate(object.Get());
        AgentTest::TearDown();
    }

    // Creates an object and keeps a reference in `made`, which is what gets it destroyed in
    // TearDown. Objects created some other way are not covered by that list.
    engine::GameObject* Make(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        made.emplace_back(object);
        return object;
    }

    // A mount template "Mounts/<id>"; `withController` false makes a plain object of that name.
    std::shared_ptr<EquipInfo> AddMount(int id, bool isWidget, bool withController = true) {
        // The name carries the id, so each call needs an id not yet used in the same test; the
        // tests take a new number for every mount.
        engine::GameObject* root = engine::GameObject::CreateTemplate("Mounts/" + std::to_string(id));
        templates.emplace_back(root);
        if (withController) {
            auto* mount = root->AddComponent<MountController>();
            mount->IsWidget = isWidget;
            // The ride parameter 3 comes back as the expected MoveType of a ridden mount on the
            // ground, and the seat's height of 1 as the rider's y. Changing either here changes
            // the expectations further down.
            mount->OwnerAnimatorRideParam = 3;
            engine::GameObject* seat = Child(root, "Seat");
            seat->transform()->SetLocalPosition(Vector3(0, 1, 0));
            mount->BindPoint = seat;
        }
        AddTemplate(root);
        // The record is only returned, not entered in any table. A test hands it straight to
        // BindCarrier or, as the prop test does, puts it into MountInfoDict itself.
        auto record = std::make_shared<EquipInfo>();
        record->ID = id;
        record->durability = 3;
        return record;
    }

    // Counts renderers by their own enabled flag, whatever the active state of their object. The
    // tests compare this number before and after an avatar to see whether the owner was hidden and
    // shown again.
    static int EnabledRenderers(Agent* actor) {
        std::vector<engine::Renderer*> renderers;
        actor->gameObject()->GetComponentsInChildren(renderers, true);
        int on = 0;
        for (engine::Renderer* renderer : renderers) on += renderer->enabled ? 1 : 0;
        return on;
    }

    std::vector<engine::Ref<engine::GameObject>> made;
};

// Init is called directly, without a carrier being bound. A box of (1, 3, 2) gives 1.5, half of
// its longest side, and a sphere gives its own radius. A capsule or no collider at all leaves the
// mount with the rider's 0.3, which is why the hero's radius is set to a value that no other shape
// yields.
TEST_F(CarrierTest, AMountsBodyRadiusComesFromItsColliderShape) {
    Agent* hero = SpawnHero();
    hero->BodyRadius = 0.3f;
    struct Case {
        const char* shape;
        float expected;
    };
    for (const Case c : {Case{"box", 1.5f}, Case{"sphere", 0.7f}, Case{"capsule", 0.3f}, Case{"none", 0.3f}}) {
        engine::GameObject* object = Make(c.shape);
        auto* mount = object->AddComponent<MountController>();
        const std::string shape = c.shape;
        if (shape == "box") {
            auto* box = object->AddComponent<engine::BoxCollider>();
            box->SetSize(Vector3(1, 3, 2));
            mount->Collider = box;
        } else if (shape == "sphere") {
            auto* sphere = object->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.7f);
            mount->Collider = sphere;
        } else if (shape == "capsule") {
            mount->Collider = object->AddComponent<engine::CapsuleCollider>();
        }
        auto record = std::make_shared<EquipInfo>();
        record->durability = 4;
        mount->Init(hero, record);
        EXPECT_FLOAT_EQ(mount->BodyRadius, c.expected) << c.shape;
        EXPECT_FLOAT_EQ(mount->Durability, 4) << c.shape;
    }
}

// The two kinds of carrier move in opposite directions: a ridden mount takes its rider along,
// while a widget is placed by its actor. Each half moves the leading side and checks the other one
// a frame later.
TEST_F(CarrierTest, ARiddenMountCarriesItsRiderAndAWidgetFollowsItsActor) {
    Agent* hero = SpawnHero();
    engine::GameObject* widgetPoint = Child(hero->gameObject(), "WidgetPoint");
    widgetPoint->transform()->SetLocalPosition(Vector3(0, 2, -1));
    hero->MountWidgetPoint = widgetPoint;

    hero->BindCarrier(AddMount(910, false));
    // The controller is read only after some frames have passed, not straight after BindCarrier.
    // Every test here that binds a mount steps frames in between.
    StepFrames(2);
    MountController* ridden = hero->MountController().Get();
    ASSERT_NE(ridden, nullptr);
    // Only the mount is moved. With the seat at (0, 1, 0) the rider ends at (4, 0, 4) + (0, 1, 0)
    // = (4, 1, 4), while the feet position leaves the seat's height out.
    ridden->transform()->SetPosition(Vector3(4, 0, 4));
    StepFrames(1);
    EXPECT_EQ(hero->transform()->position(), Vector3(4, 1, 4)) << "the rider sits on the seat";
    EXPECT_EQ(hero->FeetPosition(), Vector3(4, 0, 4)) << "a rider's feet are the mount's";

    hero->BindCarrier(AddMount(911, true));  // unbinds the ridden one first
    StepFrames(3);
    MountController* widget = hero->MountController().Get();
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(widget, ridden);
    // The raw pointer may still be read here because the unbound mount is pooled, not destroyed.
    EXPECT_FALSE(ridden->Owner) << "the old mount went back to the pool";
    // Now the actor leads: (-2, 0, 0) plus the widget point's (0, 2, -1) gives the widget's (-2,
    // 2, -1).
    hero->transform()->SetPosition(Vector3(-2, 0, 0));
    StepFrames(1);
    EXPECT_EQ(widget->transform()->position(), Vector3(-2, 2, -1));
    EXPECT_EQ(hero->transform()->position(), Vector3(-2, 0, 0)) << "a widget does not move its actor";
}

// A ridden mount on the ground shows its own ride parameter, 3, but flying gives 2 in spite of it.
// A widget counts as being on foot, 0. One hero runs through all cases, so the on-foot case has to
// come first: nothing unbinds a mount between them.
TEST_F(CarrierTest, TheMoveTypeParameterFollowsTheRiddenMountNotAWidget) {
    Agent* hero = SpawnHero();
    engine::Animator* anim = hero->gameObject()->AddComponent<engine::Animator>();
    hero->animator = anim;
    struct Case {
        int mountId;  // 0: on foot
        bool isWidget;
        bool flying;
        float expected;
    };
    for (const Case c : {Case{0, false, false, 0}, Case{930, false, false, 3}, Case{930, false, true, 2},
                         Case{931, true, false, 0}}) {
        if (c.mountId != 0) {
            // The flying case becomes id 940, so that it does not register a second template under
            // the name of 930.
            hero->BindCarrier(AddMount(c.mountId + (c.flying ? 10 : 0), c.isWidget));
            StepFrames(2);
            ASSERT_TRUE(hero->MountController()) << c.mountId;
        }
        hero->UpdateMoveType(c.flying);
        EXPECT_FLOAT_EQ(anim->GetFloat("MoveType"), c.expected) << c.mountId << (c.flying ? " flying" : "");
    }
}

TEST_F(CarrierTest, AMountGoesBackToThePoolWithItsActor) {
    Agent* zombie = Spawn(1001);
    zombie->BindCarrier(AddMount(915, false));
    StepFrames(2);
    // The reference is taken before the actor is destroyed, as the actor no longer leads to its
    // mount afterwards. Through it the test can still see the pooled mount without an owner and
    // inactive.
    const engine::Ref<MountController> mount = zombie->MountController();
    ASSERT_TRUE(mount);
    zombie->ForceDestroy();
    StepFrames(1);
    EXPECT_FALSE(zombie->MountController());
    EXPECT_FALSE(mount->Owner) << "a pooled mount no longer carries anyone";
    EXPECT_FALSE(mount->gameObject()->activeInHierarchy());
}

// Follows a prop's parameter to a bound mount, then binds two carriers that cannot work. After
// each of those the hero has no mount at all, so the earlier one is gone too, and each failure
// logs its own error once.
TEST_F(CarrierTest, APickedCarrierPropBindsItsMountAndABrokenMountObjectLeavesTheActorOnFoot) {
    Agent* hero = SpawnHero();
    const auto record = AddMount(920, false);
    // The prop holds nothing but the id 920, so the record has to be in the table before the prop
    // is picked up.
    GameDataManager::MountInfoDict.emplace();
    (*GameDataManager::MountInfoDict)[920] = record;
    PropInfo prop;
    prop.Action = PropAction::Carrier;
    prop.Params = std::vector<int>{920};
    hero->OnDropPicked(prop, 0);
    StepFrames(2);
    ASSERT_TRUE(hero->MountController());
    EXPECT_EQ(hero->MountController()->MountInfo->ID, 920);

    hero->BindCarrier(AddMount(921, false, false));  // an object without a MountController
    StepFrames(3);
    EXPECT_FALSE(hero->MountController());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "has no MountController"), 1);
    hero->BindCarrier(std::make_shared<EquipInfo>());  // no such mount object at all
    StepFrames(3);
    EXPECT_FALSE(hero->MountController());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "not exist"), 1);
}

// A celestial avatar stands beside a visible owner, while a transformation hides the owner. The
// test takes the count of enabled renderers at the start and compares it after each way in and
// out.
TEST_F(CarrierTest, ACelestialAvatarGrowsBesideItsOwnerAndATransformationHidesIt) {
    Agent* hero = SpawnHero();
    const int renderers = EnabledRenderers(hero);
    ASSERT_GT(renderers, 0);

    hero->EnterCelestialAvatar(AvatarTroopId);
    Agent* avatar = hero->ChangeAgentController->ChangeAgent.Get();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->MasterChangeAgentController.Get(), hero->ChangeAgentController.Get());
    // The full size takes BodyScale into account only when it is above 1; a smaller one does not
    // shrink the avatar below its initial scale.
    const Vector3 full = avatar->initLocalScale * std::max(1.0f, avatar->BodyScale());
    EXPECT_NEAR(avatar->transform()->localScale().x, full.x * 0.1f, 1e-4f);
    // Growth runs from 0.1 to 1 of the full size, so halfway is 0.1 + 0.9 / 2 = 0.55. Half takes
    // 45 frames and the whole 90, which is 0.01 of the full size per frame; the 50 frames stepped
    // next go past the end.
    StepFrames(45);  // 0.75 s: halfway
    EXPECT_NEAR(avatar->transform()->localScale().x, full.x * 0.55f, 0.02f);
    StepFrames(50);
    EXPECT_NEAR(avatar->transform()->localScale().x, full.x, 1e-4f);
    EXPECT_EQ(EnabledRenderers(hero), renderers);
    hero->ExitCelestialAvatar();
    EXPECT_FALSE(hero->ChangeAgentController->ChangeAgent);
    EXPECT_EQ(EnabledRenderers(hero), renderers) << "leaving an avatar leaves the owner as it was";

    // Renderers the owner had switched off itself stay off when a celestial avatar ends.
    hero->EnterCelestialAvatar(AvatarTroopId);
    std::vector<engine::Renderer*> all;
    hero->gameObject()->GetComponentsInChildren(all, true);
    // Switched off while the avatar is out. An exit that simply enabled every renderer would turn
    // this one on again, and the count would be `renderers` instead of one less.
    all.front()->enabled = false;
    hero->ExitCelestialAvatar();
    EXPECT_EQ(EnabledRenderers(hero), renderers - 1);
    // Switched on again so that the transformation below starts and ends with the full count.
    all.front()->enabled = true;

    hero->EnterChangeAgent(AvatarTroopId);
    EXPECT_EQ(EnabledRenderers(hero), 0);
    hero->ExitChangeAgent();
    EXPECT_EQ(EnabledRenderers(hero), renderers);
}

// An owner has at most one avatar here. Entering a second kind must remove the first and drop its
// hiding, and the death of a transformation's avatar must bring the owner back without a call to
// ExitChangeAgent.
TEST_F(CarrierTest, ASecondAvatarEndsTheFirstAndAnAvatarsDeathEndsItsTransformation) {
    Agent* hero = SpawnHero();
    ChangeAgentController& change = *hero->ChangeAgentController;
    // Counts avatars among all registered actors rather than through the controller, since an
    // avatar left behind would no longer be reachable from there. The `actor &&` skips references
    // whose actor is gone.
    const auto liveAvatars = [] {
        int live = 0;
        for (const engine::Ref<Agent>& actor : Agents::All()) live += actor && actor->ClassId() == AvatarTroopId ? 1 : 0;
        return live;
    };
    hero->EnterChangeAgent(AvatarTroopId);
    ASSERT_EQ(liveAvatars(), 1);
    hero->EnterCelestialAvatar(AvatarTroopId);
    ASSERT_TRUE(change.ChangeAgent);
    // No frame is stepped between the two calls, so the first avatar has to leave the list within
    // EnterCelestialAvatar itself.
    EXPECT_EQ(liveAvatars(), 1) << "the first avatar went, not left standing unfollowed";
    EXPECT_FALSE(change.cachedIsHideOwner);
    EXPECT_GT(EnabledRenderers(hero), 0) << "the hidden owner shows again for the visible avatar";

    hero->ExitCelestialAvatar();
    hero->EnterChangeAgent(AvatarTroopId);
    Agent* avatar = change.ChangeAgent.Get();
    avatar->ForceDead();
    StepFrames(90);  // the death routine's dissolve
    EXPECT_FALSE(change.ChangeAgent);
    EXPECT_GT(EnabledRenderers(hero), 0);
}

// The owner is placed and given a direction, and the avatar is never touched. It must stand
// exactly where the owner stands and face the owner's move direction to within one degree.
TEST_F(CarrierTest, TheAvatarFollowsItsOwnerIdleOrWalkingItsWay) {
    Agent* hero = SpawnHero();
    hero->EnterCelestialAvatar(AvatarTroopId);
    Agent* avatar = hero->ChangeAgentController->ChangeAgent.Get();
    ASSERT_NE(avatar, nullptr);
    hero->transform()->SetPosition(Vector3(3, 0, 0));
    hero->Controller()->SetMoveDir(Vector3::right);
    StepFrames(2);
    EXPECT_EQ(avatar->transform()->position(), Vector3(3, 0, 0));
    EXPECT_NEAR(engine::Vector3::Angle(avatar->transform()->forward(), Vector3::right), 0, 1);
}

// Hiding the owner depends on an avatar really being made. With an unknown troop the renderers
// stay on and an error is logged, and the exit that follows has nothing to undo.
TEST_F(CarrierTest, AnUnknownAvatarLeavesTheOwnerAsItIs) {
    Agent* hero = SpawnHero();
    const int renderers = EnabledRenderers(hero);
    hero->EnterChangeAgent(424242);
    EXPECT_FALSE(hero->ChangeAgentController->ChangeAgent);
    EXPECT_EQ(EnabledRenderers(hero), renderers);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no troop 424242"), 1);
    hero->ExitChangeAgent();
    EXPECT_EQ(EnabledRenderers(hero), renderers);
}

TEST_F(CarrierTest, TransformationBuffsStartAndEndTheirAvatars) {
    Agent* hero = SpawnHero();
    // The buff's value is the troop id of the avatar. The avatar is there right after the trigger
    // and gone right after RemoveRunningBuff, with no frame stepped.
    auto data = std::make_shared<BuffData>();
    data->Id = 7701;
    data->AffectType = BuffType::ChangeAgent;
    data->AffectValue = AvatarTroopId;
    data->Duration = -1;
    data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OnHit};
    // Created only if absent, because emplace on an existing table would throw away the rows
    // already in it. TriggerBuff receives only ids, so the row must be stored first.
    if (!GameDataManager::BuffDataDic) GameDataManager::BuffDataDic.emplace();
    (*GameDataManager::BuffDataDic)[7701] = data;
    const std::vector<int> ids{7701};
    hero->BuffManager()->TriggerBuff(BuffTriggerEvent::OnHit, &ids, nullptr, 0, Vector3::zero, false);
    ASSERT_TRUE(hero->ChangeAgentController->ChangeAgent);
    EXPECT_EQ(EnabledRenderers(hero), 0);
    hero->BuffManager()->RemoveRunningBuff(7701);
    EXPECT_FALSE(hero->ChangeAgentController->ChangeAgent);
    EXPECT_GT(EnabledRenderers(hero), 0);
}

// Three calls leave two entries, as the same zombie is added twice. AddSummonsLife and
// DestroySummonsById go by troop id, so they reach the 1001 zombie (5 + 2.5 = 7.5) and leave the
// 1002 one alive.
TEST_F(CarrierTest, SummonsAreListedOnceAndDestroyedByTroop) {
    Agent* hero = SpawnHero();
    Agent* a = Spawn(1001, EnemyGrade::Normal, AgentUtils::GroupPlayerId);
    Agent* b = Spawn(1002, EnemyGrade::Normal, AgentUtils::GroupPlayerId);
    hero->AddSummons(a);
    hero->AddSummons(a);
    hero->AddSummons(b);
    EXPECT_EQ(hero->SummonsAgents.size(), 2u);
    a->Life = 5;
    hero->AddSummonsLife(1001, 2.5f);
    EXPECT_FLOAT_EQ(a->Life, 7.5f);
    hero->DestroySummonsById(1001);
    EXPECT_FALSE(a->IsAliving());
    EXPECT_TRUE(b->IsAliving());
    hero->RemoveSummons(b);
    // The one entry left is the zombie killed above: DestroySummonsById ends the actor but does
    // not take it off the list at once.
    EXPECT_EQ(hero->SummonsAgents.size(), 1u);
}

// ---- Tools ----

class ToolTest : public CarrierTest {
protected:
    // Gives the hero an animator for the swing parameters and registers a single tool, for wood.
    // Stone has none, and the tests below depend on that gap.
    void SetUp() override {
        CarrierTest::SetUp();
        hero = SpawnHero();
        engine::Animator* animator = hero->gameObject()->AddComponent<engine::Animator>();
        hero->animator = animator;
        ToolSystem::toolInfos.emplace();
        ToolSystem::toolInfoDict.clear();
        auto axe = std::make_shared<ToolInfo>();
        axe->ToolType = StackType::Wood;
        axe->PrefabPath = "Weapons/100";
        ToolSystem::toolInfos->push_back(axe);
        ToolSystem::toolInfoDict[StackType::Wood].push_back(axe);
    }

    // A resource is reduced to a unit with a stack type; the tests set nothing else on it.
    Unit* Resource(StackType type) {
        Unit* unit = Make("unit")->AddComponent<Unit>();
        unit->StackType = type;
        return unit;
    }

    // Returns null both when the hero has no instance table yet and when the table has no entry
    // for the type, so a test that must tell these apart looks at useToolInstances itself.
    engine::GameObject* Model(StackType type) const {
        if (!hero->useToolInstances) return nullptr;
        const auto found = hero->useToolInstances->find(type);
        return found == hero->useToolInstances->end() ? nullptr : found->second.Get();
    }

    Agent* hero = nullptr;
};

// The other stack types and a null unit leave the hero idle. The last check shows that the
// instance table is not even created until gathering really starts.
TEST_F(ToolTest, OnlyWoodAndStoneStartGathering) {
    for (const StackType type : {StackType::Coin, StackType::Package, StackType::None}) {
        hero->UseTool(Resource(type));
        EXPECT_FALSE(hero->IsUseTool) << static_cast<int>(type);
        EXPECT_EQ(hero->UseToolStackType, StackType::None);
    }
    hero->UseTool(nullptr);
    EXPECT_FALSE(hero->IsUseTool);
    EXPECT_FALSE(hero->useToolInstances);
}

TEST_F(ToolTest, StoneWhileGatheringWoodSwitchesTheSwingButKeepsTheAxe) {
    hero->UseTool(Resource(StackType::Wood));
    ASSERT_TRUE(hero->IsUseTool);
    engine::GameObject* axe = Model(StackType::Wood);
    ASSERT_NE(axe, nullptr);

    // Stone arrives with no reset in between. The stack type changes, but the axe stays out and no
    // stone model is looked for, hence no warning. DoUseTool then has to set one animator flag and
    // clear the other.
    hero->UseTool(Resource(StackType::Stone));
    EXPECT_EQ(hero->UseToolStackType, StackType::Stone);
    EXPECT_EQ(Model(StackType::Stone), nullptr) << "no second model";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no tool for stack type"), 0);
    hero->DoUseTool();
    EXPECT_TRUE(hero->animator->GetBool("Stone"));
    EXPECT_FALSE(hero->animator->GetBool("Wood"));
    EXPECT_TRUE(axe->activeSelf());

    // By now the current type is stone, which has no model. Hiding only the model of the current
    // type would leave the axe in view.
    hero->ResetUseTool();
    EXPECT_FALSE(hero->IsUseTool);
    EXPECT_EQ(hero->UseToolStackType, StackType::None);
    EXPECT_FALSE(axe->activeSelf()) << "the axe goes with the use, though the use ended on stone";

    // Comparing pointers proves that the model is kept between uses and shown again, not created
    // anew.
    hero->UseTool(Resource(StackType::Wood));
    EXPECT_EQ(Model(StackType::Wood), axe) << "the stored model comes back";
    EXPECT_TRUE(axe->activeSelf());
}

// Here stone comes first, unlike in the switch above, so a model is looked for and the warning
// appears once. Gathering goes on without one.
TEST_F(ToolTest, AStackTypeWithoutAToolShowsNoModelAndSaysSo) {
    hero->UseTool(Resource(StackType::Stone));
    EXPECT_TRUE(hero->IsUseTool);
    EXPECT_EQ(Model(StackType::Stone), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no tool for stack type 2"), 1);
}

}  // namespace
}  // namespace agenttest
