/*
 * Checks that Lz4Block restores what it packs and refuses damaged blocks. A block starts with a
 * four-byte size, lowest byte first, which Decompress has to compare with what it unpacks.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "game/core/Lz4Block.h"

namespace {

TEST(Lz4Block, RoundTripsWhatItPacks) {
    std::string random(1 << 20, '\0');
    // A fixed seed gives the same bytes in each run, and random bytes hardly shrink.
    std::mt19937 generator(7);
    for (char& c : random) c = static_cast<char>(generator());
    for (const std::string& text : {std::string("abc"), std::string(5000, 'x'), random}) {
        const auto packed = Lz4Block::Compress(text);
        ASSERT_TRUE(packed) << text.size();
        EXPECT_EQ(Lz4Block::Decompress(*packed), text) << text.size();
    }
    EXPECT_FALSE(Lz4Block::Compress(""));
}

TEST(Lz4Block, RefusesBlocksThatDoNotMatchTheirPrefix) {
    const std::string packed = *Lz4Block::Compress(std::string(5000, 'x'));
    std::string claimsMore = packed;
    // Raises the claimed size from 5000 to 5001.
    claimsMore[0] = static_cast<char>(claimsMore[0] + 1);
    std::string huge = packed;
    // Sets the highest size byte, which claims about 2 GB.
    huge[3] = '\x7f';
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"prefix only", packed.substr(0, 4)},
        {"cut short", packed.substr(0, packed.size() - 2)},
        {"claims another size", claimsMore},
        {"claims beyond the limit", huge},
    };
    for (const auto& c : cases) EXPECT_FALSE(Lz4Block::Decompress(c.text)) << c.what;
}

}  // namespace
