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
    static void ClearQuitRequest();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    /// The app's private persistent data folder (no trailing slash). Created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    /// Android or iPhone: the input manager takes touches instead of the mouse.
    static bool IsMobilePlatform();

    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);

    /// No window and no renderer: frames advance by a fixed delta.
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    static bool IsFocused();
    static void SetFocused(bool focused);
};

} // namespace Platform
