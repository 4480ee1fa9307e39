// The animators of a crowd: 1,000 actors on human rigs, each playing the battle's actor states (Idle,
// Walk and Dead, without clips), its parameters written every frame as the actor controller writes
// them for a walking enemy (a third of them firing), a few actors switching state each frame, then
// every animator stepped as the engine steps it. Against its peer in the same run: the least work that
// gives the same result, a plain record per actor with its parameters and state time, advanced in a
// loop (the rigs already hold their pose, which nothing changes). Allocations are counted per frame
// after warm-up; both report the same state hash, taken after the same number of frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameterId.h"
#include "engine/animation/Humanoid.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Object.h"
#include "engine/object/Runtime.h"

namespace {

using engine::Animator;
using engine::AnimatorParameterId;

constexpr int kActors = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// One actor in fifty switches between walking and standing each frame, about as often as in a battle.
constexpr int kSwitchEvery = 50;
constexpr long long kHashFrame = 120;

constexpr AnimatorParameterId kSpeed{"Speed"};
constexpr AnimatorParameterId kMoveSpeed{"MoveSpeed"};
constexpr AnimatorParameterId kX{"X"};
constexpr AnimatorParameterId kY{"Y"};
constexpr AnimatorParameterId kAiming{"Aiming"};
constexpr AnimatorParameterId kRunStop{"RunStop"};
constexpr AnimatorParameterId kReloading{"Reloading"};
constexpr AnimatorParameterId kFiring{"Firing"};
constexpr AnimatorParameterId kDead{"Dead"};
constexpr AnimatorParameterId kArmed{"Armed"};
constexpr AnimatorParameterId kWeaponBodyType{"WeaponBodyType"};
constexpr AnimatorParameterId kWeaponType{"WeaponType"};
constexpr AnimatorParameterId kAttackSpeed{"AttackSpeed"};
constexpr AnimatorParameterId kReloadSpeed{"ReloadSpeed"};

// The other components of an actor (agent, controller, body, movement): the animator's object has them.
class Part : public engine::MonoBehaviour {};

// What the actor controller hands its animator in a frame.
struct Drive {
    bool aiming;
    bool firing;
    float forward, turn, speed, moveSpeed;
};

Drive DriveOf(int actor, long long frame) {
    const float phase = static_cast<float>(actor) * 0.37f + static_cast<float>(frame) * 0.05f;
    return {true, actor % 3 == 0, std::cos(phase), std::sin(phase), 1.5f + 0.5f * std::sin(phase * 0.5f), 2.0f};
}

bool Walking(int actor, long long frame) { return ((frame + actor) / kSwitchEvery) % 2 == 0; }
bool Switches(int actor, long long frame) { return (frame + actor) % kSwitchEvery == 0; }

std::uint64_t Mix(std::uint64_t hash, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 0x100000001b3ull;
}

struct AnimatedCrowd {
    engine::Runtime runtime;
    std::vector<Animator*> animators;

    AnimatedCrowd() {
        auto controller = std::make_shared<engine::AnimatorController>("StandInActor");
        controller->AddState(0, "Idle", 1.0f, true);
        controller->AddState(0, "Walk", 1.0f, true);
        controller->AddState(0, "Dead", 1.0f, false);
        engine::GameObject* prefab = engine::GameObject::CreateTemplate("Actor");
        prefab->AddComponent<Part>();
        Animator* animator = prefab->AddComponent<Animator>(controller);
        animator->SetAvatar(engine::BuildHumanoidRig(*prefab->transform()));
        for (int i = 0; i < 4; ++i) prefab->AddComponent<Part>();
        for (int i = 0; i < kActors; ++i) {
            engine::GameObject* actor = engine::Object::Instantiate(prefab);
            Animator* made = actor->GetComponent<Animator>();
            // What the controller writes when it starts and takes its weapon.
            made->SetInteger(kWeaponBodyType, 0);
            made->SetInteger(kWeaponType, 0);
            made->SetBool(kArmed, false);
            made->SetBool(kReloading, false);
            made->SetFloat(kAttackSpeed, 1);
            made->SetFloat(kReloadSpeed, 1);
            made->SetBool("Dead", false);
            animators.push_back(made);
        }
    }

    // Out of line so that a profiler can count the animators' frames alone
    // (valgrind --tool=callgrind --toggle-collect='*AnimatedCrowd::Frame*').
    [[gnu::noinline]] void Frame(long long frame) {
        for (int i = 0; i < kActors; ++i) {
            Animator& anim = *animators[static_cast<std::size_t>(i)];
            const Drive drive = DriveOf(i, frame);
            if (drive.aiming) anim.SetBool(kRunStop, false);
            anim.SetBool(kAiming, drive.aiming);
            anim.SetBool(kReloading, false);
            anim.SetBool(kDead, false);
            anim.SetBool(kFiring, drive.firing);
            anim.SetFloat(kY, drive.forward, 0, kFrame);
            anim.SetFloat(kX, drive.turn, 0, kFrame);
            anim.SetFloat(kSpeed, drive.speed, 0, kFrame);
            anim.SetFloat(kMoveSpeed, drive.moveSpeed);
            if (Switches(i, frame)) anim.Play(Walking(i, frame) ? "Walk" : "Idle");
        }
        for (Animator* anim : animators) anim->Update(kFrame);
    }

    double Hash() const {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const Animator* anim : animators) {
            const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
            hash = Mix(hash, static_cast<float>(state.nameHash));
            hash = Mix(hash, state.normalizedTime);
            for (const AnimatorParameterId& id : {kY, kX, kSpeed, kMoveSpeed}) hash = Mix(hash, anim->GetFloat(id));
            for (const AnimatorParameterId& id : {kAiming, kFiring, kDead}) hash = Mix(hash, anim->GetBool(id) ? 1.0f : 0.0f);
        }
        return static_cast<double>(hash >> 24);
    }
};

// The peer's record of one actor: the same values, in one place.
struct Plain {
    int stateHash = engine::AnimatorNameHash("Idle");
    float time = 0;
    float y = 0, x = 0, speed = 0, moveSpeed = 0;
    float vy = 0, vx = 0, vspeed = 0;
    bool runStop = false, aiming = false, reloading = false, dead = false, firing = false;
};

struct PlainCrowd {
    std::vector<Plain> actors = std::vector<Plain>(kActors);

    void Frame(long long frame) {
        for (int i = 0; i < kActors; ++i) {
            Plain& actor = actors[static_cast<std::size_t>(i)];
            const Drive drive = DriveOf(i, frame);
            if (drive.aiming) actor.runStop = false;
            actor.aiming = drive.aiming;
            actor.reloading = false;
            actor.dead = false;
            actor.firing = drive.firing;
            actor.y = drive.forward;
            actor.vy = 0;
            actor.x = drive.turn;
            actor.vx = 0;
            actor.speed = drive.speed;
            actor.vspeed = 0;
            actor.moveSpeed = drive.moveSpeed;
            if (Switches(i, frame)) {
                const int next = engine::AnimatorNameHash(Walking(i, frame) ? "Walk" : "Idle");
                if (next != actor.stateHash) actor.time = 0;
                actor.stateHash = next;
            }
        }
        // Every state is one second long at speed 1.
        for (Plain& actor : actors) actor.time += kFrame;
    }

    double Hash() const {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const Plain& actor : actors) {
            hash = Mix(hash, static_cast<float>(actor.stateHash));
            hash = Mix(hash, actor.time);
            for (const float value : {actor.y, actor.x, actor.speed, actor.moveSpeed}) hash = Mix(hash, value);
            for (const bool value : {actor.aiming, actor.firing, actor.dead}) hash = Mix(hash, value ? 1.0f : 0.0f);
        }
        return static_cast<double>(hash >> 24);
    }
};

template <class Scene>
void Run(benchmark::State& state, Scene& scene) {
    // Every parameter known, and each actor has switched state a few times.
    constexpr long long kWarmUp = 4 * kSwitchEvery;
    long long frame = 0;
    for (; frame < kWarmUp; ++frame) scene.Frame(frame);
    const long long before = benchalloc::allocations.load();
    double hash = 0;
    for (auto _ : state) {
        scene.Frame(frame++);
        if (frame == kWarmUp + kHashFrame) {
            state.PauseTiming();
            hash = scene.Hash();
            state.ResumeTiming();
        }
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["actors"] = kActors;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["state_hash"] = hash;
}

void BM_Animators1000(benchmark::State& state) {
    AnimatedCrowd crowd;
    Run(state, crowd);
}
BENCHMARK(BM_Animators1000)->Unit(benchmark::kMicrosecond);
// Always the same 120 frames: the run to count instructions on.
BENCHMARK(BM_Animators1000)->Name("BM_Animators1000Counted")->Iterations(120)->Unit(benchmark::kMicrosecond);

void BM_PlainAnimation1000(benchmark::State& state) {
    PlainCrowd crowd;
    Run(state, crowd);
}
BENCHMARK(BM_PlainAnimation1000)->Unit(benchmark::kMicrosecond);

}  // namespace
