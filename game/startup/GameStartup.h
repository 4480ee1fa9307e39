#pragma once
// What every process of the game does before its first frame, in one place that the client and the
// test fixtures share: the hooks the lower layers declare, installed by their owners; the translation
// and configuration tables; the pools and battle services.

namespace GameStartup {

// Installs every hook of game/core and game/data (StaticDatas::links, DataFiles::links,
// GameDataManager::links). A later call installs the same hooks again.
void InstallLinks();

// The hooks, then the translation tables and every configuration table, then the pools and the battle
// services. Needs a live engine runtime. False, with the failing table logged, when a table does not
// load (GameDataManager::LoadError names it).
bool Start();

// Every configuration table, then the guide's saved progress fitted to them: the login's table step.
// False as for Start.
bool LoadTables();

// The pools and battle services a battle runs on: the batched update, the spawn pools, the battle
// object manager. Stop releases them.
void StartBattleServices();
void StopBattleServices();

// Every registered static holder back to its start-up state, then the hooks again: for tests and
// benchmarks that run the game more than once in a process.
void ResetStatics();

}  // namespace GameStartup
