// Alt commands run through the dispatcher.
#include "tests/command_harness.h"

#include "session/box_region.h"

void CommandTest::SetUp()
{
    // The editor state comes first, then the blank picture, colours, cursor and whole-screen box
    // on top of it.
    EditorTest::SetUp();
    restore_screen(text_picture({}));
    set_colours(colour_light_grey, colour_black, colour_black);
    set_cursor(12, 40);
    box_reset();
}

bool CommandTest::press_alt(uint8_t scan, const std::string& keys)
{
    // The keys are queued before the command runs, so its prompts read them.
    type_journal(keys);
    return run_alt_command(scan) == code_returned;
}

void PatternCommandTest::SetUp()
{
    CommandTest::SetUp();
    set_pattern_scene();
    // before is saved after the pattern scene is laid, so shows() compares against the pattern.
    save_screen(before);
}

void PatternCommandTest::set_pattern_scene()
{
    select_line_style(1);
    fill_display_with_pattern();
    set_colours(14, 1, 3);
    set_cursor(cursor_row, cursor_column);
}

::testing::AssertionResult PatternCommandTest::shows(const ScreenImage& expected)
{
    ScreenImage after;
    save_screen(after);
    return same_picture(expected, after);
}

void show_text(int row, int column, const std::string& text, uint8_t attribute)
{
    uint8_t* memory = pc_display_memory();
    for (size_t i = 0; i < text.size(); i++) {
        // Bytes go into display memory as they are, with no code page conversion. The step of 2 *
        // i skips the attribute bytes.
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
    // Only character bytes are written here, so text cells keep the 0x07 set above.
    for (size_t row = 0; row < rows.size(); row++)
        for (size_t column = 0; column < rows[row].size(); column++)
            image.bytes[cell_offset(static_cast<int>(row) + 1, static_cast<int>(column) + 1)] =
                static_cast<uint8_t>(rows[row][column]);
    return image;
}

std::string picture_file_of(const ScreenImage& image)
{
    std::string bytes(reinterpret_cast<const char*>(image.bytes), pc_screen_bytes);
    // The picture bytes are followed by three more bytes, which the header describes as the
    // colours 7, 0, 0.
    bytes += std::string("\x07\x00\x00", 3);
    return bytes;
}
