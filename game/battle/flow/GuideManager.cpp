/*
 * Moves the steps of the player's guide list through their states as events arrive and tracks one
 * of them as the current step. Events enter through OnGuideEvent, which starts an Active step
 * through TriggerGuide or ends a Guiding one through FinishedGuide. Ending a step activates its
 * successors and saves the record, and follow-up passes are queued to the end of the frame. The
 * current step is a pointer into UserData::GuideInfoDic, so that list must keep its elements in
 * place while a step is shown.
 */
#include "game/battle/flow/GuideManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/routine/Waits.h"
#include "game/battle/flow/GuidePanel.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/player/UserData.h"
#include "game/startup/GameLauncher.h"

namespace {

bool Contains(const std::vector<GuideEvent>& events, GuideEvent e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

// A row without conditions passes, since nothing in the loop can fail.
bool ConditionsHold(const GuideStaticData& row) {
    for (const Condition& condition : row.Conditions) {
        if (!FunctionOpenSystem::IsConditionSatisfied(condition)) return false;
    }
    return true;
}

// An id with no saved step is skipped, so the close and jump lists may name steps the player's
// record lacks.
void SetState(int id, GuideState state) {
    if (GuideInfo* info = UserData::FindGuideInfo(id)) info->GuideState = state;
}

// Runs after the frame, outside any walk of the steps.
engine::Routine AtEndOfFrame(std::function<void()> action) {
    // The action is a by-value parameter, so it lives in the coroutine's own frame; a reference
    // would dangle once the caller had returned.
    co_await engine::WaitForEndOfFrame();
    action();
}

// With no current runtime the action is dropped, not run at once.
void LaterThisFrame(std::function<void()> action) {
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->routines().Start(AtEndOfFrame(std::move(action)));
    }
}

}  // namespace

GuideManager& GuideManager::Instance() {
    static GuideManager instance;
    return instance;
}

// Clears the live state only: the step states in UserData and the installed links stay as they
// are.
void GuideManager::Reset() {
    IsGuiding = guiding_ = false;
    currentInfo_ = nullptr;
    GuideObjectDic.clear();
    CurrentSpecialAction = GuideSpecialAction::None;
    Panel.Reset();
}

const GuideStaticData* GuideManager::FindRow(int id) {
    for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) {
        if (row.Id == id) return &row;
    }
    return nullptr;
}

void GuideManager::OnGuideEvent(GuideEvent e) {
    if (GameDataManager::CloseGuide || GameDataManager::SuperGame) return;
    // By index: finishing a step changes states only, never the list.
    for (size_t i = 0; i < UserData::GuideInfoDic.size(); ++i) {
        GuideInfo& info = UserData::GuideInfoDic[i];
        const GuideStaticData* row = FindRow(info.Id);
        if (!row) continue;
        // A step activated by a finish earlier in this pass can start in the same pass if it
        // stands later in the list; one standing earlier waits for another event.
        if (info.GuideState == GuideState::Active && Contains(row->TriggerEvent, e)) {
            // A step that completes AtOnce ends on its trigger, without being shown or having its
            // conditions checked, and so hands the chain on to its successors.
            if (Contains(row->CompleteEvent, GuideEvent::AtOnce)) {
                FinishedGuide(info.Id, info, false);
            } else if ((!guiding_ || currentInfo_ == &info) && ConditionsHold(*row)) {
                info.GuideState = GuideState::Guiding;
                TriggerGuide(info);
            }
        } else if (info.GuideState == GuideState::Guiding && Contains(row->CompleteEvent, e)) {
            FinishedGuide(info.Id, info, false);
        }
    }
}

void GuideManager::TriggerGuide(GuideInfo& info) {
    IsGuiding = guiding_ = true;
    currentInfo_ = &info;
    const GuideStaticData* row = FindRow(info.Id);
    // The pause comes last, so a throw while closing screens or filling the panel leaves no pause
    // to undo.
    try {
        CurrentSpecialAction = row ? row->SpecialAction : GuideSpecialAction::None;
        if (links.CloseUIByGuide) links.CloseUIByGuide();
        if (GuidePanel* panel = Panel.Get()) panel->TriggerGuide(info);
        if (row && row->PauseGame) GameLauncher::GamePause();
    } catch (const std::exception& error) {
        guiding_ = false;
        currentInfo_ = nullptr;
        // Back to Active, so a later trigger can show it; left Guiding, its complete event would end it unseen.
        info.GuideState = GuideState::Active;
        engine::Debug::LogWarning("TriggerGuide eror:" + json_record::WriteRecord(info).dump());
        engine::Debug::LogError(error.what());
    }
}

void GuideManager::FinishedGuide(int id, GuideInfo& info, bool jump) {
    const GuideStaticData* row = FindRow(info.Id);
    if (row && row->PauseGame) GameLauncher::GameResume();
    SetState(id, GuideState::WaitFinished);
    if (row) {
        // Closed steps turn Finished before the successor search below, which takes Deactive steps
        // only, so it cannot activate a step listed here.
        const auto& closing = jump ? row->JumpIds : row->CloseIds;
        if (closing) {
            for (int closed : *closing) SetState(closed, GuideState::Finished);
        }
    }
    // The public IsGuiding is not touched here; it follows this flag at the next OnUpdate.
    guiding_ = false;
    currentInfo_ = nullptr;
    if (CurrentSpecialAction == GuideSpecialAction::OpenAddUpMonthCardAutoOpen) {
        if (links.SetAddUpMonthCardAutoOpen) links.SetAddUpMonthCardAutoOpen(true);
    } else if (CurrentSpecialAction == GuideSpecialAction::OpenRate) {
        LaterThisFrame([] {
            if (links.CheckRateShown) links.CheckRateShown();
        });
    }
    CurrentSpecialAction = GuideSpecialAction::None;
    if (GuidePanel* panel = Panel.Get()) panel->FinishedGuide();

    // A jump continues after the last skipped step: finishing step 3 with JumpIds {4, 5} activates
    // the steps whose PreId is 5, while a normal finish activates those whose PreId is 3.
    const int predecessor = jump && row && row->JumpIds && !row->JumpIds->empty() ? row->JumpIds->back() : info.Id;
    int atOnce = 0;
    for (GuideInfo& next : UserData::GuideInfoDic) {
        const GuideStaticData* nextRow = FindRow(next.Id);
        if (next.GuideState != GuideState::Deactive || !nextRow || nextRow->PreId != predecessor) continue;
        next.GuideState = GuideState::Active;
        if (Contains(nextRow->TriggerEvent, GuideEvent::AtOnce)) ++atOnce;
    }
    // One pass is queued per activated AtOnce step; queuing keeps them out of the OnGuideEvent
    // loop that may be calling this method.
    for (; atOnce > 0; --atOnce) TriggerGuideAtOnce();

    if (row && !row->Name.empty()) {
        const std::map<std::string, std::string> pairs{{"guide_id", std::to_string(id)}, {"guide_name", row->Name}};
        engine::Debug::Log(std::string(Texts::StatisticsEventGuideOver) + " guide_id=" + std::to_string(id) +
                           " guide_name=" + row->Name);
        if (links.LogEvent) links.LogEvent(Texts::StatisticsEventGuideOver, pairs);
    }
    // Saved last, so the record holds the finished, closed and newly activated states together.
    UserData::SaveUserData();
}

void GuideManager::TriggerGuideAtOnce() {
    LaterThisFrame([] { Instance().OnGuideEvent(GuideEvent::AtOnce); });
}

void GuideManager::JumpGuide(GuideInfo& info) { FinishedGuide(info.Id, info, true); }
