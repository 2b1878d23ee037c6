// Where progress is kept never depends on the folder the game was started
// from: without HOME the account's own home serves, a relative XDG_DATA_HOME is
// passed over, and with no home at all the game refuses with one clear line.
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pwd.h>
#include <string>
#include <unistd.h>

using TestSupport::RunPellora;
using TestSupport::TempDir;
namespace fs = std::filesystem;

TEST(EnvironmentCli, WithoutHomeOrWithARelativeDataHomeTheFolderIsTheAccountsNeverOneByTheWorkingFolder)
{
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_TRUE(account && account->pw_dir);
    // An account whose home is the root folder would otherwise give "//.local/share/pellora",
    // which would not match the printed path.
    const std::string home = std::string(account->pw_dir) == "/" ? "" : account->pw_dir;
    TempDir dir("pellora-environment");
    const std::string in = "cd " + dir.Path().string() + " && ";
    // Each environment ends up in front of the program in the shell command. The last case has a
    // usable HOME and a relative XDG_DATA_HOME, so the folder must come from HOME.
    const struct
    {
        const char* name;
        std::string environment;
        std::string folder;
    } cases[] = {
        {"HOME unset", in + "env -u HOME -u XDG_DATA_HOME", home + "/.local/share/pellora"},
        {"HOME relative", in + "env -u XDG_DATA_HOME HOME=here", home + "/.local/share/pellora"},
        {"XDG_DATA_HOME relative", in + "env XDG_DATA_HOME=data HOME=" + dir.File("home"),
         dir.File("home") + "/.local/share/pellora"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The help text prints the default folder, so the choice can be checked without playing a
        // round in the account's real home.
        auto r = RunPellora("--help", c.environment);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("by default\n  " + c.folder), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("pellora-data"), std::string::npos) << r.output;
        // This is what the relative XDG_DATA_HOME=data would have led to.
        EXPECT_EQ(r.output.find("data/pellora"), std::string::npos) << r.output;
    }
}

TEST(EnvironmentCli, WithNoHomeAtAllTheGameRefusesInOneLineUnlessGivenAFolder)
{
    // A user the account records do not know, which only root can become.
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to run as a user without an account record";
    const int uid = 54321;
    // The test proves nothing if this number belongs to an account after all, since that account's
    // home would then serve.
    ASSERT_EQ(::getpwuid(uid), nullptr);
    TempDir dir("pellora-no-home");
    // The program runs as a user who does not own this folder. Without write access for everyone,
    // the later check that nothing was made here would pass for the wrong reason, and the run with
    // a folder given could not save.
    fs::permissions(dir.Path(), fs::perms::all);
    // The change of folder happens while still root; setpriv then switches user and group and
    // drops the extra groups.
    const std::string as = "cd " + dir.Path().string() + " && env -u HOME -u XDG_DATA_HOME setpriv --reuid " +
                           std::to_string(uid) + " --regid " + std::to_string(uid) + " --clear-groups";
    auto refused = RunPellora("--headless --frames 1", as);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("pellora: cannot tell where to keep progress: HOME is not set"),
              std::string::npos)
        << refused.output;
    EXPECT_TRUE(fs::is_empty(dir.Path())) << "nothing made in the working folder";

    // With a folder named outright no home is needed, and a single frame is enough for the save
    // file to appear.
    auto given = RunPellora("--headless --frames 1 --data-dir " + dir.File("data"), as);
    EXPECT_EQ(given.exitCode, 0) << given.output;
    EXPECT_TRUE(fs::exists(dir.File("data/where.bytes")));
}
