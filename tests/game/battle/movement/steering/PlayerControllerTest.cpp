// Aiming by touch on the battle screen: automatic aiming off hopeless maps, drags within the limits,
// the aim line's target events, and one virtual eye per screen.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/movement/PlayerController.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Vector3;

// Puts a player controller on a battle screen with a camera rig and drives it by touch calls,
// pointer positions and stepped frames. The menu state and map category come from callbacks, and
// the category is a fixture field that a test may change before Init. Aim events are recorded as
// strings in the order they arrive, so a test can compare whole sequences. Touch calls change the
// firing state at once, while drags and target events are worked out in the next frame that is not
// suspended.
class PlayerControllerTest : public agenttest::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        GameHelper::SetupLayerNames();
        cameraRig = engine::GameObject::Create("CameraBase");
        view = agenttest::Child(cameraRig.Get(), "Camera")->AddComponent<engine::Camera>();
        world->CameraBase = cameraRig.Get();
        screen = engine::GameObject::Create("BattlePanel");
        crossHair = agenttest::Child(screen.Get(), "CrossHair");
        controller = screen->AddComponent<PlayerController>();
        controller->CrossHairGroup = crossHair;
        menuOwner = engine::GameObject::Create("Menu");
        MenuContext::Owner = menuOwner.Get();
        MenuContext::State = [] { return GameState::Playing; };
        // Reads the field at each call, so a test can change the category later. The callback
        // holds this fixture, which is why TearDown clears the context.
        MenuContext::CurrentMapCategory = [this] { return category; };
        // Lets the hopeless-map tests aim by hand; TearDown sets it back to true because the
        // setting is static.
        UserData::IsAUTOAimInHopeless = false;
        EventDispatcher::AddEventListener(Texts::EventOnEnterAim, this, &PlayerControllerTest::OnEnter);
        EventDispatcher::AddEventListener(Texts::EventOnExitAim, this, &PlayerControllerTest::OnExit);
        // The pointer is static state too, so each test starts from the same place.
        engine::ui::Input::SetPointerPosition({0, 0});
    }

    void TearDown() override {
        EventDispatcher::RemoveEventListener(Texts::EventOnEnterAim, this, &PlayerControllerTest::OnEnter);
        EventDispatcher::RemoveEventListener(Texts::EventOnExitAim, this, &PlayerControllerTest::OnExit);
        MenuContext::Clear();
        UserData::IsAUTOAimInHopeless = true;
        for (const auto& object : {screen, cameraRig, menuOwner}) engine::Object::Destroy(object.Get());
        for (const auto& object : made) engine::Object::Destroy(object.Get());
        AgentTest::TearDown();
    }

    void OnEnter(engine::GameObject* object) { heard.push_back("enter " + object->name); }
    void OnExit() { heard.push_back("exit"); }

    // A fire target on the actor layer straight ahead of the camera.
    engine::GameObject* Target(const char* name, Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Kept so that TearDown can destroy it, whichever test made it.
        made.emplace_back(object);
        object->layer = GameHelper::ActorLayer;
        object->transform()->SetPosition(at);
        object->AddComponent<engine::SphereCollider>()->SetRadius(1);
        return object;
    }

    engine::Ref<engine::GameObject> cameraRig, screen, crossHair, menuOwner;
    std::vector<engine::Ref<engine::GameObject>> made;
    engine::Camera* view = nullptr;
    PlayerController* controller = nullptr;
    MapCategory category = MapCategory::Hopeless;
    std::vector<std::string> heard;
};

TEST_F(PlayerControllerTest, OffHopelessMapsTheBattleAimsByItself) {
    // Must come before Init, as the fixture's default is a hopeless map.
    category = MapCategory::Main;
    controller->Init();
    // A leftover aim of about 28 degrees in all, which has to fade to nearly zero within the 60
    // frames.
    controller->FireAngles = {20, -20, 0};
    // Has no effect here: on this map the touch does not start firing.
    controller->OnFireTouchDown();
    EXPECT_FALSE(controller->IsFiring);
    EXPECT_FALSE(world->IsPlayerCtrlAiming);
    StepFrames(60);
    EXPECT_FALSE(crossHair->activeSelf());
    EXPECT_LT(controller->FireAngles.magnitude(), 0.01f);
    // The aim point follows the view, 100 units out when nothing is met.
    const Vector3 expected = view->transform()->position() + view->transform()->forward() * PlayerController::AimDistance;
    EXPECT_LT((controller->AimPoint - expected).magnitude(), 0.5f);
}

TEST_F(PlayerControllerTest, DragsMoveTheAimOnlyWhileFiringAndStayWithinTheLimits) {
    controller->Init();
    StepFrames(1);
    EXPECT_TRUE(crossHair->activeSelf()) << "aiming by hand shows the cross hair";
    // A large jump without the fire control. The later touch must start from this position, or the
    // jump would be counted as a drag.
    engine::ui::Input::SetPointerPosition({500, 500});
    StepFrames(1);
    EXPECT_EQ(controller->FireAngles, Vector3::zero) << "no drag without the fire control";

    controller->OnFireTouchDown();
    ASSERT_TRUE(controller->IsFiring);
    EXPECT_TRUE(world->IsPlayerCtrlAiming);
    StepFrames(1);
    EXPECT_EQ(controller->FireAngles, Vector3::zero) << "a pointer that stands still adds nothing";
    struct Drag {
        engine::Vector2 to;
    };
    // Each jump is far larger than the limits allow and they go in different directions, so both
    // ends of the 30 degree range on x and y are tried.
    for (const Drag& d : {Drag{{5000, 500}}, Drag{{-9000, 9000}}, Drag{{20000, -20000}}, Drag{{-40000, 30000}}}) {
        engine::ui::Input::SetPointerPosition(d.to);
        StepFrames(1);
        EXPECT_LE(std::fabs(controller->FireAngles.x), 30.0f);
        EXPECT_LE(std::fabs(controller->FireAngles.y), 30.0f);
        EXPECT_EQ(controller->FireAngles.z, 0);
    }
    EXPECT_NE(controller->FireAngles, Vector3::zero);
    // One call both ends the firing and turns the automatic aim setting on.
    controller->OnClickBtnAUTOAim();
    EXPECT_FALSE(controller->IsFiring) << "the aim toggle ends the aiming";
    EXPECT_TRUE(UserData::IsAUTOAimInHopeless);
    EXPECT_FALSE(world->IsPlayerCtrlAiming);
}

TEST_F(PlayerControllerTest, OneTargetToAnotherEntersAgainWithoutAnExit) {
    controller->Init();
    // Drops whatever Init may have raised, so the list holds only the target changes below.
    heard.clear();
    // Ten units out, well inside the aim distance of 100.
    const Vector3 ahead = view->transform()->position() + view->transform()->forward() * 10;
    engine::GameObject* first = Target("First", ahead);
    controller->OnFireTouchDown();
    StepFrames(2);
    // The first target leaves and the second takes its place with no frame between, so the aim
    // line is never seen empty and no exit is raised.
    first->transform()->SetPosition(ahead + Vector3(0, 50, 0));
    Target("Second", ahead);
    StepFrames(2);
    controller->OnFireTouchUp();
    // The exit comes from this frame's update after the touch has ended.
    StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter First", "enter Second", "exit"}));
}

TEST_F(PlayerControllerTest, WhileSuspendedNothingChanges) {
    controller->Init();
    Target("First", view->transform()->position() + view->transform()->forward() * 10);
    controller->OnFireTouchDown();
    StepFrames(1);
    // Forgets the entry of the first target; what follows must come from the release alone.
    heard.clear();
    world->IsSuspended = true;
    // The release arrives during the suspension, but its exit event must wait for the first frame
    // after it.
    controller->OnFireTouchUp();
    engine::ui::Input::SetPointerPosition({900, 100});
    StepFrames(3);
    EXPECT_TRUE(heard.empty()) << "the target state waits";
    world->IsSuspended = false;
    StepFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"exit"});
}

TEST_F(PlayerControllerTest, StartingAgainKeepsOneVirtualEye) {
    controller->Init();
    // A second reference, so the eye can still be checked after its controller is gone.
    const engine::Ref<engine::GameObject> eye = controller->VirtualEye;
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->name, "VirtualEye");
    // Neither a second Init nor LoadAvatar may replace the eye or add another.
    controller->Init();
    controller->LoadAvatar();
    EXPECT_EQ(controller->VirtualEye.Get(), eye.Get());
    engine::Object::Destroy(screen.Get());
    // Destroy takes effect with the frame, so the reference is checked after one step.
    StepFrames(1);
    EXPECT_FALSE(eye) << "the eye goes with its screen";
}

}  // namespace
