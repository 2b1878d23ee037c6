// The entry point: parses the command line, sets up the engine, registers the
// components, takes the data folder, and runs the first scene headless or in a window.
#include "app/services/LocalSaveData.h"
#include "app/services/SaveFileStorage.h"
#include "game/round/RoundDirector.h"
#include "main/AllComponents.h"
#include "main/CommandLine.h"
#include "main/DataCheck.h"
#include "main/HeadlessRunner.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/QuitSignals.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/runtime/StandardStreams.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolderLock.h"

#include <cstdio>
#include <random>

using namespace Platform;

namespace
{

std::string Joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& n : names)
        all += (all.empty() ? "" : ", ") + n;
    return all;
}

// The one line a start-up failure leaves; the exit code tells scripts the same.
int Refuse(const std::string& why, int code)
{
    std::fprintf(stderr, "pellora: %s\n", why.c_str());
    return code;
}

/// --new-game: the old progress goes aside under a dated name (or, when it holds nothing, away).
bool StartNewGame()
{
    // The exception stops here and becomes false, on which main returns 1 before any scene runs.
    try
    {
        Log::Info("new game from level 0; " + MirvoLib::LocalSaveData::StartNewGame());
        return true;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr,
                     "pellora: --new-game: the old save file cannot be set aside (%s); nothing changed\n",
                     e.what());
        return false;
    }
}

} // namespace

// Returns 2 for a command line it cannot use, 1 when start-up fails, and otherwise the code of the
// check or the run. The order matters: whatever can be refused from the command line alone is
// refused before the data folder is locked or any file in it is touched.
int main(int argc, char** argv)
{
    // Before any file is opened: none may become stdout or stderr.
    StandardStreams::Secure();
    Pellora::CommandLine line = Pellora::CommandLine::Parse(argc, argv);
    if (!line.errors.empty())
    {
        // Prints every error, not just the first, so that one run shows all there is to correct.
        for (const std::string& e : line.errors)
            std::fprintf(stderr, "pellora: %s\n", e.c_str());
        return 2;
    }
    if (line.help)
    {
        std::printf("%s", Pellora::CommandLine::HelpText(SceneManager::SceneNames()).c_str());
        return 0;
    }
    // A reference into `line`, so the scene name corrected below is the one the run receives.
    LaunchOptions& options = line.launch;
    // Before any window: a signal then ends the session through the normal quit path.
    QuitSignals::Install();
    Log::SetDebugEcho(options.verbose);

    // An empty name skips this; the runner then picks the default first scene.
    if (!options.scene.empty())
    {
        std::vector<std::string> names = SceneManager::SceneNames();
        std::string match = Pellora::CommandLine::MatchSceneName(options.scene, names);
        if (match.empty())
        {
            std::string near = Pellora::CommandLine::NearMiss(options.scene, names);
            return Refuse("--scene " + options.scene + ": there is no such scene; " +
                              (near.empty() ? std::string("the") : "did you mean " + near + "? The") +
                              " scenes are " + Joined(names),
                          2);
        }
        if (match != options.scene)
            Log::Info("--scene " + options.scene + ": playing the scene " + match);
        // From here on the name is spelled as in the scene list, whatever case was typed.
        options.scene = match;
    }
    Pellora::RoundOptions::Use(line.rounds);

    // Created before the components are registered and before either runner; the headless one
    // reaches it through Engine::Current().
    Engine engine;
    Pellora::RegisterAllComponents();

    // Returns before the data folder is chosen or locked, so a data check needs no place to keep
    // progress.
    if (line.checkData)
        return Pellora::RunDataCheck();

    std::string dataDir = options.dataDir;
    if (dataDir.empty())
    {
        // The note has two uses: with an empty path it is the reason for refusing, with a usable
        // path it is only a warning.
        std::string note;
        dataDir = Application::DefaultPersistentDataPath(&note);
        if (dataDir.empty())
            return Refuse("cannot tell where to keep progress: " + note +
                              "; give the game a folder with --data-dir DIR",
                          1);
        if (!note.empty())
            Log::Warning(note + "; progress is kept in " + dataDir);
    }
    Application::SetPersistentDataPath(dataDir);
    // A local of main, so it lives through the whole run, including the save that quitting
    // triggers. It has to be held before the leftovers are removed and before --new-game moves the
    // old save.
    DataFolderLock lock;
    std::string lockError;
    if (lock.Acquire(dataDir, &lockError) != DataFolderLock::Status::Held)
        return Refuse(lockError, 1);
    std::string eventsError;
    // Only a summary without --events discards the log; when --events is given as well, the log is
    // opened and both are written.
    if (options.events.empty() && line.rounds.summary)
        EventLog::Discard(); // stdout is the summary's
    else if (!EventLog::Open(options.events, &eventsError))
        return Refuse("--events " + options.events + ": cannot write the event log there (" + eventsError +
                          "); nothing was played",
                      1);

    const std::string saveFile = MirvoLib::SaveFileStorage::Path();
    // Only this process writes the folder now: what a killed one left half-written can go.
    AtomicFile::RemoveLeftoverTemps(saveFile);
    if (line.rounds.newGame && !StartNewGame())
        return 1;
    Log::Info("progress is kept in " + saveFile +
              " (--data-dir DIR keeps it elsewhere, --new-game starts "
              "again from level 0)");

    // The test is whether a seed was given, not its value, so --seed 0 is a fixed seed too.
    // Without one, each run draws its own from the random device.
    Random::InitState(options.seed ? *options.seed : std::random_device{}());

    // With --headless the display is not even asked about.
    bool windowed = !options.headless && Pellora::WindowAvailable(options);
    if (!windowed && !options.headless && options.screenshot.empty())
        Log::Info("no display to show a window on: playing headless, the autopilot steering (--games N ends "
                  "after N rounds)");
    // Also refuses --screenshot together with --headless, since that too leaves no window to draw
    // in.
    if (!windowed && !options.screenshot.empty())
        return Refuse("--screenshot " + options.screenshot +
                          ": no window and no offscreen drawing are available here, so nothing can be drawn",
                      1);
    // Set before the run starts, so it already holds when the first scene loads.
    Application::SetHeadless(!windowed);
    int code = windowed ? Pellora::RunWindowedGame(options) : Pellora::RunHeadlessGame(options, line.rounds);
    // Comes after the run, when the rounds it reports on are over.
    if (line.rounds.summary)
        StandardStreams::WriteOut(Pellora::RoundDirector::ClosingLine());
    // A log that fails to close turns a successful run into exit code 1; a run that already failed
    // keeps its own code.
    if (!EventLog::Close() && code == 0)
        code = 1;
    return code;
}
