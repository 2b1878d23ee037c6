/*
 * Turns the command line into a LaunchOptions value and keeps one such value for the whole
 * program. Parse only builds and returns a value; Set stores it and Get reads it back from
 * anywhere. Problems are collected as texts in errors and parsing goes on, so one run can report
 * several of them.
 */
#include "platform/core/LaunchOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace Platform
{

namespace
{
LaunchOptions& Stored()
{
    // Built on first use, so Get already works before Set and then gives the defaults.
    static LaunchOptions options;
    return options;
}

// True only if the whole text is one number: "12" passes, while "12x", "+5" and the empty text
// fail. A failure can still change out, as "12x" writes 12 before the leftover letter is noticed.
template <class N> bool ParseNumber(std::string_view text, N& out)
{
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
} // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv)
{
    LaunchOptions o;
    // Takes the next argument and moves the loop's index past it, so a value is not read as an
    // option of its own. It is taken whatever it looks like: "--scene --headless" sets the scene
    // to "--headless".
    auto value = [&](int& i, std::string_view flag) -> std::string_view
    {
        if (i + 1 >= argc)
        {
            o.errors.push_back(std::string(flag) + " needs a value");
            return {};
        }
        return argv[++i];
    };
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
            // The number is written before its range is checked, so "-3" leaves -3 in games next
            // to the error. Look at errors before using the fields.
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
            // An unsigned 32-bit target makes the parser refuse a minus sign and anything above
            // 4294967295. The option stays unset on failure, which keeps "no seed" distinct from
            // seed 0.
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
            // Splits at the first x: "540x960" gives "540" and "960". "540x960x2" is refused,
            // because the rest "960x2" is not one whole number.
            size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth <= 0 || o.windowHeight <= 0)
                o.errors.push_back("--window needs WIDTHxHEIGHT, for example 540x960, not '" +
                                   std::string(v) + "'");
        }
        else
            o.errors.push_back("unknown option '" + std::string(arg) + "' (see --help)");
    }
    return o;
}

std::string LaunchOptions::HelpText()
{
    // Nothing ties this text to the comparisons in Parse, so a new option has to be added in both
    // places.
    return "usage: pellora [options]\n"
           "  --headless          run without a window; the autopilot steers the player's mower\n"
           "  --scene NAME        first scene (default: Logo, which hands over to Game)\n"
           "  --games N           play N rounds, reloading between them, then quit\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the shared random source\n"
           "  --data-dir DIR      persistent data folder (default: the user's data folder)\n"
           "  --autopilot         the player's mower drives itself, also in a window\n"
           "  --screenshot FILE   with --frames N: render N frames and write the last as PNG\n"
           "  --window WxH        window size (default: portrait 9:16 fitting the display)\n"
           "  --safe-area L,T,R,B simulate a notch: safe-area insets in pixels\n"
           "  --events FILE       write the event log there instead of stdout\n"
           "  --summary           print a readable summary of each headless round\n"
           "  --check-data        load every scene and template, report problems, exit non-zero on any\n"
           "  --help              this text\n";
}

const LaunchOptions& LaunchOptions::Get()
{
    return Stored();
}

void LaunchOptions::Set(LaunchOptions options)
{
    // Assigns into the same object, so references handed out earlier by Get stay valid and show
    // the new values.
    Stored() = std::move(options);
}

} // namespace Platform
