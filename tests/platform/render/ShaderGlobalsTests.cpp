/*
 * Exercises a static store of shader values, floats and vector arrays, that are written and read
 * by name or by an integer id made from the name. The store is shared by the whole process, so the
 * fixture clears it on both sides of each test and no value leaks from one to the next. Clearing
 * drops the values but keeps the mapping from names to ids.
 */
#include "platform/render/ShaderGlobals.h"

#include <gtest/gtest.h>

#include <array>

using Platform::ShaderGlobals;
using Platform::Vec4;

namespace
{

class ShaderGlobalsTest : public ::testing::Test
{
protected:
    void SetUp() override { ShaderGlobals::Clear(); }
    void TearDown() override { ShaderGlobals::Clear(); }
};

TEST_F(ShaderGlobalsTest, ValuesNeverSetReadAsZeroAndEmpty)
{
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_Unset"), 0.0f);
    EXPECT_TRUE(ShaderGlobals::GetGlobalVectorArray("_Unset").empty());
}

TEST_F(ShaderGlobalsTest, AFloatSetByNameReadsBackByNameAndById)
{
    ShaderGlobals::SetGlobalFloat("_PositionArray", 3.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_PositionArray"), 3.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat(ShaderGlobals::PropertyToId("_PositionArray")), 3.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("_positionarray"), 0.0f) << "names are case-sensitive";
}

TEST_F(ShaderGlobalsTest, AVectorArrayIsCopiedAndReplacedWhole)
{
    std::array<Vec4, 4> positions{Vec4{1, 2, 3, 0}, Vec4{4, 5, 6, 0}, Vec4{}, Vec4{}};
    ShaderGlobals::SetGlobalVectorArray("_Positions", positions);
    positions[0] = Vec4{9, 9, 9, 9}; // the store holds its own copy
    auto stored = ShaderGlobals::GetGlobalVectorArray("_Positions");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0], (Vec4{1, 2, 3, 0}));
    EXPECT_EQ(stored[1], (Vec4{4, 5, 6, 0}));

    std::array<Vec4, 1> shorter{Vec4{7, 7, 7, 7}};
    ShaderGlobals::SetGlobalVectorArray("_Positions", shorter);
    // The second write leaves one element, not four: a shorter array must not keep the tail of the
    // longer one it replaces.
    ASSERT_EQ(ShaderGlobals::GetGlobalVectorArray("_Positions").size(), 1u);
    EXPECT_EQ(ShaderGlobals::GetGlobalVectorArray("_Positions")[0], (Vec4{7, 7, 7, 7}));
}

TEST_F(ShaderGlobalsTest, IdsStayValidAcrossClear)
{
    // The id is taken before the clear, as a caller would that looks it up once and keeps it.
    int id = ShaderGlobals::PropertyToId("_MainTex");
    ShaderGlobals::Clear();
    EXPECT_EQ(ShaderGlobals::PropertyToId("_MainTex"), id);
    EXPECT_NE(ShaderGlobals::PropertyToId("_Other"), id);
}

} // namespace
