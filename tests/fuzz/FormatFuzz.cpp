// The formatter over any format text (server translations become format texts): never a crash, and
// never a text much longer than its format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/base/Debug.h"
#include "game/core/Format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    const FormatArg args[] = {42,
                              -7,
                              std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::uint64_t>::max(),
                              3.14159,
                              1e300,
                              std::numeric_limits<double>::quiet_NaN(),
                              0.1f,
                              "text",
                              true};
    const std::string out = FormatArgs(format, args);
    // Literal text, at most four bytes of string per placeholder, and the 64 KiB of padding and digits.
    if (out.size() > 5 * size + 64 * 1024) std::abort();
    return 0;
}
