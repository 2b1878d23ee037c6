// Every test program runs with a home of its own under the build folder, set
// before any test starts: nothing a test runs (the game's data folder, its
// settings, a GL driver's cache) reaches the user's own folders, and the
// programs the tests start inherit it. Removed again when the program ends.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

class SuiteHome
{
public:
    SuiteHome() : m_root(std::string(PELLORA_TEST_HOME) + "/" + std::to_string(::getpid()))
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        // The homes of programs that ended without their clean-up (a death test's child) go now.
        for (auto it = fs::directory_iterator(PELLORA_TEST_HOME, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
        {
            const std::string name = it->path().filename().string();
            if (!name.empty() && name.size() < 10 &&
                name.find_first_not_of("0123456789") == std::string::npos &&
                ::kill(static_cast<pid_t>(std::stol(name)), 0) != 0 && errno == ESRCH)
                fs::remove_all(it->path(), ec);
        }
        for (const char* sub : {"", "/data", "/config", "/cache", "/state"})
            fs::create_directories(m_root + sub, ec);
        ::setenv("HOME", m_root.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_root + "/cache").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (m_root + "/state").c_str(), 1);
    }
    ~SuiteHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    SuiteHome(const SuiteHome&) = delete;
    SuiteHome& operator=(const SuiteHome&) = delete;

private:
    std::string m_root;
};

const SuiteHome s_home;

} // namespace
