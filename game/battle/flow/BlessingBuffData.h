#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipBuffInfo.h"

// One blessing of "Datas/Actors/BlessingBuffDatas" (the aura table uses the same record).
struct BlessingBuffData {
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string UnlockDesc;
    std::string IconPath;
    // In force exactly while every other blessing is.
    bool IsSpecial = false;
    std::optional<std::vector<EquipBuffInfo>> EquipBuffInfos;
    // Auras only: blessings take their expiry from the server.
    int ExpireMinutes = 0;

    std::string RealName() const;
    std::string RealDesc() const;
    std::string RealUnlockDesc() const;
};
SC_JSON_RECORD(BlessingBuffData, Id, Name, Desc, UnlockDesc, IconPath, IsSpecial, EquipBuffInfos, ExpireMinutes)
