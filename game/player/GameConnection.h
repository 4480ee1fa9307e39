#pragma once
// The server access of the whole process: the client that makes the calls and the session they carry.
// Filled by the login; until then (and in tests and the headless client) an in-process client may stand
// in.

#include <memory>

#include "sdk/nakama/IClient.h"
#include "sdk/nakama/Session.h"

struct GameConnection {
    std::shared_ptr<sdk::nakama::IClient> Client;
    sdk::nakama::Session Session;
    // The player's account, fetched by the game login.
    sdk::nakama::Account Account;

    void Init(std::shared_ptr<sdk::nakama::IClient> client, sdk::nakama::Session session) {
        Client = std::move(client);
        Session = std::move(session);
    }
};
