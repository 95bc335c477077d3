// Clearing the box or the screen.
#include "commands/clear_box.h"

#include <cstdio>

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"

namespace {

// The question, answered in the user's colours. Nothing is drawn in quiet playback.
void ask(const Scene& scene)
{
    char question[format_buffer_size] = {};
    std::snprintf(question, sizeof question, "Clear %s - Are you sure (Y/N) ==>",
                  box.box_mode ? "Window" : "Screen");
    // The frame spans the whole screen width.
    prompt_frame(3, pc_columns, question_colours);
    prompt_line(2, question);
    // Switching back to the user's colours makes the typed answer appear in them.
    if (!is_quiet_playback())
        set_colours(scene.colours.foreground, scene.colours.background, scene.colours.border);
}

// Y, N or nothing: the first letter of the answer, spaces removed, in upper case.
char read_choice()
{
    char answer[answer_size] = {};
    read_answer(answer);
    remove_spaces(answer);
    upper_text(answer);
    // An empty answer returns '\0', which clear_box treats as N.
    return answer[0];
}

void clear_screen_cells()
{
    // The cleared buffer takes the current colours, and the cursor is placed at the box's first
    // cell.
    buf_set_colours(colours.foreground, colours.background, colours.border);
    buf_clear();
    buf_set_cursor(box.top, box.left);
    show_screen_buffer();
    set_colours(colours.foreground, colours.background, colours.border);
}

void clear_window_cells()
{
    buf_set_colours(colours.foreground, colours.background, colours.border);
    // The display is copied into the buffer first, so cells outside the box survive the restore
    // below.
    save_screen(screen_buffer);
    for (int row = box.top; row <= box.bottom; row++) {
        for (int column = box.left; column <= box.right; column++) {
            buf_set_cursor(row, column);
            // One space per cell, in the colours just set on the buffer.
            buf_put_char(32);
        }
    }
    restore_screen(screen_buffer);
    set_colours(colours.foreground, colours.background, colours.border);
    set_cursor(box.top, box.left);
}

}  // namespace

void clear_box(int, char**)
{
    Scene scene;
    scene_open(scene);
    ask(scene);
    // Y goes on; an empty answer or N restores the picture and leaves; anything else asks again.
    // In quiet playback the next answer is read without a beep or a redrawn question.
    for (;;) {
        const char choice = read_choice();
        if (choice == 'Y') break;
        if (choice == '\0' || choice == 'N') {
            scene_close(scene);
            return;
        }
        if (is_quiet_playback()) continue;
        beep();
        flash_message("Please respond with Y or N", 2);
        ask(scene);
    }
    // The prompt is taken away before the clear, so the clear works on the restored picture.
    scene_close(scene);
    if (box.box_mode)
        clear_window_cells();
    else
        clear_screen_cells();
}
