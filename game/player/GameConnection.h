#pragma once
// The server access of the whole process: the client that makes the calls, the session they carry, the
// account the server returned and the realtime socket of the pushed notifications. Filled by the game
// login; until then (and in tests and the headless client) an in-process client may stand in.

#include <memory>
#include <optional>

#include "game/player/GameSocket.h"
#include "sdk/nakama/ApiTypes.h"
#include "sdk/nakama/IClient.h"
#include "sdk/nakama/Session.h"

struct GameConnection {
    std::shared_ptr<sdk::nakama::IClient> Client;
    sdk::nakama::Session Session;
    // The player's account, fetched by the game login.
    std::optional<sdk::nakama::Account> Account;
    std::shared_ptr<GameSocket> Socket;

    void Init(std::shared_ptr<sdk::nakama::IClient> client, std::shared_ptr<GameSocket> socket,
              sdk::nakama::Account account, sdk::nakama::Session session) {
        Client = std::move(client);
        Socket = std::move(socket);
        Account = std::move(account);
        Session = std::move(session);
    }
    // A client without a socket or an account: the in-process server of tests and the headless client.
    void Init(std::shared_ptr<sdk::nakama::IClient> client, sdk::nakama::Session session) {
        Client = std::move(client);
        Socket.reset();
        Account.reset();
        Session = std::move(session);
    }
};
