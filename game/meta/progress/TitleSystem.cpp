/*
 * Loads the title table into lookups by id and by ranking, and translates the text keys of the
 * head, title and ranking rows.
 */
#include "game/meta/progress/TitleSystem.h"

#include "game/data/Localisation.h"
#include "game/meta/progress/ProgressTableReader.h"

void TitleSystem::LoadStaticDatas() {
    TitleInfos = progress_tables::ReadRows<TitleInfo>("Datas/Actors/TitleInfo", "TitleSystem");
    for (const auto& row : TitleInfos) {
        // A reload replaces titles with the same id and keeps those the new table lacks.
        TitleInfoDict[row->Id] = row;
        // The flag must be tested because RankingTitleType defaults to WorldBoss even on ordinary
        // titles. The later row wins a shared ranking.
        if (row->IsRankingTitle) RankingTitleDict[row->RankingTitleType] = row;
    }
}

const TitleInfo* TitleSystem::GetRankingTitle(RankingType type) {
    const auto found = RankingTitleDict.find(type);
    return found == RankingTitleDict.end() ? nullptr : found->second.get();
}

std::string PlayerHeadInfo::RealName() const { return Localisation::GetText(Name); }
std::string PlayerHeadInfo::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }
std::string TitleInfo::RealName() const { return Localisation::GetText(Name); }
std::string RankingTypeInfo::RealTitle() const { return Localisation::GetText(Title); }
std::string RankingTypeInfo::RealTopOneTitle() const { return Localisation::GetText(TopOneTitle); }
