// The shared command scene and the prompt area.
#include "session/scene.h"

#include "screen/screen.h"
#include "session/key_source.h"

void scene_open(Scene& scene)
{
    get_cursor(scene.row, scene.column);
    scene.colours = colours;
    save_screen(scene.picture);
}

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

void prompt_frame(int rows, int columns, PromptColours text)
{
    if (quiet_playback) return;
    const int border = colours.border;
    set_colours(prompt_frame_colour, colour_black, border);
    draw_frame(1, 1, rows, columns);
    fill_region(1, 1, rows, columns, text.background);
    set_colours(text.foreground, text.background, border);
}

void buf_prompt_frame(int rows, int columns, PromptColours text)
{
    if (quiet_playback) return;
    const int border = colours.border;
    buf_set_colours(prompt_frame_colour, colour_black, border);
    buf_draw_frame(1, 1, rows, columns);
    buf_fill_region(1, 1, rows, columns, text.background);
    buf_set_colours(text.foreground, text.background, border);
}

void prompt_line(int row, const char* text)
{
    if (quiet_playback) return;
    set_cursor(row, 2);
    put_string(text);
}
