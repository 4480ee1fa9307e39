#include "game/battle/flow/SurvivalPropHandler.h"

#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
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

    engine::Ref<SurvivalPropHandler> self(this);
    engine::Ref<engine::Transform> to(goal);
    engine::Ref<Agent> picker(agent);
    // Each step starts from where the prop then stands; the goal is read every frame, so the prop
    // follows a moving picker.
    auto begin = [self](bool rise, float h) {
        return [self, rise, h] {
            SurvivalPropHandler* prop = self.Get();
            if (!prop) return;
            prop->flightFrom = prop->transform()->position();
            if (rise) prop->flightTo = {prop->flightFrom.x, h, prop->flightFrom.z};
        };
    };
    auto rise = [self](float t) {
        if (SurvivalPropHandler* prop = self.Get()) {
            prop->transform()->SetPosition(engine::Vector3::LerpUnclamped(prop->flightFrom, prop->flightTo, t));
        }
    };
    auto follow = [self, to](float t) {
        SurvivalPropHandler* prop = self.Get();
        if (!prop) return;
        if (const engine::Transform* goalNow = to.Get()) prop->flightTo = goalNow->position();
        prop->transform()->SetPosition(engine::Vector3::LerpUnclamped(prop->flightFrom, prop->flightTo, t));
    };
    engine::Sequence sequence;
    if (Info && Info->Action == PropAction::Buff) {
        sequence.AppendCallback(begin(false, 0))
            .AppendFloat(0, 1, time, follow)
            .JoinScale(transform(), transform()->localScale() * 0.1f, time)
            .AppendInterval(time);
    } else {
        sequence.AppendCallback(begin(true, height))
            .AppendFloat(0, 1, 0.3f, rise)
            .AppendCallback(begin(false, 0))
            .AppendFloat(0, 1, time, follow, engine::Ease::InCubic)
            .AppendScale(transform(), engine::Vector3::one * 0.3f, 0.3f);
    }
    sequence.AppendCallback([self, picker] {
        if (SurvivalPropHandler* prop = self.Get()) prop->PickOver(picker.Get());
    });
    seq = sequence.Play();
}

void SurvivalPropHandler::PickOver(Agent* agent) {
    engine::Ref<SurvivalPropHandler> self(this);
    engine::Ref<Agent> picker(agent);
    const int pickedLife = Life();
    Game::Utils::GameTaskDispatcher::AddTask([self, picker, pickedLife] {
        SurvivalPropHandler* prop = self.Get();
        // Gone, or destroyed (and maybe reused) while the pick waited.
        if (!prop || prop->isDead || prop->Life() != pickedLife) return;
        prop->transform()->SetLocalScale(engine::Vector3::one);
        Agent* agent = picker.Get();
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
