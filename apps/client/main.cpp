#include "apps/client/Launcher.h"
#include "apps/client/WindowPlay.h"

int main(int argc, char** argv) {
    auto options = client::ParseArguments(argc, argv);
    if (!options) return 2;
    // The back end is chosen here, once: a headless run never starts the window back end.
    return options->window || !options->shotsDir.empty() ? client::RunWindowed(*options) : client::RunHeadless(*options);
}
