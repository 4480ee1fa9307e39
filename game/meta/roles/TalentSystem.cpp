/*
 * Loads the two talent tracks from their data tables, reports how far the player has got on each,
 * and decides whether the next talent may be bought. The tables are filled once and shared as
 * static state, while progress and balances are read from UserData on each call. Nothing here
 * spends currency or moves an owned index: the Add calls expect the purchase to be recorded
 * already, then rebuild the bonuses and pass the new property score to the ranking.
 */
#include "game/meta/roles/TalentSystem.h"

#include <exception>
#include <string>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/CurrencyType.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/Localisation.h"
#include "game/meta/progress/PlayerInfoSystem.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"

SC_STATIC(TalentSystem, Talents);
SC_STATIC(TalentSystem, SpecialTalents);
SC_STATIC(TalentSystem, SpecialTalentDicByLevel);

std::string TalentInfo::RealName() const { return Localisation::GetText(Name); }
std::string TalentInfo::RealDesc() const { return Localisation::GetText(Desc); }

namespace {

// A track's rows with each id set to its position; a missing or unreadable table is an empty track.
std::vector<TalentSystem::Row> ReadTrack(const char* table) {
    std::vector<TalentSystem::Row> track;
    try {
        auto rows = DataFiles::ReadDataServiceRequest<GameDataManager::List<TalentInfo>>(table);
        if (!rows) engine::Debug::LogWarning(std::string("TalentSystem: ") + table + " is missing");
        for (auto& row : rows ? *rows : GameDataManager::List<TalentInfo>{}) {
            if (!row) continue;
            // Empty rows are skipped before this, so ids have no gaps and equal the vector index
            // that the owned indexes count in.
            row->Id = static_cast<int>(track.size());
            track.push_back(std::move(row));
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("TalentSystem: ") + table + " unreadable: " + error.what());
    }
    return track;
}

bool CanBuy(const std::optional<std::vector<TalentSystem::Row>>& track, int owned, int index, bool special) {
    // With nothing bought owned is -1 and only index 0 passes; with owned 3 only index 4 does.
    if (!track || index < 0 || index >= static_cast<int>(track->size()) || index != owned + 1) return false;
    const TalentInfo* row = (*track)[static_cast<std::size_t>(index)].get();
    if (!row || UserLevelSystem::UserLevel() < row->UnlockLevel) return false;
    return special ? TalentSystem::OwnedTalentPoint() >= row->TalentPointCost : UserData::Coin() >= row->Price;
}

void RecomputeTalents() {
    // The bonus record lives in the world, so without one only the metadata and ranking steps run.
    if (GameWorld* world = GameWorld::Instance()) TroopSystem::InitPlayerTalentInfluenceData(world->TalentProperty);
    PlayerInfoSystem::SetPlayerMetadata(-1, -1);
    RankingSystem::SetPropertyScoreRanking(PlayerInfoSystem::PropertyScore());
}

}  // namespace

void TalentSystem::LoadStaticDatas() {
    // A failed read still leaves an engaged, empty track, so it is not tried again.
    if (Talents) return;
    Talents = ReadTrack("Datas/Actors/TalentInfo");
    SpecialTalents = ReadTrack("Datas/Actors/SpecialTalentInfo");
    SpecialTalentDicByLevel.clear();
    // Rows can be dereferenced unchecked because ReadTrack drops the empty ones.
    for (const Row& row : *SpecialTalents) SpecialTalentDicByLevel[row->UnlockLevel] = row;
}

int TalentSystem::OwnedNormalTalentIndex() { return UserData::userStatsData ? UserData::userStatsData->Index : -1; }
int TalentSystem::OwnedSpecialTalentIndex() {
    return UserData::userStatsData ? UserData::userStatsData->SpecialIndex : -1;
}
int TalentSystem::OwnedTalentPoint() { return UserData::userStatsData ? UserData::TalentPoint() : 0; }

const TalentInfo* TalentSystem::GetSpecialTalentInfoByLevel(int level) {
    auto it = SpecialTalentDicByLevel.find(level);
    return it == SpecialTalentDicByLevel.end() ? nullptr : it->second.get();
}

bool TalentSystem::CheckNormalTalentCanBuy(int index) {
    return CanBuy(Talents, OwnedNormalTalentIndex(), index, false);
}
bool TalentSystem::CheckSpecialTalentCanBuy(int index) {
    return CanBuy(SpecialTalents, OwnedSpecialTalentIndex(), index, true);
}

// Both tracks share one rebuild because the bonus record is cleared and summed over both.
void TalentSystem::AddNewTalent() { RecomputeTalents(); }
void TalentSystem::AddNewSpecialTalent() { RecomputeTalents(); }

void TalentSystem::NotifyAddTalentPoint(int /*point*/) {
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::TalentPoint);
    UserData::UpdateRedDot();
}
