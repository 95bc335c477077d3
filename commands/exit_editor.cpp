// Alt-X: the reminder that saving is not automatic, the question, and on Y the end of the
// program with the journal closed. Nothing is saved on the way out.
#include "commands/exit_editor.h"

#include "commands/alt_dispatch.h"
#include "editor/key_source.h"
#include "editor/prompt_input.h"
#include "pc/pc.h"
#include "screen/screen.h"

namespace {

void show_exit_question()
{
    set_colours(10, 0, colours.border);
    draw_frame(1, 1, 4, 62);
    fill_region(1, 1, 4, 62, 4);
    set_colours(15, 4, colours.border);
    set_cursor(3, 2);
    put_string("** Reminder --- Save screen is NOT automatic, use ALT-S **");
    set_cursor(2, 2);
    put_format("%-60s", " ");
    set_cursor(2, 2);
    put_string("Abort to DOS (Y/N) ? ==>");
}

// Y in record mode: every recorded key goes to disk with the journal's close.
[[noreturn]] void leave_editor()
{
    if (journal) std::fclose(journal);
    journal = nullptr;
    normal_cursor();
    set_colours(7, 0, 0);
    clear_screen();
    dos_exit(0);
}

// What an answer does: cancel, end the program, or (anything else) a beep and the question again.
enum ExitAnswer { answer_cancel, answer_exit, answer_again };

ExitAnswer judge_answer(const char* answer)
{
    if (answer[0] == '\0' || answer[0] == 'N') return answer_cancel;
    if (answer[0] != 'Y') return answer_again;
    // A replayed exit, or an answer whose last key began recording, never ends the program.
    if (!recording || journal_resumed) return answer_cancel;
    return answer_exit;
}

}  // namespace

void exit_editor(int, char**)
{
    const ColourState remembered = colours;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    ScreenImage picture;
    save_screen(picture);
    if (!quiet_playback) {
        save_screen(saved_screen);
        exit_prompt_saved = true;
    }

    char answer[answer_size] = {};
    for (;;) {
        if (!quiet_playback) show_exit_question();
        if (append_pending) break;
        set_colours(remembered.foreground, remembered.background, remembered.border);
        read_answer(answer);
        remove_spaces(answer);
        upper_text(answer);
        if (append_pending) break;
        const ExitAnswer verdict = judge_answer(answer);
        if (verdict == answer_exit) leave_editor();
        if (verdict == answer_cancel) break;
        beep();
    }

    append_pending = false;
    restore_screen(picture);
    set_cursor(row, column);
    set_colours(remembered.foreground, remembered.background, remembered.border);
    normal_cursor();
    exit_prompt_saved = false;
}
