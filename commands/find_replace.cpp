// Alt-F and Alt-H. Characters are compared as bytes, exactly; attributes are neither compared
// nor moved, so replaced text shifts across cells that keep their colours.
#include "commands/find_replace.h"

#include <cstring>

#include "commands/box_cells.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/status_line.h"

namespace {

constexpr int prompt_columns = 50;
constexpr int screen_cells = pc_rows * pc_columns;

void ask_first(const char* question, char* answer)
{
    prompt_frame(3, prompt_columns);
    prompt_line(2, question);
    read_answer(answer);
}

// The string lies in the working copy from the cell with this index (row-major from 0) on,
// running on past a row's end into the next row but never past the screen's last cell.
bool found_at(int cell, const char* text)
{
    for (; *text; text++, cell++)
        if (cell >= screen_cells ||
            cell_character(cell / pc_columns + 1, cell % pc_columns + 1) != static_cast<uint8_t>(*text))
            return false;
    return true;
}

// A row's text while it is rebuilt: the characters of its cells in the box, the character 0
// included, and what replacements make of them. It never grows past its limit: whatever would
// land beyond is cut, so a new string that holds the old one cannot make a row grow without end.
constexpr int row_text_limit = 159;

struct RowText {
    uint8_t characters[row_text_limit] = {};
    int length = 0;
};

void append(RowText& text, const uint8_t* characters, int count)
{
    for (int i = 0; i < count && text.length < row_text_limit; i++)
        text.characters[text.length++] = characters[i];
}

int find_in_row(const RowText& text, int from, const char* old_string, int old_length)
{
    // The first character alone rules out most places, without a call.
    for (int at = from; at + old_length <= text.length; at++)
        if (text.characters[at] == static_cast<uint8_t>(old_string[0]) &&
            std::memcmp(text.characters + at, old_string, static_cast<size_t>(old_length)) == 0)
            return at;
    return -1;
}

// Each occurrence found is replaced, and the search goes on one character after its start, in
// the changed text. The text stops growing at its limit and the search position advances with
// every replacement, so the row always ends.
void replace_in_row(int row, const char* old_string, const char* new_string)
{
    const int old_length = static_cast<int>(std::strlen(old_string));
    const int new_length = static_cast<int>(std::strlen(new_string));
    RowText text;
    for (int column = box.left; column <= box.right; column++)
        text.characters[text.length++] = cell_character(row, column);
    for (int at = find_in_row(text, 0, old_string, old_length); at >= 0;
         at = find_in_row(text, at + 1, old_string, old_length)) {
        RowText changed;
        append(changed, text.characters, at);
        append(changed, reinterpret_cast<const uint8_t*>(new_string), new_length);
        append(changed, text.characters + at + old_length, text.length - at - old_length);
        text = changed;
    }
    // The text is cut at the box's right column; cells a shorter text leaves become spaces.
    for (int column = box.left; column <= box.right; column++) {
        const int index = column - box.left;
        cell_character(row, column) = index < text.length ? text.characters[index] : ' ';
    }
}

}  // namespace

void find_string(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    char text[answer_size] = {};
    ask_first("Enter string to find ===>", text);
    for (int row = scene.row; row <= box.bottom; row++) {
        for (int column = row == scene.row ? scene.column + 1 : 1; column <= box.right; column++) {
            if (!found_at((row - 1) * pc_columns + column - 1, text)) continue;
            show_working_copy(scene, row, column);
            normal_cursor();
            return;
        }
    }
    beep();
    status_message("Not found");
    normal_cursor();
    show_working_copy(scene, scene.row, scene.column);
}

void replace_string(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    char old_string[answer_size] = {};
    ask_first("Enter old string ===>", old_string);
    prompt_replace(3, prompt_columns, question_colours, "Enter new string ===>");
    char new_string[answer_size] = {};
    read_answer(new_string);
    if (old_string[0] != '\0')
        for (int row = box.top; row <= box.bottom; row++) replace_in_row(row, old_string, new_string);
    show_working_copy(scene, scene.row, scene.column);
}
