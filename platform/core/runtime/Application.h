#pragma once
#include <string>

namespace Platform
{

enum class RuntimePlatform
{
    LinuxDesktop,
    WindowsDesktop,
    MacDesktop,
    Android,
    IPhone,
};

/// The device's language as the platform reports it.
enum class SystemLanguage
{
    Unknown,
    English,
    Japanese,
    French,
    German,
    Spanish,
    Chinese,
    Korean,
};

/// The spelling the platform uses for a language ("English", "Japanese"...).
const char* LanguageName(SystemLanguage language);

/// Process-wide facts and requests: quitting, frame rate, data folder, platform.
class Application
{
public:
    /// Asks the main loop to stop after this frame; the normal quit path runs.
    static void Quit();
    static bool IsQuitRequested();
    /// Forgets the quit request and the exit code (tests that run several sessions in one process).
    static void ClearQuitRequest();
    /// Quits with a non-zero exit code: the run failed (a scene that cannot load, a start-up check).
    static void QuitWithError(int exitCode = 1);
    /// Marks the run failed without quitting (the first non-zero code stays).
    static void SetExitCode(int exitCode);
    /// The process's exit code once the main loop ends (0 unless a failure was reported).
    static int ExitCode();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    /// The app's private persistent data folder (no trailing slash). Created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    /// The user's data folder for the app, used unless SetPersistentDataPath chose another:
    /// $XDG_DATA_HOME/pellora when that is an absolute path, else ~/.local/share/pellora with the
    /// home from HOME or, when HOME is unset or relative, from the system's account record. "" when
    /// there is no home at all; `note` then says why, and also when an XDG_DATA_HOME was passed over.
    static std::string DefaultPersistentDataPath(std::string* note = nullptr);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    /// Android or iPhone: the input manager takes touches instead of the mouse.
    static bool IsMobilePlatform();

    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);

    /// No window and no renderer: frames advance by a fixed delta.
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    /// Whether frames work out what only the picture shows: poses, hands on the wheel, particles,
    /// the placement of world labels and markers. A headless run that plays rounds turns it off, as
    /// nothing it works out is ever seen; tests leave it on to look at those.
    static bool UpdatesVisuals();
    static void SetUpdatesVisuals(bool updates);

    static bool IsFocused();
    static void SetFocused(bool focused);
};

} // namespace Platform
