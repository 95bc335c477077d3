// Self-joining lines: the join table in both styles, and which characters count as lines.
#include "commands/line_joins.h"
#include "tests/harness.h"

namespace {

using LineJoinsTest = PcTest;

// The index is built from four bits, and each bit chooses one arm of the join.
TEST_F(LineJoinsTest, JoinTableInBothStyles)
{
    // Index: up 8, left 4, down 2, right 1; each style's character for it.
    const uint8_t single[16] = {0,    0xC4, 0xB3, 0xDA, 0xC4, 0xC4, 0xBF, 0xC2,
                                0xB3, 0xC0, 0xB3, 0xC3, 0xD9, 0xC1, 0xB4, 0xC5};
    const uint8_t dual[16] = {0,    0xCD, 0xBA, 0xC9, 0xCD, 0xCD, 0xBB, 0xCB,
                              0xBA, 0xC8, 0xBA, 0xCC, 0xBC, 0xCA, 0xB9, 0xCE};
    // Style 0 is checked against the single table and style 1 against the dual table.
    for (int style = 0; style <= 1; style++) {
        select_line_style(style);
        for (int index = 0; index < 16; index++) {
            SCOPED_TRACE(testing::Message() << "style " << style << " index " << index);
            // The arms are passed as index & 8 and so on, which gives 8, 4, 2 or 1 rather than 1,
            // so join_char has to treat any nonzero value as true.
            EXPECT_EQ(join_char(index & 8, index & 4, index & 2, index & 1), (style ? dual : single)[index]);
        }
    }
}

// For each shape, each style's character has arms only while that style is selected; the other
// style's character reports none.
TEST_F(LineJoinsTest, OnlyTheSelectedStylesLineCharactersHaveArms)
{
    struct Case {
        uint8_t single;
        uint8_t dual;
        uint8_t arms;
    };
    const Case cases[] = {
        {0xB3, 0xBA, arm_up | arm_down},
        {0xC4, 0xCD, arm_left | arm_right},
        {0xDA, 0xC9, arm_down | arm_right},
        {0xBF, 0xBB, arm_left | arm_down},
        {0xC0, 0xC8, arm_up | arm_right},
        {0xD9, 0xBC, arm_up | arm_left},
        {0xB4, 0xB9, arm_up | arm_left | arm_down},
        {0xC3, 0xCC, arm_up | arm_down | arm_right},
        {0xC1, 0xCA, arm_up | arm_left | arm_right},
        {0xC2, 0xCB, arm_left | arm_down | arm_right},
        {0xC5, 0xCE, arm_up | arm_left | arm_down | arm_right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "single " << int(c.single));
        select_line_style(0);
        EXPECT_EQ(line_arms(c.single), c.arms);
        EXPECT_EQ(line_arms(c.dual), 0);
        select_line_style(1);
        EXPECT_EQ(line_arms(c.dual), c.arms);
        EXPECT_EQ(line_arms(c.single), 0);
    }
    // Mixed single and double junctions, blocks, text and the empty cell are no lines.
    for (const uint8_t other : {0xB5, 0xD8, 0xDB, 0x41, 0x20, 0x00}) {
        // No style gives these characters any arms.
        for (int style = 0; style <= 1; style++) {
            select_line_style(style);
            EXPECT_EQ(line_arms(other), 0) << int(other);
        }
    }
}

}  // namespace
