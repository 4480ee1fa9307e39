// The local game server: `local-server [--port N] [--data DIR] [--resources DIR] [--server-key K] ...`.
// Prints "listening on <port> tls <port>" once it serves; stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "apps/local-server/LocalServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
}

int main(int argc, char** argv) {
    try {
        auto settings = local_server::Settings::FromArgs(argc, argv);
        std::string datas = settings.resourcesDir.empty() ? std::string(SC_SOURCE_DIR) + "/resources/Datas"
                                                          : settings.resourcesDir + "/Datas";
        local_server::LocalServer server(settings, local_server::GameTables::Load(datas));
        server.Start();
        std::cout << "listening on " << server.Port() << " tls " << server.TlsPort() << std::endl;
        std::signal(SIGINT, [](int) { g_stop = 1; });
        std::signal(SIGTERM, [](int) { g_stop = 1; });
        while (!g_stop) pause();
        server.Stop();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "local-server: " << e.what() << std::endl;
        return 2;
    }
}
