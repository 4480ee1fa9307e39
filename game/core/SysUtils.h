#pragma once
// System helpers: digests.

#include <string>
#include <string_view>

class SysUtils {
public:
    // MD5 of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string GenerateMD5(std::string_view text);
};
