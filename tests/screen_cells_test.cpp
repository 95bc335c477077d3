// Cell addressing, byte access to display memory (retrace-synchronised on the colour adapter,
// direct on the monochrome one) and the BIOS cell reads and writes.
#include <algorithm>
#include <functional>

#include "tests/harness.h"

using ScreenCells = PcTest;

// Cells are stored row after row, two bytes each and 160 bytes to a row: offset = (row - 1) * 160
// + (column - 1) * 2. So (13,41) is 12 * 160 + 40 * 2 = 2000, and attr_offset is always one byte
// more.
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
    // Starting outside a retrace, the first read reports drawing and the second reports the
    // retrace, which makes two reads. Starting inside, one more read is spent seeing that retrace
    // end.
    const Case cases[] = {{true, 3}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_retrace);
        pc.adapter.status_reads = 0;
        pc.adapter.retrace = !c.in_retrace;  // the next read flips it
        video_write_byte(cell_offset(25, 80), 'A');
        EXPECT_EQ(pc.adapter.status_reads, c.reads);
        EXPECT_TRUE(pc.adapter.retrace);  // the write happened inside a retrace
        // After each access the interrupts are found enabled.
        EXPECT_TRUE(pc.adapter.interrupts_enabled);

        pc.adapter.status_reads = 0;
        pc.adapter.retrace = !c.in_retrace;
        EXPECT_EQ(video_read_byte(cell_offset(25, 80)), 'A');
        EXPECT_EQ(pc.adapter.status_reads, c.reads);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);
    }
    // The default segment is the colour one, so the monochrome memory keeps its blank.
    EXPECT_EQ(pc.colour_memory[3998], 'A');
    EXPECT_EQ(pc.mono_memory[3998], ' ');
}

// With the monochrome segment the access never reads the status port and writes only monochrome
// memory.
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

// What the run routines stand for: every byte through the single-byte access, read before it
// is overwritten.
void move_byte_by_byte(uint16_t to, uint16_t from, uint16_t count)
{
    // The direction is picked as memmove would. With the destination below the source the copy
    // runs forward; otherwise it runs backward. For 100 to 102, going forward would overwrite 102
    // before reading it as the source for 104.
    if (to < from)
        for (int i = 0; i < count; i++) video_write_byte(to + i, video_read_byte(from + i));
    else
        for (int i = count - 1; i >= 0; i--) video_write_byte(to + i, video_read_byte(from + i));
}

// The run routines must match the byte loop in more than memory. The count of status reads and the
// final retrace phase must match too, so timing is unchanged.
TEST_F(ScreenCells, RunsOfBytesAreAccessedAsByteAfterByteWouldBe)
{
    struct Case {
        const char* name;
        uint16_t segment;
        bool in_retrace;
        uint16_t to, from, count;
    };
    const Case cases[] = {
        {"a row's cells to the row below", colour_segment, false, 160, 0, 80},
        {"one cell left, overlapping", colour_segment, true, 100, 102, 40},
        {"one cell right, overlapping", colour_segment, false, 102, 100, 40},
        {"one byte", colour_segment, true, 3999, 0, 1},
        {"the monochrome display, overlapping", mono_segment, false, 2, 0, 158},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video_segment = c.segment;
        fill_display_with_pattern();
        // The monochrome memory gets a pattern of its own, so a write into the wrong segment shows
        // up in one of the two comparisons.
        for (int i = 0; i < pc_screen_bytes; i++) pc.mono_memory[i] = static_cast<uint8_t>(i * 7);
        const PcState before = pc;
        pc.adapter.retrace = !c.in_retrace;
        move_byte_by_byte(c.to, c.from, c.count);
        const PcState looped = pc;

        // Each run starts from the same snapshot and the same retrace phase. Otherwise the counts
        // of status reads could not be compared.
        pc = before;
        pc.adapter.retrace = !c.in_retrace;
        video_move_bytes(c.to, c.from, c.count);
        EXPECT_TRUE(std::equal(pc.colour_memory, pc.colour_memory + pc_screen_bytes, looped.colour_memory));
        EXPECT_TRUE(std::equal(pc.mono_memory, pc.mono_memory + pc_screen_bytes, looped.mono_memory));
        EXPECT_EQ(pc.adapter.status_reads, looped.adapter.status_reads);
        EXPECT_EQ(pc.adapter.retrace, looped.adapter.retrace);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);

        // Written from an image: the writes alone.
        uint8_t image[pc_row_bytes];
        for (int i = 0; i < pc_row_bytes; i++) image[i] = static_cast<uint8_t>(200 + i);
        pc = before;
        pc.adapter.retrace = !c.in_retrace;
        // The image is one row (pc_row_bytes) long, so the count is capped at that length. Each
        // case here is shorter than a row anyway.
        for (int i = 0; i < c.count && i < pc_row_bytes; i++) video_write_byte(c.to + i, image[i]);
        const PcState written = pc;
        pc = before;
        pc.adapter.retrace = !c.in_retrace;
        video_write_bytes(c.to, image, std::min<uint16_t>(c.count, pc_row_bytes));
        EXPECT_TRUE(std::equal(pc.colour_memory, pc.colour_memory + pc_screen_bytes, written.colour_memory));
        EXPECT_TRUE(std::equal(pc.mono_memory, pc.mono_memory + pc_screen_bytes, written.mono_memory));
        EXPECT_EQ(pc.adapter.status_reads, written.adapter.status_reads);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);
    }
}

// The retrace routines ignore video_segment: with the monochrome segment chosen, they still read
// and write colour memory and poll the status port.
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

// The cases include a read at the cursor, a read beside it and reads at both far corners. The
// cursor must come back each time.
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

// video_segment is not changed here. The reads follow the adapter that the video mode selects, so
// they find the monochrome bytes.
TEST_F(ScreenCells, CellReadsUseTheAdapterOfTheVideoMode)
{
    pc_select_adapter(false);
    pc.mono_memory[cell_offset(4, 4)] = 'm';
    pc.mono_memory[attr_offset(4, 4)] = 0x0F;
    EXPECT_EQ(read_char_at(4, 4), 'm');
    EXPECT_EQ(read_attr_at(4, 4), 0x0F);
}

// write_char_attr writes at the cursor and does not advance it.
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
    // (11,1) is the cell after (10,80), so its pattern shows that nothing spilled into the next
    // row.
    EXPECT_EQ(cell_char(11, 1), pattern_char(11, 1));
    EXPECT_EQ(cell_char(1, 2), pattern_char(1, 2));
    EXPECT_EQ(cell_char(25, 79), pattern_char(25, 79));
}

// Every way of writing display memory marks the rows it writes, which a film relies on to look
// at those rows alone; reads mark nothing.
TEST_F(ScreenCells, EveryDisplayWriteMarksItsRows)
{
    // Builds a mask with bits first - 1 through last - 1 set. For example rows(6,9) = 0x1FF &
    // ~0x1F = 0x1E0, and rows(3,3) = 4.
    auto rows = [](int first, int last) { return ((2u << (last - 1)) - 1) & ~((1u << (first - 1)) - 1); };
    ScreenImage image;
    struct Case {
        const char* name;
        std::function<void()> write;
        uint32_t rows;
    };
    const Case cases[] = {
        {"a byte", [] { video_write_byte(attr_offset(3, 80), 0x1E); }, rows(3, 3)},
        {"a byte, synced", [] { synced_write_byte(cell_offset(25, 1), 'x'); }, rows(25, 25)},
        {"bytes across rows",
         [] { video_write_bytes(cell_offset(4, 79), reinterpret_cast<const uint8_t*>("abcdef"), 6); },
         rows(4, 5)},
        {"a move", [] { video_move_bytes(cell_offset(10, 1), cell_offset(11, 1), 2 * pc_row_bytes); },
         rows(10, 11)},
        {"a whole screen", [&image] { restore_screen(image); }, rows(1, 25)},
        {"a block copy", [&image] { block_copy(0, 0, cell_offset(7, 1), colour_segment, 4, image.bytes); },
         rows(7, 7)},
        {"a scroll", [] { bios_scroll_up(1, 0x07, 5, 10, 8, 20); }, rows(6, 9)},
        {"BIOS cells",
         [] {
             bios_set_cursor(1, 78);
             bios_write_cell('z', 0x07, 4);
         },
         rows(2, 3)},
        {"teletype",
         [] {
             bios_set_cursor(11, 5);
             bios_teletype('q');
         },
         rows(12, 12)},
        {"the adapter", [] { pc_select_adapter(false); }, rows(1, 25)},
        {"reads",
         [] {
             read_char_at(9, 9);
             video_read_byte(cell_offset(2, 2));
             ScreenImage copy;
             save_screen(copy);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc_select_adapter(true);
        // Selecting the adapter marks every row, so the marks are taken once beforehand and only
        // the write's own marks remain.
        pc_take_rows_written();
        c.write();
        EXPECT_EQ(pc_take_rows_written(), c.rows);
    }
}
