// Whole-screen copies, the equipment list and the cursor shapes.
#include "screen/screen_image.h"

#include <cstring>

#include "pc/pc.h"
#include "screen/cells.h"

namespace {

// The BIOS equipment field is read once and cached until reset_equipment clears it.
bool equipment_unread = true;
int equipment_field = 0;

struct AdapterPorts {
    uint16_t segment;
    uint16_t status_port;
};

// Fields 1 and 2 select the colour segment with status port 0x3DA; any other field selects the
// monochrome segment with 0x3BA.
AdapterPorts synced_ports()
{
    const int field = read_equipment();
    if (field == 1 || field == 2) return {colour_segment, 0x3DA};
    return {mono_segment, 0x3BA};
}

uint16_t block_segment()
{
    const int field = read_equipment();
    return field == 1 || field == 2 ? colour_segment : mono_segment;
}

// A 40-column colour display copies half a page.
uint16_t block_bytes() { return read_equipment() == 1 ? pc_screen_bytes / 2 : pc_screen_bytes; }

}  // namespace

void reset_equipment()
{
    equipment_unread = true;
    equipment_field = 0;
}

int read_equipment()
{
    if (equipment_unread) {
        equipment_unread = false;
        // Keeps bits 4-5 of the equipment word; for example, 0x0030 gives 3.
        equipment_field = (bios_equipment() >> 4) & 3;
    }
    return equipment_field;
}

void video_off()
{
    // Field 3 writes port 0x3B8 and every other field writes 0x3D8; each value here differs from
    // its video_on counterpart only in 0x08.
    const int field = read_equipment();
    if (field == 3)
        pc_out(0x3B8, 0x25);
    else
        pc_out(0x3D8, field == 1 ? 0x20 : 0x21);
}

void video_on()
{
    const int field = read_equipment();
    if (field == 3)
        pc_out(0x3B8, 0x2D);
    else
        pc_out(0x3D8, field == 1 ? 0x28 : 0x29);
}

void block_copy(uint16_t source_offset, uint16_t source_segment, uint16_t destination_offset,
                uint16_t destination_segment, uint16_t count, uint8_t* image)
{
    // A segment of 0 stands for the caller's image, and only a copy into display memory is marked
    // as written.
    const uint8_t* source = source_segment ? pc_segment_memory(source_segment) : image;
    uint8_t* destination = destination_segment ? pc_segment_memory(destination_segment) : image;
    std::memmove(destination + destination_offset, source + source_offset, count);
    if (destination_segment) pc_mark_written(destination_offset, count);
}

void save_screen_block(ScreenImage& image)
{
    const uint16_t segment = block_segment();
    const uint16_t count = block_bytes();
    // The display is off for the copy and on again after it.
    video_off();
    block_copy(0, segment, 0, 0, count, image.bytes);
    video_on();
}

void restore_screen_block(const ScreenImage& image)
{
    const uint16_t segment = block_segment();
    const uint16_t count = block_bytes();
    video_off();
    // The image is only read here, because its segment is the source and the destination is
    // display memory.
    block_copy(0, 0, 0, segment, count, const_cast<uint8_t*>(image.bytes));
    video_on();
}

void save_screen_synced(ScreenImage& image)
{
    const int field = read_equipment();
    if (field != 1 && field != 2) {
        save_screen_block(image);
        return;
    }
    // On colour fields the count passed is pc_cells, not a byte count.
    pc_retrace_copy(0x3DA, image.bytes, pc_segment_memory(colour_segment), pc_cells);
}

void restore_screen_synced(const ScreenImage& image)
{
    const int field = read_equipment();
    if (field != 1 && field != 2) {
        restore_screen_block(image);
        return;
    }
    pc_retrace_copy(0x3DA, pc_segment_memory(colour_segment), image.bytes, pc_cells);
}

void save_screen(ScreenImage& image)
{
    // A colour video_segment still falls back to the block copy when the equipment field is not 1
    // or 2.
    if (video_segment == mono_segment)
        save_screen_block(image);
    else
        save_screen_synced(image);
}

void restore_screen(const ScreenImage& image)
{
    if (video_segment == mono_segment)
        restore_screen_block(image);
    else
        restore_screen_synced(image);
}

uint8_t synced_read_byte(uint16_t offset)
{
    // The adapter is chosen by the equipment field, not by video_segment; interrupts stay off from
    // await_retrace until the access is done.
    const AdapterPorts ports = synced_ports();
    await_retrace(ports.status_port);
    const uint8_t value = pc_segment_memory(ports.segment)[offset];
    pc_enable_interrupts();
    return value;
}

void synced_write_byte(uint16_t offset, uint8_t value)
{
    const AdapterPorts ports = synced_ports();
    await_retrace(ports.status_port);
    pc_segment_memory(ports.segment)[offset] = value;
    pc_mark_written_byte(offset);
    pc_enable_interrupts();
}

void normal_cursor()
{
    if (read_equipment() == 2)
        bios_set_cursor_shape(6, 7);
    else
        bios_set_cursor_shape(12, 13);
}

void hide_cursor() { bios_set_cursor_shape(15, 0); }
