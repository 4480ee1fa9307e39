/*
 * Tells the client side from the server side by value.
 */
#pragma once

namespace Game::Core {

enum class NetworkType { Client = 0, Server = 1 };

}  // namespace Game::Core
