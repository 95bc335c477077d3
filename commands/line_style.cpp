// F9: the line-style question.
#include "commands/line_style.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/status_line.h"

void line_style_prompt()
{
    Scene scene;
    scene_open(scene);
    status_command("LINE STYLE");
    for (;;) {
        prompt_frame(3, pc_columns);
        prompt_line(2, "Enter 1 or 2 line Box mode ==>");
        char answer[answer_size] = {};
        read_answer(answer);
        remove_spaces(answer);
        // An empty answer, spaces removed, leaves the line style as it was.
        if (answer[0] == '\0') break;
        // Only the first character counts, so "21" selects double; style numbers run one below the
        // answer, 0 single and 1 double.
        if (answer[0] == '1' || answer[0] == '2') {
            select_line_style(answer[0] == '2' ? 1 : 0);
            break;
        }
        // Any other answer rings and asks again.
        beep();
        flash_message("Enter \"1\" or \"2\" please.", 2);
    }
    status_command(nullptr);
    scene_close(scene);
}
