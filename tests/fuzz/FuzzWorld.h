#pragma once
// What the fuzz targets share: a runtime over a private copy of the sample set and a private persistent
// folder (so a target may replace a table), made once per process, and the console kept quiet.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/startup/GameStartup.h"

namespace fuzz {

class World {
public:
    static World& Get() {
        static World world;
        return world;
    }

    std::filesystem::path Table(std::string_view name) const { return base_ / "resources" / (std::string(name) + ".json"); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

private:
    World() {
        engine::Debug::SetConsoleEnabled(false);
        GameStartup::InstallLinks();
        base_ = std::filesystem::temp_directory_path() / ("fuzz-world-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "persistent");
        std::filesystem::copy(std::filesystem::path(SC_SOURCE_DIR) / "resources", base_ / "resources",
                              std::filesystem::copy_options::recursive);
        engine::RuntimeOptions options;
        options.resourceRoot = base_ / "resources";
        options.persistentDataPath = base_ / "persistent";
        runtime_ = std::make_unique<engine::Runtime>(options);
    }

    std::filesystem::path base_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace fuzz
