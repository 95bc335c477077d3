// The status report: composed in the screen buffer, shown with one copy, and the display, the
// buffer and both colour sets put back when the dismissing key has been taken.
#include "session/status_report.h"

#include <cstdint>

#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/picture_name.h"
#include "session/scene.h"

namespace {

// The report lines, from row 5 on; each piece starting with a line feed begins a new row.
void compose_report(int row, int column)
{
    const uint8_t character = read_char_at(row, column);
    const uint8_t attribute = read_attr_at(row, column);
    int cell_foreground = 0;
    int cell_background = 0;
    attr_split(attribute, cell_foreground, cell_background);

    buf_set_colours(colour_light_cyan, colour_black, colour_black);
    buf_clear();
    buf_draw_frame(1, 30, 3, 46);
    buf_set_colours(colour_yellow, colour_black, colour_black);
    buf_set_cursor(2, 31);
    buf_put_string(" STATUS REPORT ");

    buf_set_colours(colour_cyan, colour_black, colour_black);
    buf_set_cursor(4, 1);
    buf_put_format("\nColors: Foreground = %d  Attribute = %d", colours.foreground, colours.attribute);
    buf_put_format("\n        Background = %d", colours.background);
    buf_put_format("\n        Border     = %d", colours.border);
    buf_put_string("\n");
    buf_put_format("\nCursor: Row        = %d", row);
    buf_put_format("\n        Column     = %d", column);
    buf_put_format("\n        Foreground = %d   Attribute  = %d", cell_foreground, attribute);
    buf_put_format("\n        Background = %d", cell_background);
    // A zero byte ends the formatted text, so nothing follows "= " for the character 0.
    buf_put_format("\n        Character  = %c (%d)", character, character);
    buf_put_string("\n");
    buf_put_string("\nScreen: ");
    buf_put_string("Display/Prompt");
    buf_put_string("\nMode: ");
    buf_put_string(box.box_mode ? "Box (window) mode" : "Normal fullscreen mode");
    buf_put_format("\n   Upper left : row = %02d, column = %02d", box.top, box.left);
    buf_put_format("\n   Lower right: row = %02d, column = %02d", box.bottom, box.right);
    buf_put_format("\n         Current size: %02d x %02d", box.bottom - box.top + 1,
                   box.right - box.left + 1);
    buf_put_string("\n\n   Window style: ");
    buf_put_string(double_line ? "Double line" : "Single line");
    buf_put_format("\n\n        Current File = %s", picture_name);
    buf_put_string("\n        Currently Editing ");
    buf_put_string("Main File");
}

}  // namespace

void status_report()
{
    // In playback nothing is drawn; the dismissing key still comes from the journal.
    const bool shown = is_recording();
    BufferScene scene;
    if (shown) {
        hide_cursor();
        buffer_scene_open(scene);
        compose_report(scene.display.row, scene.display.column);
        show_screen_buffer();
    }

    if (next_key() == 0) next_key();

    if (shown) {
        buffer_scene_close(scene);
        normal_cursor();
    }
}
