#pragma once
// The headless client: starts the runtime, loads the first scene and the configuration tables, and
// runs a number of frames.

#include <filesystem>
#include <optional>

namespace client {

struct LaunchOptions {
    int frames = 10;
    float frameSeconds = 1.0f / 60.0f;
    std::filesystem::path resourceRoot;  // empty: the build's resources/ folder
};

// "--frames N", "--resources DIR"; nullopt (with a message on stderr) for anything else.
std::optional<LaunchOptions> ParseArguments(int argc, char** argv);

// Returns the process exit code.
int RunHeadless(const LaunchOptions& options);

}  // namespace client
