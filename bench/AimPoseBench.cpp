// The after-frame aim pose of 200 armed actors on humanoid rigs: look tracking of torso and head,
// the arm's aim and the off hand's two-bone IK onto the grip. Its peer is the animator step of the
// same 200 actors (states advanced, pose written onto the bones), run in the same program; the
// frame benchmark runs both, as a battle frame does. Allocations per frame are counted after a
// warm-up in each.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/movement/AimPose.h"

namespace {

constexpr int kActors = 200;
constexpr float kFrame = 1.0f / 60.0f;

struct Armed {
    engine::Animator* animator = nullptr;
    AimPose pose;
    AimPoseFrame frame;
};

engine::Transform* Socket(const char* name, engine::Transform* parent, engine::Vector3 offset) {
    engine::Transform* socket = engine::GameObject::Create(name, parent)->transform();
    socket->SetPosition(parent->position() + offset);
    socket->SetRotation(engine::Quaternion::identity);
    return socket;
}

// Actors in a grid, arms held forward, each aiming at a point of its own and gripping its weapon.
std::vector<std::unique_ptr<Armed>>& Actors() {
    static std::vector<std::unique_ptr<Armed>>* actors = [] {
        static engine::Runtime runtime;
        runtime.time().deltaTime = kFrame;
        auto controller = std::make_shared<engine::AnimatorController>("Actor");
        controller->AddState(0, "Idle", 1.0f, true);
        controller->AddState(0, "Walk", 0.8f, true);
        const int weapon = controller->AddLayer("WeaponActions", 1.0f);
        controller->AddState(weapon, "Aim", 1.0f, true);
        auto* made = new std::vector<std::unique_ptr<Armed>>();
        for (int i = 0; i < kActors; ++i) {
            auto armed = std::make_unique<Armed>();
            engine::GameObject* object = engine::GameObject::Create("actor");
            object->transform()->SetPosition({static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) * 2.0f});
            object->transform()->SetRotation(engine::Quaternion::Euler(0.0f, static_cast<float>(i * 7 % 360), 0.0f));
            armed->animator = object->AddComponent<engine::Animator>(controller);
            armed->animator->SetAvatar(engine::BuildHumanoidRig(*object->transform()));
            engine::Animator& a = *armed->animator;
            a.SetBoneLocalRotation(engine::HumanBodyBones::RightUpperArm, engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
            a.SetBoneLocalRotation(engine::HumanBodyBones::LeftUpperArm, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
            a.SetBoneLocalRotation(engine::HumanBodyBones::RightLowerArm, engine::Quaternion::Euler(0.0f, -20.0f, 0.0f));
            a.SetBoneLocalRotation(engine::HumanBodyBones::LeftLowerArm, engine::Quaternion::Euler(0.0f, 20.0f, 0.0f));
            a.Evaluate();
            engine::Transform* weaponR = Socket("WeaponR", a.GetBoneTransform(engine::HumanBodyBones::RightHand), {0.0f, 0.0f, 0.05f});
            engine::Transform* weaponL = Socket("WeaponL", a.GetBoneTransform(engine::HumanBodyBones::LeftHand), {0.0f, 0.0f, 0.05f});
            engine::Transform* grip = Socket("Grip", weaponR, {-0.25f, -0.02f, -0.2f});
            armed->pose.Wake(*object, &a, weaponR);
            armed->pose.TakeBones(&a);
            AimPoseFrame& frame = armed->frame;
            frame.IsAiming = true;
            frame.isShooting = i % 3 == 0;
            frame.alignRightHandToAim = i % 2 == 0;
            frame.WeaponR = weaponR;
            frame.WeaponL = weaponL;
            frame.handIKTarget = grip;
            frame.AimPosition = object->transform()->position() +
                                engine::Quaternion::Euler(0.0f, static_cast<float>(i * 13 % 120) - 60.0f, 0.0f) *
                                    engine::Vector3(0.0f, 1.5f, 8.0f);
            made->push_back(std::move(armed));
        }
        return made;
    }();
    return *actors;
}

void AnimatorStep() {
    for (auto& armed : Actors()) armed->animator->Update(kFrame);
}

void AimPoseStep() {
    for (auto& armed : Actors()) armed->pose.UpdateAimBehaviour(armed->frame, armed->animator);
}

template <void (*Step)()>
void RunFrames(benchmark::State& state) {
    Actors();
    for (int i = 0; i < 10; ++i) {
        AnimatorStep();
        AimPoseStep();
    }
    long long made = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        Step();
        made += benchalloc::allocations.load() - before;
    }
    state.counters["actors"] = kActors;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

void FullFrame() {
    AnimatorStep();
    AimPoseStep();
}

// The peer: the animator step alone.
void BM_AnimatorStep(benchmark::State& state) { RunFrames<AnimatorStep>(state); }
// Look tracking, aim pose and hand IK, on the pose the animator left (its state between frames is
// what the last aim pose wrote; the arithmetic is the same).
void BM_AimPose(benchmark::State& state) { RunFrames<AimPoseStep>(state); }
// Both, as a battle frame runs them.
void BM_AnimatorStepThenAimPose(benchmark::State& state) { RunFrames<FullFrame>(state); }

BENCHMARK(BM_AnimatorStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AimPose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorStepThenAimPose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
