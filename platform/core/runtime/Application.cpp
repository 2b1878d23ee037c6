/*
 * Holds the process-wide settings and requests in one shared state that the static accessors read
 * and write. The data folder is settled lazily: PersistentDataPath falls back to the default if
 * none was set, tries to create the folder once, and then returns the stored path. Setting another
 * path makes the next call create that one. The exit code keeps its first non-zero value until
 * ClearQuitRequest resets it together with the quit flag.
 */
#include "platform/core/runtime/Application.h"

#include "platform/core/runtime/Assert.h"
#include "platform/core/runtime/Log.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace Platform
{

namespace
{
struct AppState
{
    bool quit = false;
    int exitCode = 0;
    int targetFrameRate = -1;
    std::string dataPath;
    // True once creation of dataPath has been tried, even if it failed, so the error is logged
    // once per path set and not at every call.
    bool dataPathReady = false;
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    SystemLanguage language = SystemLanguage::English;
    bool headless = false;
    bool updatesVisuals = true;
    bool focused = true;
};

// The state is built on the first call, so code running during static initialisation can use it
// too.
AppState& S()
{
    static AppState state;
    return state;
}

// The user's data folder for the app, as desktop Linux defines it: never one that depends on the
// folder the game was started from, so a relative XDG_DATA_HOME or HOME is passed over.
std::string DefaultDataPath(std::string* note)
{
    // An empty XDG_DATA_HOME counts as unset and leaves no note; only a non-empty relative one
    // does.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    {
        if (xdg[0] == '/')
            return std::string(xdg) + "/pellora";
        if (note)
            *note = "XDG_DATA_HOME (" + std::string(xdg) + ") is not an absolute path, so it is not used";
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/')
        home = env;
    else if (const passwd* account = ::getpwuid(::getuid());
             account && account->pw_dir && account->pw_dir[0] == '/')
        home = account->pw_dir; // HOME unset or relative: the account's own home
    if (home.empty())
    {
        if (note)
            *note = std::string(std::getenv("HOME") && *std::getenv("HOME") ? "HOME is not an absolute path"
                                                                            : "HOME is not set") +
                    " and the system's account record names no home folder for this user";
        return {};
    }
    // "/home/u//" becomes "/home/u", while a lone "/" is kept by the size test. The return below
    // then drops that "/", giving "/.local/share/pellora" and not a path with a double slash.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return (home == "/" ? std::string() : home) + "/.local/share/pellora";
}
} // namespace

const char* LanguageName(SystemLanguage language)
{
    switch (language)
    {
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Unknown:
        break;
    }
    return "Unknown";
}

void Application::Quit()
{
    S().quit = true;
}
bool Application::IsQuitRequested()
{
    return S().quit;
}
void Application::ClearQuitRequest()
{
    S().quit = false;
    S().exitCode = 0;
}
void Application::QuitWithError(int exitCode)
{
    S().quit = true;
    // A zero would report success, so it becomes 1. Going through SetExitCode keeps an earlier
    // failure: after SetExitCode(3), QuitWithError(1) still ends with 3.
    SetExitCode(exitCode == 0 ? 1 : exitCode);
}
void Application::SetExitCode(int exitCode)
{
    if (S().exitCode == 0)
        S().exitCode = exitCode;
}
int Application::ExitCode()
{
    return S().exitCode;
}
int Application::TargetFrameRate()
{
    return S().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps)
{
    S().targetFrameRate = fps;
}

const std::string& Application::PersistentDataPath()
{
    AppState& s = S();
    // An empty path means none chosen, so setting "" brings the default back at the next call.
    if (s.dataPath.empty())
        s.dataPath = DefaultDataPath(nullptr);
    // main refuses to start without one; anything else must set a folder first.
    PELLORA_ASSERT(!s.dataPath.empty(), "no data folder: neither HOME nor the account record names a home");
    if (!s.dataPathReady)
    {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec)
            Log::Error("cannot create the data folder " + s.dataPath + ": " + ec.message());
        s.dataPathReady = true;
    }
    // The reference is to the shared string, so a later SetPersistentDataPath changes what its
    // holder sees.
    return s.dataPath;
}

std::string Application::DefaultPersistentDataPath(std::string* note)
{
    return DefaultDataPath(note);
}

void Application::SetPersistentDataPath(std::string path)
{
    // Keeps the promise of no trailing slash: "/data/" is stored as "/data", and "/" alone stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    S().dataPath = std::move(path);
    // The new folder may not exist yet, even if the previous one was already created.
    S().dataPathReady = false;
}

RuntimePlatform Application::Platform()
{
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform platform)
{
    S().platform = platform;
}
bool Application::IsMobilePlatform()
{
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhone;
}
SystemLanguage Application::Language()
{
    return S().language;
}
void Application::SetLanguage(SystemLanguage language)
{
    S().language = language;
}
bool Application::IsHeadless()
{
    return S().headless;
}
void Application::SetHeadless(bool headless)
{
    S().headless = headless;
}
bool Application::UpdatesVisuals()
{
    return S().updatesVisuals;
}
void Application::SetUpdatesVisuals(bool updates)
{
    S().updatesVisuals = updates;
}
bool Application::IsFocused()
{
    return S().focused;
}
void Application::SetFocused(bool focused)
{
    S().focused = focused;
}

} // namespace Platform
