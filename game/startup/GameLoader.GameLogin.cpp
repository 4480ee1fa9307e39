#include "engine/base/Debug.h"
#include "game/startup/GameLoader.h"

// Stand-ins until the game login is built: they only say that they ran.
void GameLoader::AuthenticateSuccessAsync(bool isRestoreGameData) {
    engine::Debug::Log(std::string("AuthenticateSuccessAsync isRestoreGameData:") + (isRestoreGameData ? "True" : "False"));
}

void GameLoader::DoGameLoginToGameServer() { engine::Debug::Log("DoGameLoginToGameServer"); }
