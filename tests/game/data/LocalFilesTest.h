#pragma once
// A runtime whose data folder is a fresh temporary folder (removed afterwards), with every log
// captured and the configuration state put back when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConfigStateGuard.h"
#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"

class LocalFilesTest : public ::testing::Test {
protected:
    // Tables come from `resourceRoot` when given, else from the shipped resources.
    explicit LocalFilesTest(std::filesystem::path resourceRoot = {}) {
        dataFolder = std::filesystem::temp_directory_path() /
                     (std::string("local-files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        engine::RuntimeOptions options;
        options.resourceRoot = std::move(resourceRoot);
        options.persistentDataPath = dataFolder;
        runtime = std::make_unique<engine::Runtime>(options);
        GameDataManager::channel = "TAP";
        GameDataManager::SuperGame = false;
    }
    ~LocalFilesTest() override {
        runtime.reset();
        std::filesystem::remove_all(dataFolder);
    }

    ConfigStateGuard guard;
    engine::LogCapture logs;
    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Runtime> runtime;
};
