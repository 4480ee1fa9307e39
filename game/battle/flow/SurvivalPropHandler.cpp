#include "game/battle/flow/SurvivalPropHandler.h"

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/BattleConditions.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/AudioController.h"
#include "game/core/GameTaskDispatcher.h"
#include "game/data/Texts.h"

void SurvivalPropHandler::Init(const PropInfo& info, IPropMaster* master) {
    SurvivalPropBase::Init(info, master);
    startTime = engine::Time::time();
    transform()->SetLocalScale(engine::Vector3::one);
    seq.Kill();
    seq = {};
}

void SurvivalPropHandler::KeepFlightFrames(int count) {
    static int kept = 0;
    if (count <= kept) return;
    // Never started: dropped, each frame goes back to the store unrun.
    std::vector<engine::Routine> made;
    made.reserve(static_cast<std::size_t>(count - kept));
    for (; kept < count; ++kept) made.push_back(Fly({}, {}, {}, false, 0.0f, 0.0f, {}, engine::Vector3::one));
}

float SurvivalPropHandler::FlightTime(float distance, float speed) {
    // At the hero's feet with no speed the ratio is 0/0: the cap holds for every case without a speed.
    if (!(speed > 0)) return MaxFlightTime;
    const float time = distance / (2 * speed);
    return time < MaxFlightTime ? time : MaxFlightTime;
}

void SurvivalPropHandler::DoPick(Agent* agent, engine::Transform* target) {
    if (IsPicking || isDead || !engine::IsAlive(agent)) return;
    IsPicking = true;
    engine::Transform* goal = target ? target : agent->BodyAnchor.Get();
    if (!goal) goal = agent->transform();
    const float height = goal->position().y;
    const Agent* hero = GameWorld::CurrentPlayer.Get();
    const float speed = engine::IsAlive(hero) ? hero->Speed() : agent->Speed();
    const float time = FlightTime(engine::Vector3::Distance(agent->transform()->position(), transform()->position()), speed);

    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        seq = {};
        return;
    }
    const bool buff = Info && Info->Action == PropAction::Buff;
    // The buff's shrink ends at a tenth of the scale the prop has when the pick starts.
    const engine::Vector3 shrinkTo = buff ? transform()->localScale() * 0.1f : engine::Vector3::one * 0.3f;
    seq = engine::TweenHandle(runtime->routines().Start(Fly(engine::Ref<SurvivalPropHandler>(this),
                                                            engine::Ref<engine::Transform>(goal),
                                                            engine::Ref<Agent>(agent), buff, height, time,
                                                            engine::Ref<engine::Transform>(transform()), shrinkTo)));
}

namespace {

bool Timed(float duration) { return std::isfinite(duration) && duration > 0.0f; }

}  // namespace

// The flight as a tween sequence would run it (steps one after the other, each advanced by scaled
// time after Update, its end value written exactly), in one routine frame from the routine pool, so a
// pick allocates nothing.
engine::Routine SurvivalPropHandler::Fly(engine::Ref<SurvivalPropHandler> self, engine::Ref<engine::Transform> to,
                                         engine::Ref<Agent> picker, bool buff, float height, float time,
                                         engine::Ref<engine::Transform> body, engine::Vector3 shrinkTo) {
    // Each step starts from where the prop then stands; the goal is read every frame, so the prop
    // follows a moving picker.
    auto begin = [&self](bool rise, float h) {
        SurvivalPropHandler* prop = self.Get();
        if (!prop) return;
        prop->flightFrom = prop->transform()->position();
        if (rise) prop->flightTo = {prop->flightFrom.x, h, prop->flightFrom.z};
    };
    auto rise = [&self](float t) {
        if (SurvivalPropHandler* prop = self.Get()) {
            prop->transform()->SetPosition(engine::Vector3::LerpUnclamped(prop->flightFrom, prop->flightTo, t));
        }
    };
    auto follow = [&self, &to](float t) {
        SurvivalPropHandler* prop = self.Get();
        if (!prop) return;
        if (const engine::Transform* goalNow = to.Get()) prop->flightTo = goalNow->position();
        prop->transform()->SetPosition(engine::Vector3::LerpUnclamped(prop->flightFrom, prop->flightTo, t));
    };
    // A 0-to-1 float step handed to `set`, eased.
    auto eased = [](float t, engine::Ease ease) {
        constexpr float from = 0.0f;
        constexpr float to = 1.0f;
        return from + (to - from) * engine::EaseValue(ease, t);
    };
    engine::Vector3 scaleFrom;
    // A fraction of the shrink, or (at its end) the end scale exactly.
    auto scale = [&body, &scaleFrom, &shrinkTo](float t, bool end) {
        if (engine::Transform* target = body.Get()) {
            target->SetLocalScale(end ? shrinkTo : engine::Vector3::LerpUnclamped(scaleFrom, shrinkTo, t));
        }
    };
    auto startScale = [&body, &scaleFrom] {
        if (const engine::Transform* target = body.Get()) scaleFrom = target->localScale();
    };

    if (buff) {
        begin(false, 0);
        // The follow and the shrink run side by side over the same time, then a wait as long.
        follow(0);
        startScale();
        for (float elapsed = 0.0f; elapsed < (Timed(time) ? time : 0.0f);) {
            co_await engine::WaitForNextFrame();
            elapsed += engine::Time::deltaTime();
            if (elapsed < time) {
                follow(eased(elapsed / time, engine::Ease::Linear));
                scale(engine::EaseValue(engine::Ease::Linear, elapsed / time), false);
            } else {
                follow(1);
                scale(1, true);
            }
        }
        if (!Timed(time)) {
            follow(1);
            scale(1, true);
        }
        for (float elapsed = 0.0f; elapsed < (Timed(time) ? time : 0.0f);) {
            co_await engine::WaitForNextFrame();
            elapsed += engine::Time::deltaTime();
        }
    } else {
        constexpr float riseTime = 0.3f;
        constexpr float shrinkTime = 0.3f;
        begin(true, height);
        rise(0);
        for (float elapsed = 0.0f; elapsed < riseTime;) {
            co_await engine::WaitForNextFrame();
            elapsed += engine::Time::deltaTime();
            rise(elapsed < riseTime ? eased(elapsed / riseTime, engine::Ease::Linear) : 1.0f);
        }
        begin(false, 0);
        follow(0);
        for (float elapsed = 0.0f; elapsed < (Timed(time) ? time : 0.0f);) {
            co_await engine::WaitForNextFrame();
            elapsed += engine::Time::deltaTime();
            follow(elapsed < time ? eased(elapsed / time, engine::Ease::InCubic) : 1.0f);
        }
        if (!Timed(time)) follow(1);
        startScale();
        for (float elapsed = 0.0f; elapsed < shrinkTime;) {
            co_await engine::WaitForNextFrame();
            elapsed += engine::Time::deltaTime();
            const bool end = elapsed >= shrinkTime;
            scale(end ? 1.0f : engine::EaseValue(engine::Ease::Linear, elapsed / shrinkTime), end);
        }
    }
    if (SurvivalPropHandler* prop = self.Get()) prop->PickOver(picker.Get());
}

void SurvivalPropHandler::PickOver(Agent* agent) {
    engine::Ref<SurvivalPropHandler> self(this);
    // The picker waits on the prop, so the task's captures stay within the function's own buffer: a
    // life has one pick landing at a time, and a task of an earlier life stops at the life check.
    pickedBy_ = engine::Ref<Agent>(agent);
    const int pickedLife = Life();
    Game::Utils::GameTaskDispatcher::AddTask([self, pickedLife] {
        SurvivalPropHandler* prop = self.Get();
        // Gone, or destroyed (and maybe reused) while the pick waited.
        if (!prop || prop->isDead || prop->Life() != pickedLife) return;
        prop->transform()->SetLocalScale(engine::Vector3::one);
        Agent* agent = prop->pickedBy_.Get();
        if (!engine::IsAlive(agent) || !agent->IsAliving()) {
            prop->IsPicking = false;
            return;
        }
        // Held, not copied: the effect may end the prop and a new life may take its object.
        const std::shared_ptr<const PropInfo> info = prop->Info;
        agent->OnDropPicked(*info, prop->DropResult);
        if (agent->IsPlayer() && agent->IsAliving() && GameWorld::IsInBattle()) {
            GameWorld* world = GameWorld::Instance();
            world->TotalPickCount += 1;
            world->PickCountDic[info->Id] += 1;
            BattleConditions::Count(SurvivalCompleteType::Pick, info->Id, 1, QuestsOperator::Add);
        }
        if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathCoin, 1, 1);
        // The effect may have ended the prop (a blast, a full global count).
        prop = self.Get();
        if (prop && !prop->isDead && prop->Life() == pickedLife) prop->BasePick();
    });
}

void SurvivalPropHandler::ForceDespawn() {
    seq.Kill();
    seq = {};
    SurvivalPropBase::ForceDespawn();
}
