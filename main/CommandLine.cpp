/*
 * Turns the program's arguments into a CommandLine and builds the help text, both from one table
 * of options, so an entry added there is parsed, suggested for misspellings and listed without
 * further code. Parse looks each word up in the table, writes the value through the entry's
 * function, and collects messages in `errors` instead of stopping at the first; checks that
 * involve two options wait until the words are used up. Scene names are not checked while parsing:
 * MatchSceneName resolves one against a list the caller supplies.
 */
#include "main/CommandLine.h"

#include "app/services/EditDistance.h"
#include "platform/core/runtime/Application.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Pellora
{

namespace
{

// Succeeds only when the whole text is one number that fits N: "12x", " 12", "+12" and an empty
// text fail. On "12x" `out` already holds 12 although the result is false, so a caller must not
// use `out` after a failure.
template <class N> bool ParseNumber(std::string_view text, N& out)
{
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

/// One option: a switch (`flag`), a text taken as it is (`text`), or a value
/// that `apply` checks and stores, returning what a good value looks like when
/// this one is not (the message then reads "NAME needs ..., not 'VALUE'").
struct Option
{
    std::string_view name = {};
    std::string_view value = {}; ///< shown in --help ("N", "FILE"); empty for a switch
    std::string_view help = {};  ///< its lines go under the text column; "{scenes}" is the scene list
    // Each table entry sets exactly one of these three functions. Parse tests `flag`, then `text`,
    // and otherwise calls `apply` without a null check, so an entry with none of them would crash
    // when used.
    bool& (*flag)(CommandLine& line) = nullptr;
    std::string& (*text)(CommandLine& line) = nullptr;
    std::string (*apply)(CommandLine& line, std::string_view value) = nullptr;
};

// Follows the contract of `apply`: an empty result means accepted, other text says what was
// expected. A signed N parses "-3" and stores it before the range test refuses it, so the error is
// what marks the value as bad.
template <class N> std::string WholeNumber(std::string_view text, N& out)
{
    return ParseNumber(text, out) && out >= 0 ? std::string() : "a whole number of 0 or more";
}

// The order of --help.
const std::vector<Option>& Options()
{
    // Built on the first call and never changed afterwards, so the pointers FindOption hands out
    // stay valid for the rest of the run.
    static const std::vector<Option> options = {
        {.name = "--headless",
         .help = "run without a window; the autopilot steers the player's mower (see --pilot)",
         .flag = [](CommandLine& c) -> bool& { return c.launch.headless; }},
        {.name = "--scene",
         .value = "NAME",
         .help =
             "first scene (default: Logo, which hands over to Game); one of\n{scenes} (case does not matter)",
         .text = [](CommandLine& c) -> std::string& { return c.launch.scene; }},
        {.name = "--games",
         .value = "N",
         .help = "play N rounds, reloading between them, then quit;\n"
                 "0 (the default) plays on until stopped: Ctrl-C or SIGTERM saves and quits",
         .apply = [](CommandLine& c, std::string_view v) { return WholeNumber(v, c.rounds.games); }},
        {.name = "--frames",
         .value = "N",
         .help = "stop after N frames",
         .apply = [](CommandLine& c, std::string_view v) { return WholeNumber(v, c.launch.frames); }},
        {.name = "--seed",
         .value = "N",
         .help = "seed of the shared random source",
         .apply =
             [](CommandLine& c, std::string_view v)
         {
             // Parsed into a local first, so a bad value leaves the stored seed as it was. Being
             // unsigned and 32 bits wide, it refuses "-1" and 4294967296.
             uint32_t seed = 0;
             if (!ParseNumber(v, seed))
                 return std::string("a whole number from 0 to 4294967295");
             c.launch.seed = seed;
             return std::string();
         }},
        {.name = "--data-dir",
         .value = "DIR",
         .help = "persistent data folder: progress, settings.json (default above)",
         .text = [](CommandLine& c) -> std::string& { return c.launch.dataDir; }},
        {.name = "--new-game",
         .help = "start again from level 0; the old save file is renamed, not deleted",
         .flag = [](CommandLine& c) -> bool& { return c.rounds.newGame; }},
        {.name = "--pilot",
         .value = "NAME",
         .help = "who steers the player's character, also in a window: 'full' (the autopilot, which\n"
                 "reads the whole field; the default of --headless) or 'person' (knows only what the\n"
                 "screen shows and steers with a thumb's drags, a person's reactions and aim)",
         .apply =
             [](CommandLine& c, std::string_view v)
         {
             // Stored before it is checked: an unknown name clears a pilot chosen earlier on the
             // line, and the returned text records the error.
             c.rounds.pilot = RoundOptions::PilotNamed(v);
             return c.rounds.pilot ? std::string() : std::string("'full' or 'person'");
         }},
        {.name = "--autopilot",
         .help = "the same as --pilot full",
         .flag = [](CommandLine& c) -> bool& { return c.autopilot; }},
        {.name = "--screenshot",
         .value = "FILE",
         .help = "with --frames N: render N frames and write the last as PNG\n(offscreen when there is no "
                 "display)",
         .text = [](CommandLine& c) -> std::string& { return c.launch.screenshot; }},
        {.name = "--window",
         .value = "WxH",
         .help = "window size (default: portrait 9:16 fitting the display)",
         .apply =
             [](CommandLine& c, std::string_view v)
         {
             // Splits at the first lower-case x: "540x960" gives 540 and 960, while "540x960x2"
             // leaves "960x2", which ParseNumber refuses. The npos test has to come first, because
             // npos + 1 wraps to 0 and the whole text would be read as the height.
             size_t x = v.find('x');
             if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), c.launch.windowWidth) ||
                 !ParseNumber(v.substr(x + 1), c.launch.windowHeight) || c.launch.windowWidth <= 0 ||
                 c.launch.windowHeight <= 0)
                 return std::string("WIDTHxHEIGHT, for example 540x960");
             return std::string();
         }},
        {.name = "--safe-area",
         .value = "L,T,R,B",
         .help = "simulate a notch: safe-area insets in pixels",
         .text = [](CommandLine& c) -> std::string& { return c.launch.safeArea; }},
        {.name = "--events",
         .value = "FILE",
         .help = "write the event log (JSON lines) to FILE; '-' is stdout\n"
                 "(default: stdout, or nowhere with --summary)",
         .text = [](CommandLine& c) -> std::string& { return c.launch.events; }},
        {.name = "--summary",
         .help = "print a readable summary of each headless round on stdout",
         .flag = [](CommandLine& c) -> bool& { return c.rounds.summary; }},
        {.name = "--verbose",
         .help = "print debug lines too",
         .flag = [](CommandLine& c) -> bool& { return c.launch.verbose; }},
        {.name = "--check-data",
         .help = "load every scene and template, report problems, exit non-zero on any",
         .flag = [](CommandLine& c) -> bool& { return c.checkData; }},
        {.name = "--help", .help = "this text", .flag = [](CommandLine& c) -> bool& { return c.help; }},
    };
    return options;
}

const Option* FindOption(std::string_view name)
{
    // The short form exists only here; it is not in the table, so neither the help list nor the
    // spelling suggestions show it.
    if (name == "-h")
        name = "--help";
    for (const Option& option : Options())
        if (option.name == name)
            return &option;
    return nullptr;
}

// Changes ASCII letters only and ignores the locale; other bytes, such as those of UTF-8 letters,
// pass through as they are.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

/// A switch given as --name=VALUE: on or off; nullopt for anything else.
std::optional<bool> SwitchValue(std::string_view value)
{
    const std::string v = Lower(value);
    if (v == "1" || v == "true" || v == "yes" || v == "on")
        return true;
    if (v == "0" || v == "false" || v == "no" || v == "off")
        return false;
    // An empty value, as in "--headless=", ends here too and is reported by Parse.
    return std::nullopt;
}

} // namespace

// Returns the closest name in its own spelling, or an empty string when none is close enough.
// "--sed" has 5 characters, so the limit is min(2, 2) = 2, and "--seed" at distance 1 wins. A
// one-letter word has limit 0 and matches only itself, apart from case.
std::string CommandLine::NearMiss(std::string_view word, const std::vector<std::string>& names)
{
    // Two slips (a letter dropped, two swapped, a dash left out) and no more than half the word.
    const std::string lowered = Lower(word);
    std::string best;
    int bestDistance = std::min(2, static_cast<int>(lowered.size()) / 2);
    for (const std::string& name : names)
    {
        int distance = MirvoLib::EditDistance::LevenshteinDistance(lowered, Lower(name));
        // `bestDistance` starts as the limit, so the first candidate may equal it; after that a
        // name must be strictly closer, and a tie keeps the earlier one.
        if (distance <= bestDistance && (best.empty() || distance < bestDistance))
        {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

// Bad input does not stop the parsing, and the result may hold values from the words that were
// accepted, so a caller has to look at `errors` before using the rest. When an option is repeated,
// the later value replaces the earlier one.
CommandLine CommandLine::Parse(int argc, const char* const* argv)
{
    CommandLine c;
    std::vector<std::string> names;
    for (const Option& option : Options())
        names.emplace_back(option.name);
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // --name=VALUE: the value is taken as it is, even one that starts with "--".
        const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        // Without an equals sign `equals` is npos and the name is the whole word.
        const std::string_view name = arg.substr(0, equals);
        const Option* option = FindOption(name);
        if (!option)
        {
            std::string near = NearMiss(name, names);
            c.errors.push_back("unknown option '" + std::string(name) + "'" +
                               (near.empty() ? std::string(" (pellora --help lists the options)")
                                             : "; did you mean " + near + "?"));
            // Only this word is skipped. A value given after it as a separate word is then looked
            // up as an option itself, so "--sed 5" yields two messages.
            continue;
        }
        const std::string shown(option->name);
        if (option->flag)
        {
            // A switch never takes the next word: "--headless 0" turns it on and then reports "0"
            // as unknown. Turning it off needs the equals form, as in "--headless=0".
            if (equals == std::string_view::npos)
                option->flag(c) = true;
            else if (std::optional<bool> on = SwitchValue(arg.substr(equals + 1)))
                option->flag(c) = *on;
            else
                c.errors.push_back(shown + " is a switch: give it alone, or " + shown + "=1 or " + shown +
                                   "=0, not '" + std::string(arg.substr(equals + 1)) + "'");
            continue;
        }
        // The value comes from after the equals sign or else from the next word. Only a leading
        // "--" stops a next word from being taken: a single "-" must get through because --events
        // uses it for stdout, and "--frames -5" reaches WholeNumber, which refuses it.
        std::string_view value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 >= argc)
        {
            c.errors.push_back(shown + " needs a value");
            continue;
        }
        else if (std::string_view next = argv[i + 1]; next.starts_with("--"))
        {
            // Most likely the value was forgotten: the next word is an option, not a file named after one.
            c.errors.push_back(shown + " needs a value, and '" + std::string(next) +
                               "' is taken for the next option (write " + shown + "=" + std::string(next) +
                               " for a value that starts with --)");
            // `i` has not moved, so the next pass parses that word as an option of its own.
            continue;
        }
        else
            value = argv[++i];
        // An empty value would quietly mean the default (for --data-dir: the real user folder).
        if (value.empty())
            c.errors.push_back(shown + " needs a value, not an empty text");
        else if (option->text)
            option->text(c) = value;
        else if (std::string wanted = option->apply(c, value); !wanted.empty())
            c.errors.push_back(shown + " needs " + wanted + ", not '" + std::string(value) + "'");
    }
    if (!c.launch.screenshot.empty())
    {
        // Without a last frame there is nothing to write, and the run would never end.
        if (c.launch.frames < 1)
            c.errors.push_back(
                "--screenshot needs --frames N (1 or more): the frame written is the last one");
        if (c.launch.headless)
            c.errors.push_back("--screenshot draws through a window (offscreen when there is no display); "
                               "leave out --headless");
    }
    // Settled after the loop so that the order of the two options does not matter. "--pilot full"
    // beside --autopilot is accepted, "--pilot person" is an error, and "--autopilot=0" leaves the
    // chosen pilot alone.
    if (c.autopilot)
    {
        if (c.rounds.pilot && *c.rounds.pilot != Pilot::Full)
            c.errors.push_back("--autopilot means --pilot full; give one pilot");
        else
            c.rounds.pilot = Pilot::Full;
    }
    if (c.checkData && c.rounds.newGame)
        c.errors.push_back("--new-game starts a game; --check-data only checks the data");
    return c;
}

// An exact match wins at once, even after names that differ only in case. Otherwise the name must
// match exactly one candidate without regard to case: "game" finds "Game", but with both "Game"
// and "GAME" in the list it finds nothing and the result is empty.
std::string CommandLine::MatchSceneName(const std::string& name, const std::vector<std::string>& sceneNames)
{
    std::string match;
    int matches = 0;
    for (const std::string& candidate : sceneNames)
    {
        if (candidate == name)
            return candidate;
        if (Lower(candidate) == Lower(name))
        {
            match = candidate;
            ++matches;
        }
    }
    return matches == 1 ? match : std::string();
}

namespace
{
// Tells the reader of --help which data folder applies by default. With no folder, the note stands
// in its place along with the advice to name one; with a folder, a note that is not empty follows
// in brackets.
std::string DefaultFolderText()
{
    std::string note;
    std::string folder = Platform::Application::DefaultPersistentDataPath(&note);
    if (folder.empty())
        return "none here (" + note + "): give --data-dir DIR";
    return note.empty() ? folder : folder + " (" + note + ")";
}
} // namespace

// The scene list is wrapped first, because it is pasted into an option's text later and has to
// bring its own line breaks and indents.
std::string CommandLine::HelpText(const std::vector<std::string>& sceneNames)
{
    // Each option's text starts at this column; its further lines too.
    constexpr size_t TEXT_COLUMN = 22;
    const std::string indent(TEXT_COLUMN, ' ');
    std::string scenes;
    size_t lineLength = 0;
    for (size_t i = 0; i < sceneNames.size(); ++i)
    {
        std::string word = sceneNames[i] + (i + 1 < sceneNames.size() ? "," : "");
        // The 72 counts only the list's own characters; the indent comes on top. A single name
        // longer than that is not broken, since a break needs something already on the line.
        if (lineLength > 0 && lineLength + 1 + word.size() > 72)
        {
            scenes += "\n" + indent;
            lineLength = 0;
        }
        scenes += (lineLength > 0 ? " " : "") + word;
        lineLength += (lineLength > 0 ? 1 : 0) + word.size();
    }
    if (scenes.empty())
        scenes = "the files in assets/Scenes";

    std::string options;
    for (const Option& option : Options())
    {
        std::string head = "  " + std::string(option.name);
        if (!option.value.empty())
            head += " " + std::string(option.value);
        // Pads the name to the text column but keeps at least one space: "  --frames N" has 12
        // characters and grows to 22, and a head of 22 or more gets one space and pushes its text
        // to the right.
        head.resize(std::max(head.size() + 1, TEXT_COLUMN), ' ');
        std::string text(option.help);
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            text.insert(at + 1, indent);
        // Comes after the indenting loop on purpose: the scene list already has its indents, and
        // the loop would add a second one to each of its lines.
        if (size_t at = text.find("{scenes}"); at != std::string::npos)
            text.replace(at, std::string_view("{scenes}").size(), scenes);
        options += head + text + "\n";
    }
    return "usage: pellora [options]\n"
           "Plays in a window when there is a display, otherwise headless (see --headless).\n"
           "\n"
           "Steering in a window: press the left mouse button (or a finger on a touch screen) on the\n"
           "field and drag; the joystick appears where you pressed and the mower drives the way you\n"
           "drag. The arrow keys or W A S D steer too.\n"
           "\n"
           "Progress (the level) is kept in where.bytes in the data folder, by default\n"
           "  " +
           DefaultFolderText() +
           "\n"
           "so a second player on this machine goes on from there: give --data-dir a folder of your\n"
           "own, or --new-game to start again from level 0 (the old file is kept aside).\n"
           "One game at a time uses a data folder; a second one started on it refuses to run.\n"
           "\n" +
           options +
           "\n"
           "Exit codes: 0 done, 1 the run failed (the last error line says why), 2 a bad command line.\n";
}

} // namespace Pellora
