// Alt-S: the picture saved as a picture file. The prompt is composed in the screen buffer and
// shown in one step; the picture written is the screen as it was before the prompt.
#include "commands/picture_save.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "screen/screen.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/picture_guard.h"
#include "session/picture_name.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/status_line.h"

namespace {

// The picture's folder, the longest answer, ".8d" and the terminating zero.
constexpr int file_name_size = picture_name_size + answer_size + 3;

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
void show_save_failure(WriteResult result, const char* file_name, bool confined)
{
    hide_cursor();
    buf_set_cursor(2, 2);
    buf_fill_region(1, 1, 3, 60, question_colours.background);
    if (picture_guard.read_only)
        buf_put_format("Read-only (another editor has it): %s not saved", file_name);
    else if (!confined)
        buf_put_format("Can't open %s (not in the picture's folder)", file_name);
    else if (result == write_cannot_create)
        buf_put_format("Can't open %s (%s)", file_name, dos_error_text());
    else
        buf_put_format("Can't write %s, nothing saved", file_name);
    show_screen_buffer();
    set_colours(colours.foreground, colours.background, colours.border);
    beep();
    wait_seconds(2);
}

// The picture file changed on the disk since this editor loaded or saved it (another program,
// or another editor read-only before this one): ask before it is lost. The answer is the
// user's, not the picture's: it is read from the keyboard and not journalled.
bool overwrite_agreed()
{
    buf_prompt_replace(4, 60, warning_colours, "Changed on disk since loaded or saved: overwrite? (Y/N) ");
    show_screen_buffer();
    normal_cursor();
    for (;;) {
        const uint8_t key = read_key();
        if (key == 0) {
            read_key();
            continue;
        }
        const int answer = std::toupper(key);
        if (answer == 'Y' || answer == 'N') return answer == 'Y';
        beep();
    }
}

}  // namespace

void save_picture(int argc, char** argv)
{
    char default_name[answer_size] = {};
    if (argc > 1) {
        std::snprintf(default_name, sizeof default_name, "%s", argv[1]);
        default_name[name_base_length(default_name)] = '\0';
    }
    Scene scene;
    scene_open(scene);
    buf_load(scene.picture);

    char answer[answer_size] = {};
    for (;;) {
        if (!is_quiet_playback()) show_question(default_name);
        read_answer(answer);
        buf_set_colours(colours.foreground, colours.background, colours.border);
        if (!name_has_extension(answer)) break;
        if (!is_quiet_playback()) show_extension_refused();
    }

    // The default is the picture's own name from the command line; a name answered comes from
    // the journal in playback and is then kept to the picture's folder.
    const bool own_picture = answer[0] == '\0' || answer[0] == ' ';
    char file_name[file_name_size] = {};
    bool confined = true;
    if (own_picture) {
        std::snprintf(file_name, sizeof file_name, "%s.8d", default_name);
    } else if (answered_file_name(answer, file_name, file_name_size - 3)) {
        std::strcat(file_name, ".8d");
    } else {
        std::snprintf(file_name, sizeof file_name, "%s.8d", answer);
        confined = false;
    }
    char picture_file[file_name_size] = {};
    picture_file_name(picture_file, sizeof picture_file, ".8d");
    const bool over_picture = std::strcmp(file_name, picture_file) == 0;
    if (is_recording() && over_picture && !picture_guard.read_only && picture_changed_on_disk() &&
        !overwrite_agreed()) {
        scene_close(scene);
        return;
    }
    const PictureColours picture_colours{colours.foreground, colours.background, colours.border};
    WriteResult result = write_cannot_create;
    if (confined && !picture_guard.read_only)
        result = write_picture(file_name, scene.picture, picture_colours,
                               WriteRule{answered_file_links_refused() && !own_picture});
    if (result == write_done && over_picture) note_picture_on_disk();
    if (result != write_done && !is_quiet_playback()) show_save_failure(result, file_name, confined);
    char saved[file_name_size + 8] = {};
    std::snprintf(saved, sizeof saved, "Saved %s", file_name);
    if (result == write_done) status_message(saved);

    scene_close(scene);
}
