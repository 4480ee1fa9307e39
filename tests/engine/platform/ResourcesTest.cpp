#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/object/RuntimeFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/ConfinedPath.h"
#include "engine/platform/Resources.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::Resources;

// A resource root in a temporary folder, with a secret file beside it.
class ResourceFiles : public RuntimeTest {
protected:
    fs::path base = fs::temp_directory_path() / ("sc-resources-" + std::to_string(::getpid()));
    fs::path root = base / "resources";

    void SetUp() override {
        fs::create_directories(root / "Datas");
        Write(root / "Datas" / "items.json", "{\"items\":[]}");
        Write(root / "Datas" / "items.txt", "text wins only without json");
        Write(root / "notes.txt", "notes");
        Write(root / "blob.bytes", "raw");
        Write(root / "plain", "no extension");
        Write(base / "secret.txt", "outside");
        fs::create_symlink(base / "secret.txt", root / "link.txt");
        Resources::SetRoot(root);
    }
    void TearDown() override { fs::remove_all(base); }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(ResourceFiles, ExtensionsAreTriedInOrder) {
    struct Case {
        const char* path;
        const char* expected;
    };
    for (const Case& c : {Case{"Datas/items", "{\"items\":[]}"}, Case{"notes", "notes"}, Case{"blob", "raw"},
                          Case{"plain", "no extension"}, Case{"Datas/items.txt", "text wins only without json"}}) {
        SCOPED_TRACE(c.path);
        auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
    EXPECT_FALSE(Resources::LoadText("Datas/missing").has_value());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);  // missing is not an attack
}

TEST_F(ResourceFiles, PathsOutsideTheRootAreRefused) {
    const std::string absolute = (base / "secret").string();
    for (const std::string& path : {std::string("../secret"), std::string("Datas/../../secret"), absolute,
                                    std::string("link"), std::string("")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "outside the resource root"), 5);
}

// The form alone: only a whole ".." part leaves; a part that merely starts or ends with dots stays.
TEST(ConfinedForm, OnlyAWholeParentPartOrARootLeaves) {
    struct Case {
        std::string_view path;
        bool confined;
    };
    using namespace std::string_view_literals;
    for (const Case& c : {Case{"Datas/items", true}, Case{"a//b", true}, Case{"a/", true}, Case{".", true},
                          Case{"..a/b", true}, Case{"a/b..", true}, Case{"a/...", true}, Case{"..", false},
                          Case{"../a", false}, Case{"a/..", false}, Case{"a/../b", false}, Case{"a//../b", false},
                          Case{"/a", false}, Case{"", false}, Case{"a\0b"sv, false}}) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(engine::IsConfinedForm(c.path), c.confined);
    }
}

TEST_F(ResourceFiles, SymlinksThatStayInsideTheRootAreRead) {
    fs::create_symlink("notes.txt", root / "relative.txt");
    fs::create_symlink(root / "notes.txt", root / "absolute.txt");
    fs::create_directory_symlink(root / "Datas", root / "Tables");
    for (const char* path : {"relative", "absolute", "Tables/items"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Resources::LoadText(path).has_value());
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

// A kept buffer read again with a shorter file gives that file's text alone, with the slack after it; the
// same paths are refused, and a symlink checked by hand is read into the buffer too.
TEST_F(ResourceFiles, TextsReadIntoAKeptBufferAreExact) {
    fs::create_symlink(root / "notes.txt", root / "absolute.txt");
    std::string buffer;
    struct Case {
        const char* path;
        const char* expected;
    };
    for (const Case& c : {Case{"Datas/items", "{\"items\":[]}"}, Case{"notes", "notes"}, Case{"absolute", "notes"},
                          Case{"blob", "raw"}}) {
        SCOPED_TRACE(c.path);
        auto text = Resources::LoadTextInto(c.path, buffer, 64);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
        EXPECT_EQ(text->data(), buffer.data());
        EXPECT_GE(buffer.size(), text->size() + 64);
    }
    for (const char* path : {"../secret", "link", "Datas/missing"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadTextInto(path, buffer, 64).has_value());
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "outside the resource root"), 2);
}

// Files around the buffer's and a page's sizes, read in turn into one kept buffer, come out whole: the
// read ends at the file's end, whatever the buffer held before.
TEST_F(ResourceFiles, FilesOfEverySizeReadWholeIntoAKeptBuffer) {
    std::string buffer;
    for (std::size_t size : {70000u, 0u, 1u, 4095u, 4096u, 4097u, 63u, 64u, 65u, 70001u, 2u}) {
        SCOPED_TRACE(size);
        std::string content(size, 'x');
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 26);
        Write(root / "sized.txt", content);
        auto text = Resources::LoadTextInto("sized", buffer, 64);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, content);
        EXPECT_EQ(Resources::LoadText("sized"), content);
    }
}

// Loads under a kept root read from the runtime's root of the moment and refuse what leaves it as
// before; once the last holder ends, loads open the root themselves again.
TEST_F(ResourceFiles, AKeptRootFollowsTheRootAndConfinesAsBefore) {
    const fs::path other = base / "other";
    fs::create_directories(other);
    Write(other / "notes.txt", "other notes");
    {
        const Resources::KeepRootOpen outer;
        EXPECT_EQ(Resources::LoadText("notes"), "notes");
        {
            const Resources::KeepRootOpen inner;
            Resources::SetRoot(other);
            EXPECT_EQ(Resources::LoadText("notes"), "other notes");
        }
        Resources::SetRoot(root);
        EXPECT_EQ(Resources::LoadText("notes"), "notes");
        for (const char* path : {"../secret", "link", "Datas/../../secret"}) {
            SCOPED_TRACE(path);
            EXPECT_FALSE(Resources::LoadText(path).has_value());
        }
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "outside the resource root"), 3);
    }
    Resources::SetRoot(other);
    EXPECT_EQ(Resources::LoadText("notes"), "other notes");
}

TEST_F(ResourceFiles, ShippedResourcesAreTheDefaultRoot) {
    engine::Runtime fresh;  // its own options: the build's default root
    EXPECT_EQ(fs::weakly_canonical(Resources::root()), fs::weakly_canonical(fs::path(SC_SOURCE_DIR) / "resources"));
}

TEST_F(ResourceFiles, ApplicationFactsComeFromTheRuntime) {
    engine::Application::SetPersistentDataPath((base / "data").string());
    EXPECT_EQ(engine::Application::persistentDataPath(), (base / "data").string());
    EXPECT_TRUE(fs::is_directory(base / "data"));
    EXPECT_TRUE(engine::Application::isPlaying());
    EXPECT_EQ(engine::Application::platformName(), "LinuxPlayer");
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    engine::Application::Quit();
    EXPECT_TRUE(runtime->quitRequested());
}

}  // namespace
}  // namespace enginetest
