// The line commands. A blank cell is a space in the current attribute. The commands that push
// rows down refuse with the bell when the box's bottom row holds text, which would be lost.
// Rows move only inside the box: a command whose row lies above or below the box's rows (the
// cursor can stand on the box's frame) refuses with the bell too, instead of pulling the frame
// or the rows around the box into it.
#include "commands/line_commands.h"

#include "commands/box_cells.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/editing_keys.h"
#include "session/key_binding.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/status_line.h"

namespace {

// Alt-I and Alt-R: room at the cursor row, made by pushing the rows below it down.
void open_row(bool blank)
{
    Scene scene;
    open_working_copy(scene);
    if (box_row(scene.row) && box_bottom_row_blank()) {
        shift_rows_down(scene.row);
        if (blank) blank_cells(scene.row, box.left, scene.colours.attribute);
    } else {
        beep();
    }
    show_working_copy(scene, scene.row, scene.column);
}

// Alt-M and Alt-N: the messages F1 shows while the target row is chosen, and whether the row
// leaves its place.
struct LineMode {
    const char* mode_message;
    const char* keys_message;
    bool move;
};

constexpr LineMode move_mode{"You are in MOVE LINE mode.",
                             "Use cursor keys for positioning, hit ENTER to complete move.", true};
constexpr LineMode copy_mode{"You are in COPY LINE mode.",
                             "Use cursor keys for positioning, hit ENTER to complete copy.", false};

constexpr KeyBinding positioning_keys[] = {
    {scan_up, move_up},
    {scan_left, move_left},
    {scan_right, move_right},
    {scan_down, move_down},
};

// The arrows steer the cursor inside the box, F1 explains, Enter ends; nothing else counts and
// nothing is drawn meanwhile. Gives the row where Enter was pressed.
int choose_target_row(const LineMode& mode)
{
    for (;;) {
        status_activity(activity_line_target);
        const KeyPress key = next_key_press();
        if (key.character == 13) break;
        if (key.character != 0) continue;
        if (key.scan == scan_f1) {
            flash_message(mode.mode_message, 3);
            flash_message(mode.keys_message, 5);
        } else {
            run_binding(positioning_keys, key.scan);
        }
    }
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    return row;
}

void move_or_copy(const LineMode& mode)
{
    Scene scene;
    open_working_copy(scene);
    const RowCells line = save_row(scene.row);
    const int target = choose_target_row(mode);
    int ending_row = scene.row;
    if (!box_row(scene.row) || !box_row(target) || (!mode.move && !box_bottom_row_blank())) {
        beep();
    } else {
        if (mode.move) {
            shift_rows_up(scene.row);
            blank_cells(box.bottom, box.left, scene.colours.attribute);
        }
        shift_rows_down(target);
        put_row(target, line);
        ending_row = target;
    }
    show_working_copy(scene, ending_row, box.left);
    normal_cursor();
}

}  // namespace

void insert_line(int, char**) { open_row(true); }

void repeat_line(int, char**) { open_row(false); }

void delete_line(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    if (box_row(scene.row)) {
        shift_rows_up(scene.row);
        blank_cells(box.bottom, box.left, scene.colours.attribute);
    } else {
        beep();
    }
    show_working_copy(scene, scene.row, scene.column);
}

void erase_to_end(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    blank_cells(scene.row, scene.column, scene.colours.attribute);
    show_working_copy(scene, scene.row, scene.column);
}

void move_line(int, char**) { move_or_copy(move_mode); }

void copy_line(int, char**) { move_or_copy(copy_mode); }
