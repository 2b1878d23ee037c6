// The playtest: plays headless rounds of the game over seeds, every level
// pattern and the game scenes, and judges them as a player would (see
// bench/README.md). Prints a table, the goals passed or failed and one JSON
// line; exits 1 when a goal fails.
#include "bench/playtest/Report.h"
#include "bench/playtest/SessionRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// The starting values are what a run without options plays: 3 scenes x 2 pilots x 5 seeds make 30
// sessions of 20 rounds. An option that takes a list replaces the default list as a whole and
// never adds to it.
struct Options
{
    std::vector<std::string> scenes{"Game", "GameFencer", "GameBlade"};
    std::vector<std::string> pilots{"person", "full"};
    std::vector<int> seeds{1, 2, 3, 4, 5};
    int games = 20;
    int jobs = 4;
    int timeoutSeconds = 900;
    std::string binary = PELLORA_BINARY;
    std::string markdown;
    std::string command;
};

// The defaults named in this text are typed by hand, so a default changed in Options has to be
// changed here too. The text goes to stdout for --help and to stderr after a bad option.
const char* USAGE = R"(usage: pellora_playtest [options]
  --scenes A,B,...   game scenes to play (default Game,GameFencer,GameBlade)
  --pilots A,B       who steers the player: person, full or both (default person,full)
  --seeds LIST       seeds, e.g. 1-5 or 1,2,42 (default 1-5)
  --games N          rounds per scene and seed; 20 covers levels 0-19 (default 20)
  --jobs N           sessions played at once (default 4)
  --timeout S        wall-clock seconds a session may take (default 900)
  --binary PATH      the game (default: the one this build made)
  --markdown FILE    also write the table, the goals and the command to FILE
  --help             this text
exit status: 0 every goal met, 1 a goal failed, 2 bad options
)";

// Empty parts are dropped, so "1,,2" gives two parts and "," gives none. Callers have to test for
// an empty list themselves.
std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Takes whole numbers from 0 to 1000000 and leaves `out` untouched on failure. Zero passes here,
// so options that need at least 1 test for that on their own.
bool ParseInt(const std::string& text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" is caught by what `end` points
    // at. An empty text would pass that test and needs its own. A number too big for a long comes
    // back as the largest long, which the range refuses.
    if (text.empty() || *end != '\0' || v < 0 || v > 1000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

// Single seeds and ranges may be mixed: "1-3,42" gives 1, 2, 3, 42. A repeated seed is kept and
// played again as a session of its own. On failure the list may be partly filled, and ParseOptions
// then ends the run.
bool ParseSeeds(const std::string& text, std::vector<int>& seeds)
{
    seeds.clear();
    for (const std::string& part : Split(text, ','))
    {
        const size_t dash = part.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos)
        {
            if (!ParseInt(part, a))
                return false;
            seeds.push_back(a);
            continue;
        }
        // Only the first dash splits, so "1-5-9" fails on "5-9" and "-5" fails on its empty left
        // half. A range holds at most 1001 seeds, as 0-1000 does.
        if (!ParseInt(part.substr(0, dash), a) || !ParseInt(part.substr(dash + 1), b) || b < a ||
            b - a > 1000)
            return false;
        for (int s = a; s <= b; ++s)
            seeds.push_back(s);
    }
    return !seeds.empty();
}

bool PlainName(const std::string& name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(c) || c == '_'; });
}

// Returns the exit status to leave with, or -1 to go on and play. Arguments are read left to right
// as pairs of name and value, so a repeated option keeps its last value and the first bad one ends
// the parsing.
int ParseOptions(int argc, char** argv, Options& o)
{
    o.command = "build/pellora_playtest";
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        o.command += " " + arg;
        // Handled before the check for a following value, because --help is the one option that
        // takes none.
        if (arg == "--help")
        {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "pellora_playtest: %s needs a value\n%s", arg.c_str(), USAGE);
            return 2;
        }
        const std::string value = argv[++i];
        o.command += " " + value;
        bool ok = true;
        if (arg == "--scenes")
        {
            o.scenes = Split(value, ',');
            ok = !o.scenes.empty() && std::all_of(o.scenes.begin(), o.scenes.end(), PlainName);
        }
        else if (arg == "--pilots")
        {
            o.pilots = Split(value, ',');
            ok = !o.pilots.empty() &&
                 std::all_of(o.pilots.begin(), o.pilots.end(),
                             [](const std::string& p) { return p == "person" || p == "full"; });
        }
        else if (arg == "--seeds")
            ok = ParseSeeds(value, o.seeds);
        else if (arg == "--games")
            ok = ParseInt(value, o.games) && o.games > 0;
        else if (arg == "--jobs")
            ok = ParseInt(value, o.jobs) && o.jobs > 0;
        else if (arg == "--timeout")
            ok = ParseInt(value, o.timeoutSeconds) && o.timeoutSeconds > 0;
        else if (arg == "--binary")
            o.binary = value;
        else if (arg == "--markdown")
            o.markdown = value;
        else
        {
            std::fprintf(stderr, "pellora_playtest: unknown option %s\n%s", arg.c_str(), USAGE);
            return 2;
        }
        if (!ok)
        {
            std::fprintf(stderr, "pellora_playtest: bad value '%s' for %s\n%s", value.c_str(), arg.c_str(),
                         USAGE);
            return 2;
        }
    }
    return -1;
}

/// Plays every (scene, pilot, seed) session, `jobs` at a time.
std::vector<Playtest::SessionRunner::Result> PlayAll(const Options& o, const Playtest::SessionRunner& runner)
{
    struct Job
    {
        std::string scene;
        std::string pilot;
        int seed;
    };
    std::vector<Job> jobs;
    for (const std::string& scene : o.scenes)
        for (const std::string& pilot : o.pilots)
            for (int seed : o.seeds)
                jobs.push_back({scene, pilot, seed});
    // Sized before the threads start: each worker writes only the slot of its own job, so the
    // vector needs no lock. The results also stay in job order whichever session ends first, and
    // the report lists scenes and pilots in that order.
    std::vector<Playtest::SessionRunner::Result> results(jobs.size());
    std::atomic<size_t> next{0};
    std::mutex printing;
    auto work = [&]
    {
        // The atomic increment gives each index to one worker only. A worker leaves on its first
        // index past the end.
        for (size_t i = next++; i < jobs.size(); i = next++)
        {
            results[i] = runner.Run(jobs[i].scene, jobs[i].pilot, jobs[i].seed, o.games);
            // Taken after the session has been played, so workers wait for each other only to
            // print, not to play.
            std::lock_guard<std::mutex> lock(printing);
            std::fprintf(stderr, "  %s, %s pilot, seed %d: %zu rounds%s%s\n", jobs[i].scene.c_str(),
                         jobs[i].pilot.c_str(), jobs[i].seed, results[i].rounds.size(),
                         results[i].problem.empty() ? "" : ", ", results[i].problem.c_str());
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < std::min<int>(o.jobs, static_cast<int>(jobs.size())); ++w)
        workers.emplace_back(work);
    // The workers use this function's locals by reference, so all of them must have ended before
    // it returns. Destroying a thread that was not joined would also terminate the program.
    for (std::thread& t : workers)
        t.join();
    return results;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (int status = ParseOptions(argc, argv, o); status >= 0)
        return status;
    // The process id in the name keeps playtests running at the same time out of each other's
    // directory.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("pellora-playtest-" + std::to_string(::getpid()));
    Playtest::SessionRunner runner(o.binary, scratch.string(), o.timeoutSeconds);

    const auto started = std::chrono::steady_clock::now();
    std::fprintf(stderr, "playing %zu scene(s) x %zu pilot(s) x %zu seed(s) x %d rounds, %d at a time\n",
                 o.scenes.size(), o.pilots.size(), o.seeds.size(), o.games, o.jobs);
    Playtest::Report report(PlayAll(o, runner));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::error_code ec;
    std::filesystem::remove(scratch, ec); // only when empty: a failed session keeps its log there

    const std::string table = report.Table();
    const std::string goals = report.GoalLines();
    std::fprintf(stderr, "%.0f s of wall time\n", wall);
    // Only results go to stdout, with the JSON as the last line; progress, wall time and errors go
    // to stderr, so the output can be piped.
    std::printf("%s\n%s%s\n", table.c_str(), goals.c_str(), report.JsonLine().c_str());
    std::fflush(stdout);
    if (!o.markdown.empty())
    {
        std::ofstream doc(o.markdown);
        doc << "# Playtest\n\nThe latest table of the playtest (bench/playtest), made with\n\n```\n"
            << o.command << "\n```\n\n"
            << table << "\nThe goals:\n\n```\n"
            << goals << "```\n";
        // A write failure seen here is only reported. The exit status still depends on the goals
        // alone.
        if (!doc)
            std::fprintf(stderr, "pellora_playtest: could not write %s\n", o.markdown.c_str());
    }
    return report.Passed() ? 0 : 1;
}
