// The suite keeps its data in a home of its own (tests/support/SuiteHome.cpp),
// and so do the programs it starts: no test reaches the user's folders.
#include "platform/core/runtime/Application.h"
#include "tests/support/RunBinary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(SuiteHome, TheSuiteAndTheProgramsItStartsKeepTheirDataInAHomeOfTheSuitesOwn)
{
    const std::string own = PELLORA_TEST_HOME;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    {
        const char* value = std::getenv(variable);
        ASSERT_NE(value, nullptr) << variable;
        EXPECT_EQ(std::string(value).rfind(own + "/", 0), 0u) << variable << "=" << value;
    }
    EXPECT_EQ(Platform::Application::DefaultPersistentDataPath().rfind(own + "/", 0), 0u);
    auto help = TestSupport::RunPellora("--help");
    EXPECT_NE(help.output.find("by default\n  " + own + "/"), std::string::npos) << help.output;
}
