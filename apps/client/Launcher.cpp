#include "apps/client/Launcher.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "apps/client/Languages.h"
#include "apps/client/PlaySession.h"

namespace client {
namespace {

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

enum class Flag { NotOne, Taken, Bad };

// The display flags (`--window`, `--shots DIR`, `--every S`, `--language L`); a value is taken from
// `value`, which is null at the end of the arguments. A bad value is reported on stderr.
Flag ReadDisplayFlag(std::string_view argument, const char* value, LaunchOptions& options) {
    if (argument == "--window") {
        options.window = true;
        return Flag::Taken;
    }
    if (!value) return Flag::NotOne;
    if (argument == "--shots") {
        options.shotsDir = value;
    } else if (argument == "--every") {
        if (!ReadNumber(std::string_view(value), options.shotEvery) || !(options.shotEvery > 0)) {
            std::fprintf(stderr, "client: --every needs a number of seconds above 0, not '%s'\n", value);
            return Flag::Bad;
        }
    } else if (argument == "--language") {
        if (!LanguageByCode(value)) {
            std::fprintf(stderr, "client: --language takes one of %s, not '%s'\n", LanguageCodes().c_str(), value);
            return Flag::Bad;
        }
        options.language = value;
    } else {
        return Flag::NotOne;
    }
    return Flag::Taken;
}

}  // namespace

std::optional<LaunchOptions> ParseArguments(int argc, char** argv) {
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--frames" && hasValue) {
            if (!ReadNumber(argv[++i], options.frames) || options.frames < 0) {
                std::fprintf(stderr, "client: --frames needs a count, not '%s'\n", argv[i]);
                return std::nullopt;
            }
        } else if (argument == "--seed" && hasValue) {
            if (!ReadNumber(argv[++i], options.seed)) {
                std::fprintf(stderr, "client: --seed needs a number from 0 to 4294967295, not '%s'\n", argv[i]);
                return std::nullopt;
            }
        } else if (argument == "--resources" && hasValue) {
            options.resourceRoot = argv[++i];
        } else if (const Flag flag = ReadDisplayFlag(argument, hasValue ? argv[i + 1] : nullptr, options); flag != Flag::NotOne) {
            if (flag == Flag::Bad) return std::nullopt;
            if (argument != "--window") ++i;
        } else {
            std::fprintf(stderr, "usage: client [--seed N] [--frames N] [--resources DIR] [--language L] [--window] [--shots DIR --every S]\n");
            return std::nullopt;
        }
    }
    return options;
}

int RunHeadless(const LaunchOptions& options) {
    if (!options.resourceRoot.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.resourceRoot, error)) {
            std::fprintf(stderr, "client: the resource folder '%s' does not exist or is not a folder\n",
                         options.resourceRoot.string().c_str());
            return 2;
        }
        if (!std::filesystem::is_directory(options.resourceRoot / "Datas", error)) {
            std::fprintf(stderr, "client: the resource folder '%s' has no Datas folder of configuration tables\n",
                         options.resourceRoot.string().c_str());
            return 2;
        }
    }
    const PlayOutcome outcome = PlayBattle(options);
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "client: %s\n", outcome.error.c_str());
        return outcome.exitCode;
    }
    std::fputs(outcome.summary.Text(true).c_str(), stdout);
    if (outcome.summary.result == "unfinished") {
        std::fprintf(stderr, "client: the battle did not end within %d frames\n", outcome.summary.frames);
    }
    return outcome.exitCode;
}

}  // namespace client
