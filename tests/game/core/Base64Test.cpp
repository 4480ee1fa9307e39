/*
 * Checks encoding and decoding against fixed pairs, then which malformed texts the decoder
 * refuses.
 */
#include "game/core/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Test, KnownVectorsRoundTrip) {
    // RFC 4648's test vectors, plus bytes that are not text.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},   {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"}, {"中文", "5Lit5paH"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text) << text;
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64Test, LineBreaksAreSkippedAndBrokenTextIsRefused) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
    // Among them a length that is not a multiple of four ("Zm9"), text after the padding
    // ("Zg==Zg==") and padding followed by a letter ("Zm=v").
    for (const char* broken : {"Zm9", "Zm9v!mFy", "Z===", "Zg==Zg==", "{\"a\":1}", "Zm=v"}) {
        EXPECT_FALSE(Base64::Decode(broken)) << broken;
    }
}

}  // namespace
