// Alt commands run through the dispatcher.
#include "tests/command_harness.h"

#include "commands/alt_dispatch.h"
#include "session/box_region.h"

void CommandTest::SetUp()
{
    EditorTest::SetUp();
    restore_screen(text_picture({}));
    set_colours(7, 0, 0);
    set_cursor(12, 40);
    box_reset();
}

bool CommandTest::press_alt(uint8_t scan, const std::string& keys)
{
    char program[] = "tessed";
    char name[] = "pic";
    char* argv[] = {program, name, nullptr};
    type_journal(keys);
    try {
        alt_command(scan, 2, argv);
        return true;
    } catch (const KeysExhausted&) {
        return false;
    }
}

void show_text(int row, int column, const std::string& text, uint8_t attribute)
{
    uint8_t* memory = pc_display_memory();
    for (size_t i = 0; i < text.size(); i++) {
        memory[cell_offset(row, column) + 2 * i] = static_cast<uint8_t>(text[i]);
        memory[attr_offset(row, column) + 2 * i] = attribute;
    }
}

ScreenImage text_picture(const std::vector<std::string>& rows)
{
    ScreenImage image;
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        image.bytes[i] = ' ';
        image.bytes[i + 1] = 0x07;
    }
    for (size_t row = 0; row < rows.size(); row++)
        for (size_t column = 0; column < rows[row].size(); column++)
            image.bytes[cell_offset(static_cast<int>(row) + 1, static_cast<int>(column) + 1)] =
                static_cast<uint8_t>(rows[row][column]);
    return image;
}

std::string picture_file_of(const ScreenImage& image)
{
    std::string bytes(reinterpret_cast<const char*>(image.bytes), pc_screen_bytes);
    bytes += std::string("\x07\x00\x00", 3);
    return bytes;
}
