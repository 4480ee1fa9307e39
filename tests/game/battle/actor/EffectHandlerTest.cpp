/*
 * Runs effect handlers through their life on an engine stepped by hand: hidden after Init, shown
 * after a delay, and returned to the pool when their life ends, their owner despawns them or their
 * anchor is lost. Each test builds a template, spawns a copy through the battle manager, calls
 * Init and steps frames before looking at the result. Init only schedules the showing, so at least
 * one frame must pass even without a delay. The pool, the battle manager and the time scale are
 * global, so the fixture prepares and resets them around each test.
 */
#include "game/battle/actor/EffectHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Real seconds per frame. Expected times below keep at least a frame or so away from the moment
// something changes, since a change only shows on a frame.
constexpr float kStep = 0.05f;

// Hidden means spawned but inactive, which is how an effect waits out its delay; Pooled means no
// longer spawned, whatever its active flag says.
enum class Seen { Hidden, Shown, Pooled };

// Lets the tests compare states as text, so a failure prints a word and not a number.
const char* Name(Seen seen) {
    switch (seen) {
        case Seen::Hidden: return "hidden";
        case Seen::Shown: return "shown";
        case Seen::Pooled: return "pooled";
    }
    return "?";
}

// A runtime of its own per test, the spawn pool and the battle object manager, and effect templates
// spawned through the manager as the game does.
class EffectHandlerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::LogCapture logs;
    std::vector<engine::Ref<engine::GameObject>> templates;
    float clock = 0;  // real seconds stepped since the test began

    void SetUp() override {
        GamePoolManager::instance.Initial();
        Game::Core::BattleManager::instance = std::make_unique<Game::Core::BattleManager>();
    }

    void TearDown() override {
        // The pool goes before the templates it was built from, which are destroyed only once
        // nothing is spawned from them any more.
        GamePoolManager::instance.Release();
        Game::Core::BattleManager::instance.reset();
        for (const auto& made : templates) engine::Object::DestroyImmediate(made.Get());
        // A failed ASSERT leaves a test before its own reset, so the scale is put back here too;
        // otherwise the next test would run at the wrong speed.
        engine::Time::SetTimeScale(1);
    }

    // The template's root carries the handler; `setUp` sets it and adds children before it is pooled.
    template <class SetUp>
    engine::GameObject* MakeTemplate(const std::string& name, SetUp setUp) {
        engine::GameObject* root = engine::GameObject::CreateTemplate(name);
        templates.emplace_back(root);
        setUp(*root, *root->AddComponent<EffectHandler>());
        GamePoolManager::instance.CreateTemplatePool(root, 0, 0);
        return root;
    }

    // Spawning needs a current battle manager, so a test that removes the manager has to spawn
    // first. The copy starts at the origin without rotation, which later checks rely on to tell
    // whether the handler moved or turned it.
    EffectHandler* Spawn(engine::GameObject* prefab) {
        engine::GameObject* spawned =
            Game::Core::BattleManager::Current()->GameFxSpawner(prefab, Vector3::zero, Quaternion::identity);
        return spawned ? spawned->GetComponent<EffectHandler>() : nullptr;
    }

    void StepFor(float seconds) {
        // The frame count is rounded, not cut off: 0.35 / 0.05 may come out just under 7 as
        // floats, and cutting it off would lose a frame. A negative time gives a negative count
        // and steps nothing.
        for (int frames = static_cast<int>(std::lround(seconds / kStep)); frames > 0; --frames) {
            runtime.Step(kStep);
            clock += kStep;
        }
    }
    // Measures from the last time the clock was set to 0, so a test with several cases must reset
    // it for each of them.
    void StepUntil(float realSeconds) { StepFor(realSeconds - clock); }

    static Seen SeenAs(EffectHandler* handler) {
        // The pool is asked first, because an effect that went back to it could otherwise be taken
        // for one still waiting to be shown.
        if (!GamePoolManager::instance.IsSpawned(handler->transform())) return Seen::Pooled;
        return handler->gameObject()->activeInHierarchy() ? Seen::Shown : Seen::Hidden;
    }

    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, parent.transform());
    }
};

// Compares each component as it stands, without wrapping, so Euler angles of 0 and 360 would count
// as different.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- Life ----

TEST_F(EffectHandlerTest, ShowsAfterItsDelayAndReturnsToThePoolWhenItsLifeIsOver) {
    struct Case {
        const char* name;
        float delay;
        float life;
        bool unscaled;
        float timeScale;
        std::vector<std::pair<float, Seen>> checks;  // real seconds after Init
    };
    // With a delay of 0.5 and a life of 2 the effect goes at about 2.5 s, because life counts from
    // the showing and not from Init. At half speed a life of 1 takes 2 real seconds, unless it
    // runs on unscaled time, where it still takes 1.
    const Case cases[] = {
        {"delay 0.5, life 2", 0.5f, 2, false, 1, {{0.4f, Seen::Hidden}, {0.65f, Seen::Shown}, {2.4f, Seen::Shown},
                                                   {2.65f, Seen::Pooled}}},
        {"life 0 stays", 0, 0, false, 1, {{0.2f, Seen::Shown}, {12, Seen::Shown}}},
        {"game time at half speed", 0, 1, false, 0.5f, {{1.9f, Seen::Shown}, {2.2f, Seen::Pooled}}},
        {"unscaled time at half speed", 0, 1, true, 0.5f, {{0.9f, Seen::Shown}, {1.2f, Seen::Pooled}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* prefab = MakeTemplate(c.name, [&](engine::GameObject&, EffectHandler& fx) {
            fx.Delay = c.delay;
            fx.Life = c.life;
        });
        engine::Time::SetTimeScale(c.timeScale);
        EffectHandler* fx = Spawn(prefab);
        ASSERT_NE(fx, nullptr);
        fx->Init(nullptr, c.life, c.unscaled);
        // Even with a delay of 0 the effect is still hidden here, as no frame has run since Init.
        EXPECT_EQ(SeenAs(fx), Seen::Hidden);
        // Earlier cases have moved the clock on, and the check times count from this Init.
        clock = 0;
        for (const auto& [at, expected] : c.checks) {
            StepUntil(at);
            EXPECT_STREQ(Name(SeenAs(fx)), Name(expected)) << "at " << at << " s";
        }
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(EffectHandlerTest, AnEndlessEffectGoesWhenItsOwnerDespawnsIt) {
    engine::GameObject* prefab = MakeTemplate("Aura", [](engine::GameObject&, EffectHandler& fx) { fx.Life = 0; });
    EffectHandler* fx = Spawn(prefab);
    fx->Init(nullptr, 0);
    // A hundred frames with a life of 0: no end of life may come by itself.
    StepFor(5);
    ASSERT_EQ(SeenAs(fx), Seen::Shown);
    fx->DespawnNow();
    // No frame is stepped in between, so the return to the pool has to happen inside DespawnNow.
    EXPECT_EQ(SeenAs(fx), Seen::Pooled);
}

TEST_F(EffectHandlerTest, APendingShowingIsDroppedWhenCancelledOrDespawned) {
    engine::GameObject* prefab = MakeTemplate("Late", [](engine::GameObject&, EffectHandler& fx) { fx.Delay = 0.5f; });
    struct Case {
        const char* name;
        void (*cancel)(EffectHandler&);
        Seen after;
    };
    const Case cases[] = {
        {"ForceCancel", [](EffectHandler& fx) { fx.ForceCancel(); }, Seen::Hidden},
        {"despawned by its owner", [](EffectHandler& fx) { fx.DespawnNow(); }, Seen::Pooled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectHandler* fx = Spawn(prefab);
        fx->Init(nullptr, 3);
        // The cancel comes at 0.2 s, before the showing due at 0.5 s; the next second then runs
        // well past that moment.
        StepFor(0.2f);
        c.cancel(*fx);
        StepFor(1);
        EXPECT_STREQ(Name(SeenAs(fx)), Name(c.after));
        // Checked apart from the state, because a showing that outlived the despawn would switch
        // the object on while it still counts as Pooled.
        EXPECT_FALSE(fx->gameObject()->activeSelf());
    }
}

TEST_F(EffectHandlerTest, ARestartedEffectIsShownOnceFromItsNewInit) {
    engine::GameObject* prefab = MakeTemplate("Again", [](engine::GameObject&, EffectHandler& fx) {
        fx.Delay = 0.5f;
        fx.Life = 1;
    });
    EffectHandler* fx = Spawn(prefab);
    fx->Init(nullptr, 1);
    StepFor(0.3f);
    fx->Init(nullptr, 1);  // the first showing would have come at 0.5 s
    // Now 0.65 s after the first Init, past its showing at 0.5 s, but only 0.35 s after the
    // second. A showing left over from the first Init would be visible here.
    StepFor(0.35f);
    EXPECT_EQ(SeenAs(fx), Seen::Hidden);
    // Brings the second Init to 0.65 s, past its own delay of 0.5 s and well inside its life of 1
    // s.
    StepFor(0.3f);
    EXPECT_EQ(SeenAs(fx), Seen::Shown);
}

TEST_F(EffectHandlerTest, WithoutABattleObjectManagerNothingReturnsToThePool) {
    engine::GameObject* prefab = MakeTemplate("Orphan", [](engine::GameObject&, EffectHandler& fx) { fx.Life = 0.5f; });
    EffectHandler* fx = Spawn(prefab);
    fx->Init(nullptr, 0.5f);
    // Removed only after the spawn, which needs it. From here neither the end of the life at 0.5 s
    // nor DespawnNow can return the effect, and both must pass without a crash and leave it shown.
    Game::Core::BattleManager::instance.reset();
    StepFor(1);
    fx->DespawnNow();
    EXPECT_EQ(SeenAs(fx), Seen::Shown);
}

// ---- Anchor ----

TEST_F(EffectHandlerTest, InitWithAnAnchorPlacesTheEffectWhereTheAnchorIsWhenShown) {
    engine::GameObject* prefab = MakeTemplate("Hit", [](engine::GameObject&, EffectHandler& fx) { fx.Delay = 0.3f; });
    engine::GameObject* anchor = engine::GameObject::Create("ef_01");
    anchor->transform()->SetPosition({1, 0, 0});
    EffectHandler* fx = Spawn(prefab);
    fx->Init(anchor->transform(), 3);

    const Quaternion turned = Quaternion::Euler({0, 90, 0});
    // The anchor moves after Init but before the showing at 0.3 s, so a position taken during Init
    // would give {1, 0, 0} and fail.
    anchor->transform()->SetPositionAndRotation({4, 1, 2}, turned);
    StepFor(0.5f);
    ASSERT_EQ(SeenAs(fx), Seen::Shown);
    ExpectNear(fx->transform()->position(), {4, 1, 2});
    EXPECT_TRUE(fx->transform()->rotation() == turned);

    // Not attached: it stays where it was shown.
    anchor->transform()->SetPosition({9, 9, 9});
    StepFor(0.2f);
    ExpectNear(fx->transform()->position(), {4, 1, 2});
}

TEST_F(EffectHandlerTest, AnAttachedEffectFollowsItsAnchorAndTakesItsRotationWhenAsked) {
    for (bool attachRotation : {true, false}) {
        SCOPED_TRACE(attachRotation ? "with rotation" : "position only");
        engine::GameObject* prefab =
            MakeTemplate(attachRotation ? "FollowTurn" : "Follow", [&](engine::GameObject&, EffectHandler& fx) {
                fx.Attach = true;
                fx.AttachRotation = attachRotation;
            });
        engine::GameObject* anchor = engine::GameObject::Create("ef_01");
        EffectHandler* fx = Spawn(prefab);
        fx->Init(anchor->transform(), 3);
        // The effect is shown while the anchor is still at its starting place, so the later match
        // comes from following and not from the placing at the showing.
        StepFor(0.1f);

        const Quaternion turned = Quaternion::Euler({0, 90, 0});
        anchor->transform()->SetPositionAndRotation({3, 0, -2}, turned);
        // One frame must be enough to catch up with the anchor.
        StepFor(kStep);
        ExpectNear(fx->transform()->position(), {3, 0, -2});
        // One check covers both cases: the rotations must match when rotation is attached and must
        // differ when only the position is.
        EXPECT_EQ(fx->transform()->rotation() == turned, attachRotation);
        engine::Object::DestroyImmediate(anchor);
    }
}

TEST_F(EffectHandlerTest, AnAttachedEffectWhoseAnchorIsLostReturnsToThePoolInThatFrame) {
    engine::GameObject* prefab = MakeTemplate("Shield", [](engine::GameObject&, EffectHandler& fx) {
        fx.Attach = true;
        // With no end of life, losing the anchor is the only thing that can send the effect back
        // to the pool.
        fx.Life = 0;
    });
    struct Case {
        const char* name;
        void (*lose)(engine::GameObject*);
    };
    const Case cases[] = {
        {"anchor deactivated", [](engine::GameObject* anchor) { anchor->SetActive(false); }},
        {"anchor's parent deactivated",
         [](engine::GameObject* anchor) { anchor->transform()->parent()->gameObject()->SetActive(false); }},
        {"anchor destroyed", [](engine::GameObject* anchor) { engine::Object::DestroyImmediate(anchor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* actor = engine::GameObject::Create("Actor");
        engine::GameObject* anchor = Child(*actor, "ef_01");
        EffectHandler* fx = Spawn(prefab);
        fx->Init(anchor->transform(), 0);
        StepFor(0.1f);
        ASSERT_EQ(SeenAs(fx), Seen::Shown);
        c.lose(anchor);
        // A single frame on purpose: an effect that lingered for a second frame after losing its
        // anchor would fail.
        runtime.Step(kStep);
        EXPECT_STREQ(Name(SeenAs(fx)), Name(Seen::Pooled));
        engine::Object::DestroyImmediate(actor);
    }
}

// ---- Camera ----

TEST_F(EffectHandlerTest, FacesTheBattleCameraOnlyDuringABattleWithACamera) {
    engine::GameObject* prefab = MakeTemplate("Board", [](engine::GameObject&, EffectHandler& fx) {
        fx.FaceToCamera = true;
        fx.Life = 0;
    });
    // Angles clearly away from the spawn rotation, so an effect that never turned cannot pass for
    // one that faces the camera.
    const Vector3 cameraAngles{30, 45, 0};
    struct Case {
        const char* name;
        bool menu;
        GameState state;
        bool rig;
        bool faces;
    };
    // The level-up screen still counts as battle, while a ready menu does not. The last two cases
    // each take away one thing the handler needs, and it must then leave the rotation alone.
    const Case cases[] = {
        {"playing", true, GameState::Playing, true, true},
        {"level-up screen", true, GameState::LevelUp, true, true},
        {"menu ready", true, GameState::Ready, true, false},
        {"no camera rig", true, GameState::Playing, false, false},
        {"no menu", false, GameState::Playing, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* worldObject = engine::GameObject::Create("GameWorld");
        GameWorld* world = worldObject->AddComponent<GameWorld>();
        if (c.rig) {
            world->CameraBase = engine::GameObject::Create("CameraBase");
            engine::GameObject* lens = Child(*world->CameraBase, "Main Camera");
            lens->AddComponent<engine::Camera>();
            // The camera is turned and its base is not, so an effect that copied the base's
            // rotation would fail.
            lens->transform()->SetEulerAngles(cameraAngles);
        }
        engine::GameObject* menuObject = nullptr;
        if (c.menu) {
            menuObject = engine::GameObject::Create("GameMenu");
            GameMenu* menu = menuObject->AddComponent<GameMenu>();
            // The menu starts Ready on its first frame; the battle's state is set after it.
            StepFor(kStep);
            menu->state = c.state;
        }
        EffectHandler* fx = Spawn(prefab);
        fx->Init(nullptr, 0);
        StepFor(0.1f);

        if (c.faces) {
            ExpectNear(fx->transform()->eulerAngles(), cameraAngles);
        } else {
            // Identity is the rotation the effect was spawned with, so this means that the handler
            // did not touch it.
            EXPECT_TRUE(fx->transform()->rotation() == Quaternion::identity);
        }
        // World and menu are never passed to the handler, so what one case built must be gone
        // before the next. The last case would fail if a menu from an earlier one were still
        // there.
        fx->DespawnNow();
        if (world->CameraBase) engine::Object::DestroyImmediate(world->CameraBase.Get());
        if (menuObject) engine::Object::DestroyImmediate(menuObject);
        engine::Object::DestroyImmediate(worldObject);
    }
}

// ---- Particles and looks ----

TEST_F(EffectHandlerTest, SyncedParticlesStopEmittingSoTheLastOnesDieWithTheEffect) {
    struct Case {
        const char* name;
        float effectLife;
        float particleLife;
        float duration;
        bool loop;
    };
    // Emission lasts for the effect's life less the particles' life: 3 - 1 = 2. Particles that
    // outlive the effect would give 3 - 4 = -1, which is held at 0. Looping is turned off in both
    // cases, and with a life of 0 the made duration of 5 and the loop remain.
    const Case cases[] = {
        {"particles of 1 s in a life of 3 s", 3, 1, 2, false},
        {"particles outliving the effect", 3, 4, 0, false},
        {"no life given: left as made", 0, 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ParticleSystem* madeSystem = nullptr;
        engine::GameObject* prefab = MakeTemplate(c.name, [&](engine::GameObject& root, EffectHandler& fx) {
            fx.SyncParticeLife = true;
            // The template's own life is 0, so the durations expected below can only come from the
            // life passed to Init.
            fx.Life = 0;
            madeSystem = Child(root, "Sparks")->AddComponent<engine::ParticleSystem>();
            madeSystem->main.startLifetime = c.particleLife;
            madeSystem->main.duration = 5;
            madeSystem->main.loop = true;
        });
        ASSERT_NE(madeSystem, nullptr);
        EffectHandler* fx = Spawn(prefab);
        // Nothing here fills this list; the handler collects the systems among its children by
        // itself.
        ASSERT_EQ(fx->particleSystems.size(), 1u);
        engine::ParticleSystem* system = fx->particleSystems[0].Get();
        ASSERT_NE(system, madeSystem);  // the spawned copy's own system

        fx->Init(nullptr, c.effectLife);
        StepFor(kStep);
        ASSERT_EQ(SeenAs(fx), Seen::Shown);
        EXPECT_FLOAT_EQ(system->main.duration, c.duration);
        EXPECT_EQ(system->main.loop, c.loop);
        if (c.effectLife > 0) {
            EXPECT_TRUE(system->isPlaying());
        }
        fx->DespawnNow();
    }
}

TEST_F(EffectHandlerTest, SyncedParticlesEmitForTheEffectLifeLessTheirOwnLife) {
    engine::GameObject* prefab = MakeTemplate("Burst", [](engine::GameObject& root, EffectHandler& fx) {
        fx.SyncParticeLife = true;
        auto* system = Child(root, "Sparks")->AddComponent<engine::ParticleSystem>();
        system->main.startLifetime = 1;
    });
    EffectHandler* fx = Spawn(prefab);
    fx->Init(nullptr, 3);
    StepFor(kStep);
    engine::ParticleSystem* system = fx->particleSystems[0].Get();
    // Now about 1.85 s after Init, just before emission ends at 3 - 1 = 2 s; the next step goes
    // just past it.
    StepFor(1.8f);
    EXPECT_TRUE(system->isEmitting());
    StepFor(0.3f);
    EXPECT_FALSE(system->isEmitting());
    // Particles sent out shortly before 2 s live for 1 s, so they fade at about 3 s, together with
    // the effect.
    EXPECT_GT(system->particleCount(), 0);  // the last ones still live out
}

TEST_F(EffectHandlerTest, ShowsOneAppearanceAtRandomEachTime) {
    engine::GameObject* prefab = MakeTemplate("Looks", [](engine::GameObject& root, EffectHandler& fx) {
        fx.Life = 0;
        for (const char* name : {"A", "B", "C"}) fx.Appearances.emplace_back(Child(root, name));
    });
    EffectHandler* fx = Spawn(prefab);
    // The references must point into the spawned copy and not at the template's children, and no
    // look may be visible before the first Init.
    for (const auto& look : fx->Appearances) {
        ASSERT_TRUE(look);
        EXPECT_TRUE(look->transform()->IsChildOf(fx->transform()));
        EXPECT_FALSE(look->activeSelf());
    }
    // A fixed seed makes the run repeatable. With free draws, 20 uses would leave out one of the
    // three looks about once in a thousand runs.
    engine::Random::InitState(7);
    std::set<int> chosen;
    for (int use = 0; use < 20; ++use) {
        // The same effect is started again without a despawn, so each Init has to hide the look of
        // the previous use; otherwise more than one would be counted.
        fx->Init(nullptr, 0);
        StepFor(kStep);
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            if (fx->Appearances[i]->activeSelf()) {
                ++shown;
                chosen.insert(i);
            }
        }
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(chosen.size(), 3u);
}

}  // namespace
