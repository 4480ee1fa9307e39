// Any text as one shipped table, loaded with all the others as the game loads them at start-up: the
// load succeeds or fails with a DataError naming the table, never crashes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/GameDataManager.h"
#include "tests/fuzz/FuzzWorld.h"
#include "tests/game/data/GameDataReset.h"

namespace {

constexpr std::array<std::string_view, 12> kTables = {
    "Datas/Actors/Troops",      "Datas/Skills/Equips",        "Datas/Survival/BigMapData", "Datas/Survival/Props",
    "Datas/Skills/BulletDatas", "Datas/Skills/BuffDatas",     "Datas/Activity/ChestReward", "Datas/Activity/LuckyItem",
    "Datas/Skills/Souls",       "Datas/Skills/UnlockSkillInfo", "Datas/GlobalCD",          "Datas/Survival/SpawnInfo_1",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::World::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto& world = fuzz::World::Get();
    const auto table = world.Table(kTables[data[0] % kTables.size()]);
    const std::string shipped = fuzz::World::Read(table);
    fuzz::World::Write(table, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    ResetGameDataTables();
    const bool loaded = GameDataManager::InitDatas();
    if (!loaded && !GameDataManager::LoadError) std::abort();
    fuzz::World::Write(table, shipped);
    return 0;
}
