// Cell addressing, byte access to display memory (retrace-synchronised on the colour adapter,
// direct on the monochrome one) and the BIOS cell reads and writes.
#include "tests/harness.h"

using ScreenCells = PcTest;

TEST_F(ScreenCells, OffsetsAddressRowMajorCellsOfTwoBytes)
{
    struct Case {
        int row, column;
        uint16_t cell;
    };
    const Case cases[] = {
        {1, 1, 0}, {1, 2, 2}, {1, 80, 158}, {2, 1, 160}, {13, 41, 2000}, {25, 1, 3840}, {25, 80, 3998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(cell_offset(c.row, c.column), c.cell);
        EXPECT_EQ(attr_offset(c.row, c.column), c.cell + 1);
    }
}

TEST_F(ScreenCells, ColourByteAccessWaitsForAFreshRetrace)
{
    // The status port answers drawing and retrace alternately. Starting inside a retrace, the
    // access must see it end (one read), then wait for the next one (two more reads).
    struct Case {
        bool in_retrace;
        uint32_t reads;
    };
    const Case cases[] = {{true, 3}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_retrace);
        pc.adapter.status_reads = 0;
        pc.adapter.retrace = !c.in_retrace;  // the next read flips it
        video_write_byte(cell_offset(25, 80), 'A');
        EXPECT_EQ(pc.adapter.status_reads, c.reads);
        EXPECT_TRUE(pc.adapter.retrace);  // the write happened inside a retrace
        EXPECT_TRUE(pc.adapter.interrupts_enabled);

        pc.adapter.status_reads = 0;
        pc.adapter.retrace = !c.in_retrace;
        EXPECT_EQ(video_read_byte(cell_offset(25, 80)), 'A');
        EXPECT_EQ(pc.adapter.status_reads, c.reads);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);
    }
    EXPECT_EQ(pc.colour_memory[3998], 'A');
    EXPECT_EQ(pc.mono_memory[3998], ' ');
}

TEST_F(ScreenCells, MonochromeByteAccessIsDirect)
{
    video_segment = mono_segment;
    video_write_byte(3998, 65);
    video_write_byte(3999, 0x70);
    EXPECT_EQ(pc.mono_memory[3998], 65);
    EXPECT_EQ(video_read_byte(3999), 0x70);
    EXPECT_EQ(pc.adapter.status_reads, 0u);
    EXPECT_EQ(pc.colour_memory[3998], ' ');
}

TEST_F(ScreenCells, RetraceAccessAlwaysUsesTheColourSegment)
{
    video_segment = mono_segment;
    retrace_write_byte(0, 'c');
    EXPECT_EQ(pc.colour_memory[0], 'c');
    EXPECT_EQ(pc.mono_memory[0], ' ');
    EXPECT_EQ(retrace_read_byte(0), static_cast<unsigned>('c'));
    pc.colour_memory[1] = 0xFF;
    EXPECT_EQ(retrace_read_byte(1), 0xFFu);
    EXPECT_GT(pc.adapter.status_reads, 0u);
}

TEST_F(ScreenCells, CellReadsLeaveTheCursorWhereItWas)
{
    fill_display_with_pattern();
    struct Case {
        int cursor_row, cursor_column, row, column;
    };
    const Case cases[] = {
        {1, 1, 25, 80},
        {25, 80, 1, 1},
        {12, 40, 12, 40},
        {3, 7, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        set_cursor(c.cursor_row, c.cursor_column);
        EXPECT_EQ(read_char_at(c.row, c.column), pattern_char(c.row, c.column));
        EXPECT_EQ(cursor_position(), std::make_pair(c.cursor_row, c.cursor_column));
        EXPECT_EQ(read_attr_at(c.row, c.column), pattern_attr(c.row, c.column));
        EXPECT_EQ(cursor_position(), std::make_pair(c.cursor_row, c.cursor_column));
    }
}

TEST_F(ScreenCells, CellReadsUseTheAdapterOfTheVideoMode)
{
    pc_select_adapter(false);
    pc.mono_memory[cell_offset(4, 4)] = 'm';
    pc.mono_memory[attr_offset(4, 4)] = 0x0F;
    EXPECT_EQ(read_char_at(4, 4), 'm');
    EXPECT_EQ(read_attr_at(4, 4), 0x0F);
}

TEST_F(ScreenCells, WriteCharAttrWritesOneCellAndKeepsTheCursor)
{
    fill_display_with_pattern();
    const int positions[][2] = {{1, 1}, {10, 80}, {25, 80}};
    for (const auto& at : positions) {
        set_cursor(at[0], at[1]);
        write_char_attr(0xDB, 0x4F);
        EXPECT_EQ(cell_char(at[0], at[1]), 0xDB);
        EXPECT_EQ(cell_attr(at[0], at[1]), 0x4F);
        EXPECT_EQ(cursor_position(), std::make_pair(at[0], at[1]));
    }
    EXPECT_EQ(cell_char(11, 1), pattern_char(11, 1));
    EXPECT_EQ(cell_char(1, 2), pattern_char(1, 2));
    EXPECT_EQ(cell_char(25, 79), pattern_char(25, 79));
}
