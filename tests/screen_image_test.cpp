// Whole-screen save and restore on both adapters, the equipment list read once, display
// blanking through the mode control ports and the cursor shapes.
#include <cstring>

#include "tests/harness.h"

namespace {

class ScreenImages : public PcTest {
protected:
    // An adapter as the video mode shows it, an equipment field as the BIOS reports it.
    static void use(bool colour_mode, int equipment_field)
    {
        pc_select_adapter(colour_mode);
        // Replaces only bits 4 and 5 of the equipment word with the field. The cache is then
        // reset, so the new field is the one read.
        pc.adapter.equipment = static_cast<uint16_t>((pc.adapter.equipment & ~0x30) | (equipment_field << 4));
        video_segment = colour_mode ? colour_segment : mono_segment;
        reset_equipment();
    }

    static void fill_segment(uint8_t* memory, uint8_t seed)
    {
        // Each byte is i * 7 + seed, so bytes differ along a row, and different seeds tell the two
        // segments apart.
        for (int i = 0; i < pc_screen_bytes; i++) memory[i] = static_cast<uint8_t>(i * 7 + seed);
    }
};

}  // namespace

TEST_F(ScreenImages, SaveThenRestoreLeavesTheDisplayUnchangedOnBothAdapters)
{
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour);
        // Field 2 goes with the colour mode and field 3 with the monochrome one.
        use(colour, colour ? 2 : 3);
        fill_segment(pc_display_memory(), 3);
        uint8_t before[pc_screen_bytes];
        std::memcpy(before, pc_display_memory(), pc_screen_bytes);
        ScreenImage image;
        save_screen(image);
        EXPECT_EQ(0, std::memcmp(image.bytes, before, pc_screen_bytes));
        std::memset(pc_display_memory(), 0, pc_screen_bytes);
        restore_screen(image);
        EXPECT_EQ(0, std::memcmp(pc_display_memory(), before, pc_screen_bytes));
        EXPECT_TRUE(pc.adapter.video_enabled);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);
    }
}

// The save and the restore each poll the status port between 2 and 3 times for each of the 2000
// words. mode_control stays 0x29, the field-2 "on" value, so the colour copy never blanks the
// display.
TEST_F(ScreenImages, ColourCopiesWaitForARetracePerWord)
{
    use(true, 2);
    ScreenImage image;
    save_screen(image);
    EXPECT_GE(pc.adapter.status_reads, 2u * 2000u);
    EXPECT_LE(pc.adapter.status_reads, 3u * 2000u);
    EXPECT_EQ(pc.adapter.mode_control, 0x29);  // never blanked
    pc.adapter.status_reads = 0;
    restore_screen(image);
    EXPECT_GE(pc.adapter.status_reads, 2u * 2000u);
}

TEST_F(ScreenImages, MonochromeSegmentUsesTheBlockCopyWhateverTheEquipmentSays)
{
    // The video segment is monochrome, the equipment list says colour: the block copy runs, from
    // the colour segment the equipment list names.
    use(false, 2);
    fill_segment(pc.colour_memory, 11);
    fill_segment(pc.mono_memory, 50);
    ScreenImage image;
    save_screen(image);
    EXPECT_EQ(0, std::memcmp(image.bytes, pc.colour_memory, pc_screen_bytes));
    // The block copy polls nothing, and it leaves the field-2 port 0x3D8 at its "on" value.
    EXPECT_EQ(pc.adapter.status_reads, 0u);
    EXPECT_EQ(pc.adapter.mode_control_port, 0x3D8);
    EXPECT_EQ(pc.adapter.mode_control, 0x29);
}

// For fields 3 and 0 the synced copy copies monochrome memory without polling, even in colour
// mode, for both the save and the restore.
TEST_F(ScreenImages, SyncedCopyFallsBackToTheBlockCopyWithoutAColourAdapter)
{
    for (const int field : {3, 0}) {
        SCOPED_TRACE(field);
        use(true, field);
        fill_segment(pc.mono_memory, static_cast<uint8_t>(field));
        fill_segment(pc.colour_memory, 99);
        pc.adapter.status_reads = 0;
        ScreenImage image;
        save_screen_synced(image);
        EXPECT_EQ(0, std::memcmp(image.bytes, pc.mono_memory, pc_screen_bytes));
        EXPECT_EQ(pc.adapter.status_reads, 0u);
        std::memset(pc.mono_memory, 0, pc_screen_bytes);
        restore_screen_synced(image);
        EXPECT_EQ(0, std::memcmp(image.bytes, pc.mono_memory, pc_screen_bytes));
    }
}

// With field 1, the block save copies only the first 2000 bytes, and the 0xEE bytes show the rest
// untouched. The synced save copies all 4000.
TEST_F(ScreenImages, FortyColumnStartCopiesHalfInBlocksAndAllWhenSynced)
{
    use(true, 1);
    fill_segment(pc.colour_memory, 5);
    ScreenImage image;
    std::memset(image.bytes, 0xEE, sizeof image.bytes);
    save_screen_block(image);
    EXPECT_EQ(0, std::memcmp(image.bytes, pc.colour_memory, 2000));
    EXPECT_EQ(image.bytes[2000], 0xEE);
    EXPECT_EQ(image.bytes[3999], 0xEE);
    save_screen_synced(image);
    EXPECT_EQ(0, std::memcmp(image.bytes, pc.colour_memory, pc_screen_bytes));
}

TEST_F(ScreenImages, EquipmentListIsReadOnce)
{
    use(true, 2);
    EXPECT_EQ(read_equipment(), 2);
    pc.adapter.equipment = 0x0030;  // a change during the run is not seen
    EXPECT_EQ(read_equipment(), 2);
    normal_cursor();
    EXPECT_EQ(pc.cursor.start_line, 6);
    EXPECT_EQ(pc.cursor.end_line, 7);
}

// Fields 0 to 2 use port 0x3D8 and field 3 uses 0x3B8. In each case the "off" value is the "on"
// value with bit 3 cleared, for example 0x29 and 0x21.
TEST_F(ScreenImages, VideoOffAndOnWriteThePortOfTheEquipmentField)
{
    struct Case {
        int field;
        uint16_t port;
        uint8_t off, on;
    };
    const Case cases[] = {
        {0, 0x3D8, 0x21, 0x29}, {1, 0x3D8, 0x20, 0x28}, {2, 0x3D8, 0x21, 0x29}, {3, 0x3B8, 0x25, 0x2D}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        use(true, c.field);
        video_off();
        EXPECT_EQ(pc.adapter.mode_control_port, c.port);
        EXPECT_EQ(pc.adapter.mode_control, c.off);
        EXPECT_FALSE(pc.adapter.video_enabled);
        video_on();
        EXPECT_EQ(pc.adapter.mode_control_port, c.port);
        EXPECT_EQ(pc.adapter.mode_control, c.on);
        EXPECT_TRUE(pc.adapter.video_enabled);
    }
}

TEST_F(ScreenImages, CursorShapesFollowTheEquipmentField)
{
    struct Case {
        int field;
        uint8_t start, end;
    };
    const Case cases[] = {{0, 12, 13}, {1, 12, 13}, {2, 6, 7}, {3, 12, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        use(c.field != 3, c.field);
        hide_cursor();
        EXPECT_EQ(pc.cursor.start_line, 15);
        EXPECT_EQ(pc.cursor.end_line, 0);
        normal_cursor();
        EXPECT_EQ(pc.cursor.start_line, c.start);
        EXPECT_EQ(pc.cursor.end_line, c.end);
    }
}

// Fields 1 and 2 reach colour memory and fields 3 and 0 reach monochrome memory. The write and the
// read together poll at least four times.
TEST_F(ScreenImages, SyncedByteAccessUsesTheSegmentOfTheEquipmentField)
{
    struct Case {
        int field;
        uint8_t* memory;
    };
    const Case cases[] = {
        {1, pc.colour_memory}, {2, pc.colour_memory}, {3, pc.mono_memory}, {0, pc.mono_memory}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        use(true, c.field);
        pc.adapter.status_reads = 0;
        synced_write_byte(3999, static_cast<uint8_t>(0x40 + c.field));
        EXPECT_EQ(c.memory[3999], 0x40 + c.field);
        EXPECT_EQ(synced_read_byte(3999), 0x40 + c.field);
        EXPECT_GE(pc.adapter.status_reads, 4u);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);
    }
}

// The arguments run source offset, source segment, destination offset, destination segment, count,
// with segment 0 standing for the image. Bytes 9 and 30 staying 0 show the copy kept to its 20
// bytes.
TEST_F(ScreenImages, BlockCopyMovesBytesBetweenSegmentsAndImages)
{
    fill_segment(pc.colour_memory, 1);
    ScreenImage image;
    block_copy(160, colour_segment, 10, 0, 20, image.bytes);
    EXPECT_EQ(0, std::memcmp(image.bytes + 10, pc.colour_memory + 160, 20));
    EXPECT_EQ(image.bytes[9], 0);
    EXPECT_EQ(image.bytes[30], 0);
    block_copy(10, 0, 3000, mono_segment, 20, image.bytes);
    EXPECT_EQ(0, std::memcmp(pc.mono_memory + 3000, pc.colour_memory + 160, 20));
    block_copy(0, colour_segment, 0, mono_segment, 4000);
    EXPECT_EQ(0, std::memcmp(pc.mono_memory, pc.colour_memory, pc_screen_bytes));
}
