// The compiled-in environment settings: the connect target's name and the base screen.
#include "app/AppEnv.h"

#include <gtest/gtest.h>

using namespace BaseSystem;

TEST(AppEnv, ConnectTargetSelectsItsNameFromTheTable)
{
    AppEnv::SetLumenoConnectTarget(AppEnv::LumenoConnectTargetType::server_private);
    // The enum value serves as the index into the name table, so both must keep the same order.
    EXPECT_EQ(AppEnv::lumenoConnectTargetType[static_cast<size_t>(AppEnv::LumenoConnectTarget())],
              "server_private");
    // The target is static and outlives the test, so it is left at develop.
    AppEnv::SetLumenoConnectTarget(AppEnv::LumenoConnectTargetType::develop);
    EXPECT_EQ(AppEnv::BaseWidth * AppEnv::BaseHeight, 1184.0f * 792.0f);
    EXPECT_EQ(AppEnv::Build(), AppEnv::BuildType::Develop);
}
