/*
 * Turns the query part of a page address into command-line options, plus messages for what it
 * cannot use. Read cuts the query at each "&", decodes the name and value, and looks the name up
 * in a fixed table. Switches are decided on the spot; other values go through CommandLine::Parse,
 * the same parser main uses, and some then get a stricter check. Json writes both lists for the
 * page's script, and in an Emscripten build an exported function joins the two steps.
 */
#include "main/PageArguments.h"

#include "main/CommandLine.h"
#include "platform/core/data/JsonWriter.h"
#include "platform/window/WindowApp.h"

#ifdef __EMSCRIPTEN__
#include "platform/scene/SceneManager.h"
#include "platform/window/PageExport.h"
#endif

#include <array>

namespace Pellora
{

namespace
{

// One row of the table: the name in the address, the option it becomes, and the wording for
// messages. A row with isSwitch set yields the flag alone; the others yield the flag and then the
// value.
struct Parameter
{
    std::string_view name;
    std::string_view flag;
    std::string_view takes; ///< what a usable value is; the scene list follows the scene's
    bool isSwitch = false;
};

// The array size must equal the number of rows. A larger one would leave a blank row, which a
// piece without a name, such as "=5", would match.
constexpr std::array<Parameter, 7> PARAMETERS = {{
    {"autopilot", "--autopilot", "1 or 0", true},
    {"summary", "--summary", "1 or 0", true},
    {"seed", "--seed", "a whole number from 0 to 4294967295", false},
    {"games", "--games", "a whole number of rounds to play, 0 (play on) to 2147483647", false},
    {"frames", "--frames", "a whole number of frames to play before the game stops, 1 or more", false},
    {"scene", "--scene", "the name of a scene:", false},
    {"safe-area", "--safe-area",
     "four numbers of pixels, left,top,right,bottom, that leave some of the screen", false},
}};

// Returns 0 to 15, or -1 for a character that is no hex digit; 'b' and 'B' both give 11.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// A name or value of a query as the browser's address decoding gives it: "+" is a space, "%XX" a byte.
std::string Decoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A "%" without two hex digits after it stays as it is, so "%4" at the end and "%zz" come
        // out unchanged. "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                 HexDigit(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Skips the two digits just used; the loop's own ++i steps over the "%".
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

/// A value as a message shows it: quoted, and cut short when long.
std::string Shown(const std::string& value)
{
    // Counted in bytes: a value of 40 is shown whole, one of 41 as its first 40 and an ellipsis.
    constexpr size_t LONGEST = 40;
    return "\"" + (value.size() > LONGEST ? value.substr(0, LONGEST) + "…" : value) + "\"";
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& n : names)
        all += (all.empty() ? "" : ", ") + n;
    return all;
}

/// Whether the game can use `value` for the parameter.
bool Usable(const Parameter& p, const std::string& value, const std::vector<std::string>& sceneNames,
            int width, int height)
{
    // Parse takes C strings, and a string_view does not promise a terminator, so the flag is
    // copied. The value is tried as its own argument after a program name, just as Read later
    // hands it on.
    std::string flag(p.flag);
    const char* argv[] = {"pellora", flag.c_str(), value.c_str()};
    CommandLine line = CommandLine::Parse(3, argv);
    if (!line.errors.empty())
        return false;
    // Parse is not given the scene names, so the name is matched here. Only the verdict is used:
    // the value goes on as typed, and main matches it again.
    if (p.name == "scene")
        return !CommandLine::MatchSceneName(value, sceneNames).empty();
    // Frame 0 would end the run before the page shows anything.
    if (p.name == "frames")
        return line.launch.frames >= 1;
    // Needs the page's size, which Parse does not get: the margins have to leave some of the
    // screen.
    if (p.name == "safe-area")
        return Platform::ParseSafeArea(value, width, height, nullptr).has_value();
    return true;
}

} // namespace

PageArguments PageArguments::Read(std::string_view query, const std::vector<std::string>& sceneNames,
                                  int width, int height)
{
    PageArguments out;
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    // Each turn cuts off one piece: "seed=1&autopilot" gives "seed=1" and leaves "autopilot".
    // Without another "&" the piece is all that remains and the query becomes empty, which ends
    // the loop.
    while (!query.empty())
    {
        size_t end = query.find('&');
        std::string_view piece = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // A doubled or trailing "&" gives an empty piece, which is no problem to report.
        if (piece.empty())
            continue;
        // The split comes before the decoding, so an encoded "%26" or "%3D" stays part of the
        // value. Only the first "=" separates; later ones belong to the value.
        size_t equals = piece.find('=');
        std::string name = Decoded(piece.substr(0, equals));
        std::string value =
            equals == std::string_view::npos ? std::string() : Decoded(piece.substr(equals + 1));

        const Parameter* parameter = nullptr;
        for (const Parameter& p : PARAMETERS)
            if (p.name == name)
                parameter = &p;
        if (!parameter)
        {
            std::string known;
            for (const Parameter& p : PARAMETERS)
                known += (known.empty() ? "" : ", ") + std::string(p.name);
            out.problems.push_back("URL parameter " + Shown(name) + " is not one of " + known +
                                   "; the game starts without it");
            continue;
        }
        if (parameter->isSwitch)
        {
            // "autopilot", "autopilot=1" and "autopilot=true" turn it on; 0 and false leave it off.
            if (value.empty() || value == "1" || value == "true")
                out.arguments.emplace_back(parameter->flag);
            else if (value != "0" && value != "false")
                out.problems.push_back("URL parameter " + Shown(name) + " takes 1 or 0, not " + Shown(value) +
                                       "; the game starts without it");
            continue;
        }
        // A parameter given twice is added twice, in address order.
        if (Usable(*parameter, value, sceneNames, width, height))
        {
            out.arguments.emplace_back(parameter->flag);
            out.arguments.push_back(value);
            continue;
        }
        std::string takes(parameter->takes);
        if (parameter->name == "scene")
            takes += " " + Joined(sceneNames);
        out.problems.push_back("URL parameter " + Shown(name) + " takes " + takes + ", not " + Shown(value) +
                               "; the game starts without it");
    }
    return out;
}

// Both arrays are written even when empty, so the script finds both keys every time.
std::string PageArguments::Json() const
{
    Platform::JsonWriter json;
    json.BeginObject().Key("arguments").BeginArray();
    for (const std::string& a : arguments)
        json.String(a);
    json.EndArray().Key("problems").BeginArray();
    for (const std::string& p : problems)
        json.String(p);
    json.EndArray().EndObject();
    return json.Text();
}

} // namespace Pellora

#ifdef __EMSCRIPTEN__
/// The page's script asks for its address's options before main runs; the text lives until the next call.
PELLORA_PAGE_EXPORT const char* pellora_page_arguments(const char* query, int width, int height)
{
    // Static, so that the returned pointer outlives this call; the next call replaces the text.
    static std::string json;
    json = Pellora::PageArguments::Read(query, Platform::SceneManager::SceneNames(), width, height).Json();
    return json.c_str();
}
#endif
