/*
 * Turns the command line into LaunchOptions, runs one battle with them and turns its outcome into
 * output and an exit code. One table of flags drives the parsing, the usage line and the help, so
 * a new entry there reaches all three. ParseArguments looks each argument up in it and hands the
 * value to the entry's reader, which writes into the options or refuses with a message.
 * RunHeadless takes the parsed options and deals with help and the folder checks before PlayBattle
 * starts a runtime.
 */
#include "apps/client/Launcher.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "apps/client/Languages.h"
#include "apps/client/PlayRun.h"
#include "sdk/nakama/ServerConfig.h"

namespace client {
namespace {

// The whole text has to be the number: "12x" stops from_chars before the end and is refused, as
// are an empty text and a value too large for the type. An unsigned Number takes no minus sign, so
// "-1" is no seed.
template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// One flag: its name, the value it takes (empty for none), what it means, and how its value is read
// (false, with a message on stderr, for a value it refuses).
struct Flag {
    std::string_view name;
    // Doubles as the switch that decides whether ParseArguments consumes the next argument.
    std::string_view value;
    std::string_view meaning;
    std::function<bool(LaunchOptions&, std::string_view)> read;
};

// The order here is the order in the usage line and the help.
const Flag kFlags[] = {
    {"--seed", "N", "seeds the battle's chance (0 to 4294967295, default 1); one seed plays one battle",
     [](LaunchOptions& options, std::string_view text) {
         if (ReadNumber(text, options.seed)) return true;
         // A string_view promises no terminator, so it prints through %.*s, whose length has to be
         // an int.
         std::fprintf(stderr, "client: --seed needs a number from 0 to 4294967295, not '%.*s'\n",
                      static_cast<int>(text.size()), text.data());
         return false;
     }},
    {"--frames", "N", "stops after N frames at most (default: when the battle has ended)",
     [](LaunchOptions& options, std::string_view text) {
         // The count is signed, so "-5" parses and needs the second test; 0 passes and leaves the
         // limit to PlayBattle's own cap.
         if (ReadNumber(text, options.frames) && options.frames >= 0) return true;
         std::fprintf(stderr, "client: --frames needs a count, not '%.*s'\n", static_cast<int>(text.size()),
                      text.data());
         return false;
     }},
    {"--resources", "DIR", "plays from another resource folder (with its Datas tables)",
     [](LaunchOptions& options, std::string_view text) {
         if (text.empty()) {
             std::fprintf(stderr, "client: --resources needs a folder\n");
             return false;
         }
         options.resourceRoot = std::string(text);
         return true;
     }},
    {"--language", "L", "the texts' language by its code (default: the game's own)",
     [](LaunchOptions& options, std::string_view text) {
         // The lookup is a check here and its result is dropped: the option keeps the code as
         // typed, so "jp" stays lower case for whoever reads it later.
         if (LanguageByCode(text)) {
             options.language = std::string(text);
             return true;
         }
         std::fprintf(stderr, "client: --language takes one of %s, not '%.*s'\n", LanguageCodes().c_str(),
                      static_cast<int>(text.size()), text.data());
         return false;
     }},
    {"--window", "", "plays in a window with the player at the keys and the mouse (needs a display)",
     [](LaunchOptions& options, std::string_view) {
         options.window = true;
         return true;
     }},
    {"--shots", "DIR", "writes a picture every --every seconds of battle and one of each screen that opens",
     [](LaunchOptions& options, std::string_view text) {
         options.shotsDir = std::string(text);
         return true;
     }},
    {"--every", "S", "seconds of battle between two pictures of --shots (default 5)",
     [](LaunchOptions& options, std::string_view text) {
         // Fractions such as 0.5 pass. The comparison also refuses "nan", which from_chars reads
         // as a float.
         if (ReadNumber(text, options.shotEvery) && options.shotEvery > 0) return true;
         std::fprintf(stderr, "client: --every needs a number of seconds above 0, not '%.*s'\n",
                      static_cast<int>(text.size()), text.data());
         return false;
     }},
    {"--server", "URL", "plays against the game server at URL (http://host:port; default: the build's own)",
     [](LaunchOptions& options, std::string_view text) {
         std::string error;
         // Parsed to refuse a bad URL before a run starts; the options keep the text, not the
         // parsed configuration.
         if (sdk::nakama::ServerConfig::FromUrl(text, error)) {
             options.server = std::string(text);
             return true;
         }
         std::fprintf(stderr, "client: --server '%.*s': %s\n", static_cast<int>(text.size()), text.data(),
                      error.c_str());
         return false;
     }},
    {"--data", "DIR", "keeps the player's store and device identity in DIR (default: the user's data home)",
     [](LaunchOptions& options, std::string_view text) {
         if (text.empty()) {
             std::fprintf(stderr, "client: --data needs a folder\n");
             return false;
         }
         options.dataDir = std::string(text);
         return true;
     }},
    {"--fresh", "", "starts a new account: forgets the stored player and device identity first",
     [](LaunchOptions& options, std::string_view) {
         options.fresh = true;
         return true;
     }},
    {"--verbose", "", "also prints the game's info lines on stderr (default: warnings and errors only)",
     [](LaunchOptions& options, std::string_view) {
         options.verbose = true;
         return true;
     }},
    {"--help", "", "prints this help and exits", [](LaunchOptions& options, std::string_view) {
         options.help = true;
         return true;
     }},
};

std::string Usage() {
    std::string usage = "usage: client";
    for (const Flag& flag : kFlags) {
        // An entry without a value shows its bare name: "[--window]" beside "[--seed N]".
        usage += " [" + std::string(flag.name) + (flag.value.empty() ? "" : " " + std::string(flag.value)) + "]";
    }
    return usage + "\n";
}

}  // namespace

std::string HelpText() {
    std::string text = Usage() +
                       "Logs in to the game server, plays the selected map headless and prints the player\n"
                       "and what the battle earned.\n"
                       "Exit code: 0 for a battle played to its end, 1 when it did not end within the frames,\n"
                       "2 for a flag, resource folder or table that is refused or a server that cannot be\n"
                       "reached, 3 for a server that refuses the login or the map.\n";
    for (const Flag& flag : kFlags) {
        std::string name = "  " + std::string(flag.name) + (flag.value.empty() ? "" : " " + std::string(flag.value));
        // Pads to 18 columns so the meanings line up: "  --seed N" has 10 characters and gets 8
        // spaces. The size test keeps resize from cutting a longer entry.
        if (name.size() < 18) name.resize(18, ' ');
        text += name + " " + std::string(flag.meaning) + "\n";
    }
    return text;
}

// Flags are read left to right into one set of options, so the later value of a repeated flag
// wins. The first refusal ends the parse, and the options filled so far are dropped.
std::optional<LaunchOptions> ParseArguments(int argc, char** argv) {
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const Flag* flag = nullptr;
        for (const Flag& candidate : kFlags) {
            if (candidate.name == argument) flag = &candidate;
        }
        // A missing value has to be caught before argv[++i] below: with "--seed" as the last
        // argument, i + 1 equals argc.
        if (!flag || (!flag->value.empty() && i + 1 >= argc)) {
            if (flag) {
                std::fprintf(stderr, "client: %s needs a value (%s)\n", argv[i], std::string(flag->value).c_str());
            } else {
                std::fprintf(stderr, "client: unknown flag '%s'\n", argv[i]);
            }
            std::fputs(Usage().c_str(), stderr);
            return std::nullopt;
        }
        // Taking the value advances i, so it is not looked up as a flag itself. Whatever follows
        // is taken, dashes or not: "--data --fresh" names a folder "--fresh".
        const std::string_view value = flag->value.empty() ? std::string_view() : std::string_view(argv[++i]);
        // The reader has already printed its reason, so nothing is added here.
        if (!flag->read(options, value)) return std::nullopt;
    }
    return options;
}

int RunHeadless(const LaunchOptions& options) {
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    // An empty path stands for the default folder and skips both checks.
    if (!options.resourceRoot.empty()) {
        std::error_code error;
        // The error_code overload returns false instead of throwing when the path cannot be
        // examined, so that case also ends with exit code 2.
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
    // The caller's options are const, so progress is switched on in a copy.
    LaunchOptions run = options;
    run.progress = true;
    const PlayOutcome outcome = PlayBattle(run);
    // What the battle printed on stdout comes before the verdict on stderr.
    std::fflush(stdout);
    // A failed run prints its reason in place of the summary, with the exit code PlayBattle set
    // for it.
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "client: %s\n", outcome.error.c_str());
        return outcome.exitCode;
    }
    std::fputs(outcome.summary.Text(true).c_str(), stdout);
    std::fflush(stdout);
    // These branches just word the verdict: PlayBattle tests the same two conditions to turn exit
    // code 0 into 1, so a change to either has to be made in both places.
    if (outcome.summary.result == "unfinished") {
        std::fprintf(stderr, "client: the battle did not end within %d frames\n", outcome.summary.frames);
    } else if (!outcome.summary.backToMain) {
        std::fprintf(stderr,
                     "client: the battle ended (%s), but the %d frames ran out before the result screen returned "
                     "to the main screen\n",
                     outcome.summary.result.c_str(), outcome.summary.frames);
    }
    return outcome.exitCode;
}

}  // namespace client
