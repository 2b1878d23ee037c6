// The entry point: parses the command line, sets up the engine, registers the
// components, and runs the first scene headless or in a window.
#include "game/GameRegistration.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/main/DataCheck.h"
#include "platform/main/HeadlessRunner.h"
#include "platform/scene/SceneManager.h"

#include <cstdio>
#include <random>

using namespace Platform;

int main(int argc, char** argv)
{
    LaunchOptions options = LaunchOptions::Parse(argc, argv);
    // Bad arguments win over a help request and exit with 2, which keeps them apart from the 1 of
    // a failed start or data check.
    if (!options.errors.empty())
    {
        for (const std::string& e : options.errors)
            std::fprintf(stderr, "pellora: %s\n", e.c_str());
        std::fprintf(stderr, "%s", LaunchOptions::HelpText().c_str());
        return 2;
    }
    if (options.help)
    {
        std::printf("%s", LaunchOptions::HelpText().c_str());
        return 0;
    }
    LaunchOptions::Set(options);

    Engine engine;
    Pellora::RegisterAllComponents();

    // Needs the registered components but returns before the data path, the random seed and the
    // event log are set up, so a check opens no event log.
    if (options.checkData)
        return RunDataCheck();

    if (!options.dataDir.empty())
        Application::SetPersistentDataPath(options.dataDir);
    // Tests whether a seed was given, not its value, so a seed of 0 still counts.
    Random::InitState(options.seed ? *options.seed : std::random_device{}());
    if (!EventLog::Open(options.events))
        return 1;

    // Without a usable window the game falls back to the headless run, and the flag set next
    // reflects that outcome rather than the option alone.
    bool windowed = !options.headless && WindowAvailable(options);
    Application::SetHeadless(!windowed);
    int code = windowed ? RunWindowedGame(options) : RunHeadlessGame(options);
    EventLog::Close();
    return code;
}
