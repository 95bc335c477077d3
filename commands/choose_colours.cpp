// Alt-C: the colours command. Cells already on the screen keep their colours; the border
// changes at once.
#include "commands/choose_colours.h"

#include <cstdio>

#include "screen/screen.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"

namespace {

// An answer made only of digits is that number; any other character falls back to the colour
// in force before the command. The low byte is what set_colours keeps.
int colour_answer(const char* answer, int fallback)
{
    unsigned value = 0;
    for (const char* c = answer; *c; c++) {
        if (*c < '0' || *c > '9') return fallback;
        value = value * 10 + static_cast<unsigned>(*c - '0');
    }
    return static_cast<int>(value & 0xFF);
}

// An empty answer stands for the value offered.
void read_colour_answer(char* answer, int offered)
{
    read_answer(answer);
    if (answer[0] == '\0') std::snprintf(answer, answer_size, "%d", offered);
}

}  // namespace

void choose_colours(int, char**)
{
    Scene scene;
    scene_open(scene);
    const int foreground = scene.colours.foreground;
    const int background = scene.colours.background;
    const int border = scene.colours.border;

    prompt_frame(4, 30);
    prompt_line(3, " or attribute (Axxx)");
    prompt_line(2, "Foreground color ===>");
    char foreground_answer[answer_size] = {};
    read_colour_answer(foreground_answer, foreground);

    if (foreground_answer[0] == 'A' || foreground_answer[0] == 'a') {
        int split_foreground = 0;
        int split_background = 0;
        attr_split(static_cast<int>(answer_number(foreground_answer + 1)), split_foreground,
                   split_background);
        set_colours(split_foreground, split_background, border);
    } else {
        if (!is_quiet_playback()) {
            // The second frame is drawn in the text colours, as the first prompt left them.
            restore_screen(scene.picture);
            draw_frame(1, 1, 3, 30);
            fill_region(1, 1, 3, 30, question_colours.background);
            prompt_line(2, "Background color ===>");
        }
        char background_answer[answer_size] = {};
        read_colour_answer(background_answer, background);
        prompt_replace(3, 30, question_colours, "Border color ===>");
        char border_answer[answer_size] = {};
        read_colour_answer(border_answer, border);
        set_colours(foreground, background, border);
        set_colours(colour_answer(foreground_answer, foreground),
                    colour_answer(background_answer, background), colour_answer(border_answer, border));
    }
    restore_screen(scene.picture);
    set_cursor(scene.row, scene.column);
}
