// The window number question.
#include "commands/window_number.h"

#include "commands/window_listing.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/window_file.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The number of the answer's leading digits; every number above the last window, however
// many digits it has, reads as window_numbers.
int leading_number(const char* answer)
{
    int number = 0;
    for (const char* c = answer; digit(*c); c++) {
        number = number * 10 + (*c - '0');
        // Clamping on every digit keeps a long run of digits from overflowing: once the number
        // reaches window_numbers, each further digit pushes it past and it is clamped back.
        // Reading stops at the first non-digit, so "12a5" gives 12.
        if (number > window_numbers) number = window_numbers;
    }
    return number;
}

}  // namespace

int ask_window_number(const char* question, const char* picture)
{
    for (;;) {
        prompt_frame(3, window_prompt_columns, notice_colours);
        prompt_line(2, question);
        char answer[answer_size] = {};
        read_answer(answer);
        remove_spaces(answer);
        // Spaces are already removed, so an answer of only spaces also counts as empty and
        // cancels.
        if (answer[0] == '\0') return -1;
        if (answer[0] == '?') {
            // The loop's next pass redraws the whole prompt, which the listing does not keep.
            list_window_files(picture);
            continue;
        }
        if (!digit(answer[0])) {
            beep();
            continue;
        }
        const int number = leading_number(answer);
        if (number < window_numbers) return number;
        beep();
        // In quiet playback there is only the beep, then the question again.
        if (is_quiet_playback()) continue;
        prompt_replace(3, window_prompt_columns, notice_colours, "Invalid response");
        wait_seconds(1);
    }
}
