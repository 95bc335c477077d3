// Alt-X: the reminder that saving is not automatic, the question, and on Y the end of the
// program with the journal closed. Nothing is saved on the way out.
#include "commands/exit_editor.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"

namespace {

void show_exit_question()
{
    prompt_frame(4, 62, warning_colours);
    prompt_line(3, "** Reminder --- Save screen is NOT automatic, use ALT-S **");
    prompt_format(2, "%-60s", " ");
    prompt_line(2, "Abort to DOS (Y/N) ? ==>");
}

// Y in record mode: every recorded key goes to disk with the journal's close. Keys the disk
// would still not take are named on the cleared screen, which stays readable afterwards.
[[noreturn]] void leave_editor()
{
    const uint32_t lost = finish_journal();
    normal_cursor();
    set_colours(dos_colours.foreground, dos_colours.background, colour_black);
    clear_screen();
    if (lost > 0) {
        set_cursor(2, 2);
        put_format("\a%u keys could not be written to the journal %s", static_cast<unsigned>(lost),
                   journal_file_name());
    }
    dos_exit(0);
}

// What an answer does: cancel, end the program, or (anything else) a beep and the question again.
enum ExitAnswer { answer_cancel, answer_exit, answer_again };

ExitAnswer judge_answer(const char* answer)
{
    if (answer[0] == '\0' || answer[0] == 'N') return answer_cancel;
    if (answer[0] != 'Y') return answer_again;
    // A replayed exit never ends the program.
    if (!is_recording()) return answer_cancel;
    return answer_exit;
}

}  // namespace

void exit_editor(int, char**)
{
    Scene scene;
    scene_open(scene);
    const ColourState& remembered = scene.colours;
    exit_question_opens();

    char answer[answer_size] = {};
    for (;;) {
        show_exit_question();
        if (is_append_pending()) break;
        set_colours(remembered.foreground, remembered.background, remembered.border);
        read_answer(answer);
        remove_spaces(answer);
        upper_text(answer);
        if (is_append_pending()) break;
        const ExitAnswer verdict = judge_answer(answer);
        if (verdict == answer_exit) leave_editor();
        if (verdict == answer_cancel) break;
        beep();
    }

    scene_close(scene);
    normal_cursor();
    exit_question_closes();
}
