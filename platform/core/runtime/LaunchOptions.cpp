/*
 * Turns the command line into a LaunchOptions value and keeps one such value for the whole
 * process. Parse walks the arguments once, collecting problems in errors and carrying on, so that
 * one run can report them all; combinations of options are checked after the walk. Set stores the
 * result and Instance reads it, giving default-constructed options until then. MatchSceneName and
 * HelpText work on the scene names their caller passes in.
 */
#include "platform/core/runtime/LaunchOptions.h"

#include "platform/core/runtime/Application.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace Platform
{

namespace
{
LaunchOptions& Stored()
{
    static LaunchOptions options;
    return options;
}

// Succeeds only if the whole text is one number: "12x" stops at the x and fails, as do an empty
// text, a leading space or a leading plus. A number too large for N fails as well. On a failed
// conversion out keeps its old value, but "12x" has already stored 12.
template <class N> bool ParseNumber(std::string_view text, N& out)
{
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
} // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv)
{
    LaunchOptions o;
    // Takes the argument after a flag and moves the loop's own index onto it, so the value is not
    // read again as an option. Whatever follows is taken, even with a leading dash, which lets
    // "--frames -5" reach the range check. The returned view points into argv.
    auto value = [&](int& i, std::string_view flag) -> std::string_view
    {
        if (i + 1 >= argc)
        {
            o.errors.push_back(std::string(flag) + " needs a value");
            return {};
        }
        std::string_view v = argv[++i];
        // An empty value would quietly mean the default (for --data-dir: the real user folder).
        if (v.empty())
            o.errors.push_back(std::string(flag) + " needs a value, not an empty text");
        return v;
    };
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--headless")
            o.headless = true;
        else if (arg == "--autopilot")
            o.autopilot = true;
        else if (arg == "--check-data")
            o.checkData = true;
        else if (arg == "--summary")
            o.summary = true;
        else if (arg == "--new-game")
            o.newGame = true;
        else if (arg == "--verbose")
            o.verbose = true;
        else if (arg == "--scene")
            o.scene = value(i, arg);
        else if (arg == "--data-dir")
            o.dataDir = value(i, arg);
        else if (arg == "--events")
            o.events = value(i, arg);
        else if (arg == "--screenshot")
            o.screenshot = value(i, arg);
        else if (arg == "--safe-area")
            o.safeArea = value(i, arg);
        else if (arg == "--games")
        {
            std::string_view v = value(i, arg);
            // The number is parsed straight into the field, so a rejected value can remain there;
            // errors has to be consulted before the options are used.
            if (!ParseNumber(v, o.games) || o.games < 0)
                o.errors.push_back("--games needs a whole number of 0 or more, not '" + std::string(v) + "'");
        }
        else if (arg == "--frames")
        {
            std::string_view v = value(i, arg);
            if (!ParseNumber(v, o.frames) || o.frames < 0)
                o.errors.push_back("--frames needs a whole number of 0 or more, not '" + std::string(v) +
                                   "'");
        }
        else if (arg == "--seed")
        {
            std::string_view v = value(i, arg);
            // Parsed into a local first, so o.seed is assigned only from a valid number. The
            // 32-bit unsigned type sets the limits: 4294967296 overflows and "-1" is refused.
            uint32_t seed = 0;
            if (ParseNumber(v, seed))
                o.seed = seed;
            else
                o.errors.push_back("--seed needs a whole number from 0 to 4294967295, not '" +
                                   std::string(v) + "'");
        }
        else if (arg == "--window")
        {
            std::string_view v = value(i, arg);
            size_t x = v.find('x');
            // Splits at the first lower-case x: "540x960" gives 540 and 960, while "540x960x2"
            // fails on the leftover "x2". The npos test has to come first, since npos + 1 wraps to
            // 0 and the whole text would be parsed as the height.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth <= 0 || o.windowHeight <= 0)
                o.errors.push_back("--window needs WIDTHxHEIGHT, for example 540x960, not '" +
                                   std::string(v) + "'");
        }
        else
            o.errors.push_back("unknown option '" + std::string(arg) + "' (see --help)");
    }
    // These checks wait until every argument is read, so the order of the options on the command
    // line does not matter.
    if (!o.screenshot.empty())
    {
        // Without a last frame there is nothing to write, and the run would never end.
        if (o.frames < 1)
            o.errors.push_back(
                "--screenshot needs --frames N (1 or more): the frame written is the last one");
        if (o.headless)
            o.errors.push_back("--screenshot draws through a window (offscreen when there is no display); "
                               "leave out --headless");
    }
    if (o.checkData && o.newGame)
        o.errors.push_back("--new-game starts a game; --check-data only checks the data");
    return o;
}

std::string LaunchOptions::MatchSceneName(const std::string& name, const std::vector<std::string>& sceneNames)
{
    // Folds only A to Z, independent of the locale; other bytes, such as those of UTF-8 letters,
    // must match exactly. The string is taken by value, so the caller's name is untouched.
    auto lower = [](std::string s)
    {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::string match;
    int matches = 0;
    for (const std::string& candidate : sceneNames)
    {
        // An exact spelling wins at once, even over candidates already counted that differ only in
        // case.
        if (candidate == name)
            return candidate;
        if (lower(candidate) == lower(name))
        {
            match = candidate;
            ++matches;
        }
    }
    // An ambiguous name is refused like an unknown one: with "Game" and "GAME" in the list, "game"
    // counts two matches and returns an empty string.
    return matches == 1 ? match : std::string();
}

std::string LaunchOptions::HelpText(const std::vector<std::string>& sceneNames)
{
    // The names, wrapped under the option's text column.
    const std::string indent(22, ' ');
    std::string scenes;
    size_t lineLength = 0;
    for (size_t i = 0; i < sceneNames.size(); ++i)
    {
        // The comma belongs to the word, so it counts towards the width and never starts a line.
        std::string word = sceneNames[i] + (i + 1 < sceneNames.size() ? "," : "");
        // The width of 72 leaves out the indent. At 60, a 7-character word brings the line to 68
        // with its space; a 5-character word would then make 74, so it wraps. A word longer than
        // 72 gets its own line, as the test for a non-empty line prevents a blank one before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > 72)
        {
            scenes += "\n" + indent;
            lineLength = 0;
        }
        // Must run before lineLength is updated: both lines decide on the space from the old
        // length.
        scenes += (lineLength > 0 ? " " : "") + word;
        lineLength += (lineLength > 0 ? 1 : 0) + word.size();
    }
    if (scenes.empty())
        scenes = "the files in assets/Scenes";
    // The folder shown is the default worked out from the environment at this call, not one given
    // with --data-dir; without a home that line holds only its indent.
    return "usage: pellora [options]\n"
           "Plays in a window when there is a display, otherwise headless (see --headless).\n"
           "\n"
           "Steering in a window: press the left mouse button (or a finger on a touch screen) on the\n"
           "field and drag; the joystick appears where you pressed and the mower drives the way you\n"
           "drag. The arrow keys or W A S D steer too.\n"
           "\n"
           "Progress (the level) is kept in where.bytes in the data folder, by default\n"
           "  " +
           Application::DefaultPersistentDataPath() +
           "\n"
           "so a second player on this machine goes on from there: give --data-dir a folder of your\n"
           "own, or --new-game to start again from level 0 (the old file is kept aside).\n"
           "One game at a time uses a data folder; a second one started on it refuses to run.\n"
           "\n"
           "  --headless          run without a window; the autopilot steers the player's mower\n"
           "  --scene NAME        first scene (default: Logo, which hands over to Game); one of\n"
           "                      " +
           scenes +
           " (case does not matter)\n"
           "  --games N           play N rounds, reloading between them, then quit;\n"
           "                      0 (the default) plays on until stopped: Ctrl-C or SIGTERM saves and quits\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the shared random source\n"
           "  --data-dir DIR      persistent data folder: progress, settings.json (default above)\n"
           "  --new-game          start again from level 0; the old save file is renamed, not deleted\n"
           "  --autopilot         the player's mower drives itself, also in a window\n"
           "  --screenshot FILE   with --frames N: render N frames and write the last as PNG\n"
           "                      (offscreen when there is no display)\n"
           "  --window WxH        window size (default: portrait 9:16 fitting the display)\n"
           "  --safe-area L,T,R,B simulate a notch: safe-area insets in pixels\n"
           "  --events FILE       write the event log (JSON lines) to FILE; '-' is stdout\n"
           "                      (default: stdout, or nowhere with --summary)\n"
           "  --summary           print a readable summary of each headless round on stdout\n"
           "  --verbose           print debug lines too\n"
           "  --check-data        load every scene and template, report problems, exit non-zero on any\n"
           "  --help              this text\n"
           "\n"
           "Exit codes: 0 done, 1 the run failed (the last error line says why), 2 a bad command line.\n";
}

// Refers to the stored object itself, so a later Set also changes what earlier callers see through
// their reference.
const LaunchOptions& LaunchOptions::Instance()
{
    return Stored();
}

void LaunchOptions::Set(LaunchOptions options)
{
    Stored() = std::move(options);
}

} // namespace Platform
