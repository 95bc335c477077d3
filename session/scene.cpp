// The shared command scene and the prompt area.
#include "session/scene.h"

#include <cstdarg>
#include <cstdio>

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"

// Every command opens its scene this way before it draws anything, so that scene_close can undo
// all of it.
void scene_open(Scene& scene)
{
    get_cursor(scene.row, scene.column);
    scene.colours = colours;
    save_screen(scene.picture);
}

// The display is restored first, then the cursor and colours through scene_return.
void scene_close(const Scene& scene)
{
    restore_screen(scene.picture);
    scene_return(scene);
}

void scene_return(const Scene& scene)
{
    set_colours(scene.colours.foreground, scene.colours.background, scene.colours.border);
    set_cursor(scene.row, scene.column);
}

void scene_remember(Scene& scene)
{
    get_cursor(scene.row, scene.column);
    scene.colours = colours;
}

// The screen buffer's contents, cursor and colours are saved as well, so a command that composes
// in the buffer can be undone along with the display.
void buffer_scene_open(BufferScene& scene)
{
    scene_open(scene.display);
    buf_save(scene.buffer);
    scene.buffer_row = buffer_row;
    scene.buffer_column = buffer_column;
    scene.buffer_colours = buffer_colours;
}

void buffer_scene_close(const BufferScene& scene)
{
    // The buffer's state is put back before the display is closed.
    buf_load(scene.buffer);
    buf_set_colours(scene.buffer_colours.foreground, scene.buffer_colours.background,
                    scene.buffer_colours.border);
    buffer_row = scene.buffer_row;
    buffer_column = scene.buffer_column;
    scene_close(scene.display);
}

void prompt_frame(int rows, int columns, PromptColours text)
{
    if (is_quiet_playback()) return;
    // The current border is read first, so each set_colours call here keeps it while the frame and
    // text colours change.
    const int border = colours.border;
    set_colours(prompt_frame_colour, colour_black, border);
    draw_frame(1, 1, rows, columns);
    fill_region(1, 1, rows, columns, text.background);
    set_colours(text.foreground, text.background, border);
}

void buf_prompt_frame(int rows, int columns, PromptColours text)
{
    if (is_quiet_playback()) return;
    const int border = colours.border;
    buf_set_colours(prompt_frame_colour, colour_black, border);
    buf_draw_frame(1, 1, rows, columns);
    buf_fill_region(1, 1, rows, columns, text.background);
    buf_set_colours(text.foreground, text.background, border);
}

void prompt_line(int row, const char* text)
{
    if (is_quiet_playback()) return;
    set_cursor(row, 2);
    put_string(text);
}

void prompt_format(int row, const char* format, ...)
{
    if (is_quiet_playback()) return;
    char text[format_buffer_size];
    va_list arguments;
    va_start(arguments, format);
    // Formatted text longer than format_buffer_size is cut off by vsnprintf.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    prompt_line(row, text);
}

void prompt_echo(uint8_t character)
{
    if (!is_quiet_playback()) put_char(character);
}

void prompt_replace(int rows, int columns, PromptColours text, const char* line)
{
    if (is_quiet_playback()) return;
    fill_region(1, 1, rows, columns, text.background);
    // The area is repainted and the text colours set without a new frame being drawn; the line
    // goes to row 2.
    set_colours(text.foreground, text.background, colours.border);
    prompt_line(2, line);
}

void buf_prompt_replace(int rows, int columns, PromptColours text, const char* line)
{
    if (is_quiet_playback()) return;
    buf_fill_region(1, 1, rows, columns, text.background);
    buf_set_colours(text.foreground, text.background, colours.border);
    // The buffer cursor is set to row 2, column 2 directly, the position prompt_line uses on the
    // display.
    buf_set_cursor(2, 2);
    buf_put_string(line);
}

void leave_to_dos(int code)
{
    // The screen is cleared in the DOS colours with a black border, and the normal cursor is
    // restored, before dos_exit.
    set_colours(dos_colours.foreground, dos_colours.background, colour_black);
    clear_screen();
    normal_cursor();
    dos_exit(code);
}
