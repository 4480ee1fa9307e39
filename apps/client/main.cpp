#include "apps/client/Launcher.h"

int main(int argc, char** argv) {
    auto options = client::ParseArguments(argc, argv);
    return options ? client::RunHeadless(*options) : 2;
}
