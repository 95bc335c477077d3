// Alt-S: the picture saved as a picture file. The prompt is composed in the screen buffer and
// shown in one step; the picture written is the screen as it was before the prompt.
#include "commands/picture_save.h"

#include <cstdio>
#include <cstring>

#include "screen/screen.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"

namespace {

// The longest answer, ".8d" and the terminating zero.
constexpr int file_name_size = answer_size + 3;

void show_question(const char* default_name)
{
    buf_prompt_frame(4, 60);
    buf_set_cursor(3, 2);
    buf_put_format(" (default=%s)", default_name);
    buf_set_cursor(2, 2);
    buf_put_string("Save to Filename ===>");
    show_screen_buffer();
}

void show_extension_refused()
{
    buf_prompt_replace(4, 60, warning_colours, "\aFilename extension not allowed!");
    show_screen_buffer();
    set_colours(colours.foreground, colours.background, colours.border);
    wait_seconds(1);
}

// A failed save: the message on row 2 of the prompt for two seconds, with a beep. The old
// file, if any, is left as it was.
void show_save_failure(WriteResult result, const char* file_name)
{
    hide_cursor();
    buf_set_cursor(2, 2);
    buf_fill_region(1, 1, 3, 60, question_colours.background);
    if (result == write_cannot_create)
        buf_put_format("Can't open %s", file_name);
    else
        buf_put_format("Can't write %s, nothing saved", file_name);
    show_screen_buffer();
    set_colours(colours.foreground, colours.background, colours.border);
    beep();
    wait_seconds(2);
}

}  // namespace

void save_picture(int argc, char** argv)
{
    char default_name[answer_size] = {};
    if (argc > 1) {
        std::snprintf(default_name, sizeof default_name, "%s", argv[1]);
        default_name[std::strcspn(default_name, ".")] = '\0';
    }
    Scene scene;
    scene_open(scene);
    buf_load(scene.picture);

    char answer[answer_size] = {};
    for (;;) {
        if (!is_quiet_playback()) show_question(default_name);
        read_answer(answer);
        buf_set_colours(colours.foreground, colours.background, colours.border);
        if (!std::strchr(answer, '.')) break;
        if (!is_quiet_playback()) show_extension_refused();
    }

    char file_name[file_name_size] = {};
    std::snprintf(file_name, sizeof file_name, "%s.8d",
                  answer[0] == '\0' || answer[0] == ' ' ? default_name : answer);
    const PictureColours picture_colours{colours.foreground, colours.background, colours.border};
    const WriteResult result = write_picture(file_name, scene.picture, picture_colours);
    if (result != write_done && !is_quiet_playback()) show_save_failure(result, file_name);

    scene_close(scene);
}
