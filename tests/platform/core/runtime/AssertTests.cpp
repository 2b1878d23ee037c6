// PELLORA_ASSERT runs in the suite, stops the program with where and why, and
// evaluates its condition exactly once.
#include "platform/core/runtime/Assert.h"

#include <gtest/gtest.h>

TEST(Assert, IsOnInTheBuildsTheSuiteRunsIn)
{
    EXPECT_EQ(PELLORA_ASSERTS, 1)
        << "configure this build with -DPELLORA_ASSERTS=ON: the suite is meant to run "
           "the assertions";
}

#if PELLORA_ASSERTS
TEST(AssertDeathTest, AFalseConditionStopsTheProgramNamingTheConditionAndTheReason)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int lives = 0;
    EXPECT_DEATH(PELLORA_ASSERT(lives > 0, "a mower without lives"),
                 "assertion failed at .*AssertTests[.]cpp:[0-9]+: lives > 0 [(]a mower without lives[)]");
}

TEST(Assert, ATrueConditionIsEvaluatedOnceAndTheProgramGoesOn)
{
    int evaluations = 0;
    PELLORA_ASSERT(++evaluations == 1, "counted");
    EXPECT_EQ(evaluations, 1);
}
#endif
