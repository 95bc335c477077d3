// Alt-T: text export. The text is taken from a snapshot made before the prompt is drawn, and
// the file is written whole or not at all.
#include "commands/text_export.h"

#include <cstdint>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"

namespace {

// A line of every row, its CR LF, and the end-of-text mark.
constexpr int text_export_size = pc_rows * (pc_columns + 2) + 1;

// The box's rows from the snapshot in the screen buffer; returns the byte count.
uint32_t compose_text(uint8_t* text)
{
    uint32_t count = 0;
    for (int row = box.top; row <= box.bottom; row++) {
        for (int column = box.left; column <= box.right; column++) {
            const uint8_t c = buf_char_at(row, column);
            text[count++] = c < ' ' ? ' ' : c;
        }
        text[count++] = '\r';
        text[count++] = '\n';
    }
    text[count++] = 26;
    return count;
}

void show_result(const char* text)
{
    if (is_quiet_playback()) return;
    fill_region(1, 1, 3, pc_columns, notice_colours.background);
    set_cursor(2, 2);
    put_string(text);
    wait_seconds(2);
}

}  // namespace

void save_text(int, char**)
{
    Scene scene;
    scene_open(scene);
    save_screen(screen_buffer);
    prompt_frame(3, pc_columns, notice_colours);
    prompt_line(2, "Save text to filename ===>");
    char answer[answer_size] = {};
    read_answer(answer);
    if (answer[0] != '\0' && answer[0] != ' ') {
        uint8_t text[text_export_size];
        const uint32_t count = compose_text(text);
        if (dos_write_whole_file(answer, text, count) == write_done) {
            show_result("Screen saved as ASCII text file");
        } else {
            beep();
            show_result("Screen not saved");
        }
    }
    scene_return(scene);
    restore_screen(screen_buffer);
}
