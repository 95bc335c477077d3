// Prompt-line input.
#include "session/prompt_input.h"

#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/scene.h"
#include "session/screen_keys.h"

// One number variable per letter, A to Z; each string variable holds up to 80 characters and its
// terminating zero.
int32_t number_vars[26] = {};
char string_vars[10][81] = {};

namespace {

// Replaces the two characters at position at by with. The answer never grows past its limit:
// whatever would land beyond it is cut.
void replace_pair(char* text, int at, const char* with)
{
    // The result is built in a buffer of its own, because with may be longer than the two
    // characters it replaces. The buffer starts zeroed, so copying length + 1 bytes also copies
    // the terminator.
    char result[answer_size] = {};
    int length = 0;
    auto append = [&](const char* from, int count) {
        for (int i = 0; i < count && length < answer_limit; i++) result[length++] = from[i];
    };
    append(text, at);
    append(with, static_cast<int>(std::strlen(with)));
    const char* rest = text + at + 2;
    append(rest, static_cast<int>(std::strlen(rest)));
    std::memcpy(text, result, static_cast<size_t>(length) + 1);
}

// %0-%9 become the string variables (scanned again), %A-%Z (either case) the number variables.
void expand_variables(char* text)
{
    int p = 0;
    for (;;) {
        const char* percent = std::strchr(text + p, '%');
        if (!percent) return;
        const int at = static_cast<int>(percent - text);
        const char next = text[at + 1];
        if (next >= '0' && next <= '9') {
            replace_pair(text, at, string_vars[next - '0']);
            // Resuming at the insertion point scans the inserted text again, so a %1 holding "%A"
            // also gets the number in A.
            p = at;
        } else if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z')) {
            const int index = (next >= 'a' ? next - 'a' : next - 'A');
            char number[16] = {};
            // With C holding -5, "%c" becomes "-5"; the number holds no "%", so the scan simply
            // moves past its first character.
            std::snprintf(number, sizeof number, "%ld", static_cast<long>(number_vars[index]));
            replace_pair(text, at, number);
            p = at + 1;
        } else {
            // A "%" followed by any other character, including the end of the text, is kept as it
            // is.
            p = at + 1;
        }
    }
}

}  // namespace

void read_input(const char* prompt, char* buffer)
{
    buffer[0] = '\0';
    if (!is_quiet_playback()) put_string(prompt);
    int start_row = 0;
    int start_column = 0;
    // The position where the answer starts on screen: Backspace erases only to the right of it, so
    // the prompt is never erased.
    get_cursor(start_row, start_column);
    int count = 0;
    // After 255 characters the input ends without waiting for Enter.
    while (count < answer_limit) {
        // Checked before each key, so a held-back byte handed over by Append ends the prompt
        // without another key being read.
        if (is_append_pending()) break;
        const uint8_t key = next_key();
        if (key == 0) {
            // The scan code of an extended key goes to the screen keys and never enters the
            // answer; a key with no binding is simply dropped.
            run_screen_key(next_key());
            continue;
        }
        if (key == 13 || key == 10) break;
        if (key == 8) {
            // The answer loses a character even in quiet playback, where nothing on screen is
            // erased.
            if (count > 0) count--;
            int row = 0;
            int column = 0;
            get_cursor(row, column);
            if (!is_quiet_playback() && column > start_column) {
                set_cursor(start_row, column - 1);
                put_char(32);
                set_cursor(start_row, column - 1);
            }
            continue;
        }
        buffer[count++] = static_cast<char>(key);
        prompt_echo(key);
    }
    buffer[count] = '\0';
    // Expansion runs only once the answer is complete, so the "%" pairs the user typed become
    // variable values.
    expand_variables(buffer);
}

void read_answer(char* buffer) { read_input(" ", buffer); }

void remove_spaces(char* text)
{
    char* to = text;
    for (const char* from = text; *from; from++)
        if (*from != ' ') *to++ = *from;
    *to = '\0';
}

unsigned answer_number(const char* text)
{
    while (*text == ' ' || *text == '\t') text++;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    unsigned value = 0;
    for (; *text >= '0' && *text <= '9'; text++) value = value * 10 + static_cast<unsigned>(*text - '0');
    // Negation is done in unsigned arithmetic, so it wraps instead of overflowing.
    return negative ? 0u - value : value;
}

void flash_message(const char* text, int seconds)
{
    // Messages appear only in record mode; in playback nothing is shown and there is no wait.
    if (!is_recording()) return;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    hide_cursor();
    const ColourState remembered = colours;
    uint8_t characters[pc_columns] = {};
    uint8_t attributes[pc_columns] = {};
    // Row 1 is saved cell by cell because the message overwrites it; the cells are written back
    // after the wait, and then the colours and cursor are restored.
    for (int c = 1; c <= pc_columns; c++) {
        characters[c - 1] = read_char_at(1, c);
        attributes[c - 1] = read_attr_at(1, c);
    }
    set_cursor(1, 1);
    set_colours(notice_colours.foreground, notice_colours.background, remembered.border);
    put_format("%s", text);
    wait_seconds(seconds);
    for (int c = 1; c <= pc_columns; c++) {
        set_cursor(1, c);
        write_char_attr(characters[c - 1], attributes[c - 1]);
    }
    set_colours(remembered.foreground, remembered.background, remembered.border);
    set_cursor(row, column);
    normal_cursor();
}

void prompt_box(int rows) { prompt_frame(rows, pc_columns); }

void prompt_variables_reset()
{
    std::memset(number_vars, 0, sizeof number_vars);
    std::memset(string_vars, 0, sizeof string_vars);
}
