#pragma once
// Writes a zip archive of (name, content) entries for tests, names as given (also the ones an unpacker
// must refuse).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <zip.h>

#include <gtest/gtest.h>

namespace sc::test {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

inline void WriteZip(const std::filesystem::path& path, const ZipEntries& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(archive), 0);
}

}  // namespace sc::test
