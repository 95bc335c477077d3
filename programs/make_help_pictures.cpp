// make_help_pictures: composes the four help pictures with the screen library's buffered
// writer and frames and writes them as picture files into the folder given, so that they can be
// made again whenever a key changes.
//
//   helpscrn  F1   the keys of the editor, the box keys and the line style
//   helpscr2  F10  the 26 Alt-letter commands
//   attrscrn  F3   the colours and their attribute numbers
//   charscrn  F5   the 256 characters with their codes, box-drawing characters grouped
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "screen/screen.h"

namespace {

// Colours of the pictures, in the editor's own style: frames in light green and light cyan,
// titles in bright white on blue, headings in yellow, keys in bright white, text in cyan.
constexpr int title_frame_colour = colour_light_green;
constexpr int body_frame_colour = colour_light_cyan;
constexpr int heading_colour = colour_yellow;
constexpr int key_colour = colour_bright_white;
constexpr int text_colour = colour_cyan;
constexpr int note_colour = colour_light_grey;

// The colours each help screen brings with it: bright white on blue with a blue border.
constexpr uint8_t picture_foreground = colour_bright_white;
constexpr uint8_t picture_background = colour_blue;
constexpr uint8_t picture_border = colour_blue;

constexpr int path_size = 1024;

void store_cell(int row, int column, uint8_t character, uint8_t attribute)
{
    screen_buffer.bytes[cell_offset(row, column)] = character;
    screen_buffer.bytes[attr_offset(row, column)] = attribute;
}

void text_at(int row, int column, int foreground, int background, const char* text)
{
    buf_set_colours(foreground, background, 0);
    buf_set_cursor(row, column);
    buf_put_string(text);
}

void centred_text(int row, int foreground, int background, const char* text)
{
    text_at(row, 41 - static_cast<int>(std::strlen(text)) / 2, foreground, background, text);
}

void frame(int top, int left, int bottom, int right, int colour)
{
    buf_set_colours(colour, 0, 0);
    buf_draw_frame(top, left, bottom, right);
}

// A three-row title frame across the screen in the prompt style: blue inside, white title.
void title_frame(const char* title)
{
    frame(1, 1, 3, pc_columns, title_frame_colour);
    buf_fill_region(1, 1, 3, pc_columns, colour_blue);
    centred_text(2, key_colour, colour_blue, title);
}

// A double-line body frame from row 4 to 25, split by a vertical line at column 41.
void split_body_frame()
{
    select_line_style(1);
    frame(4, 1, pc_rows, pc_columns, body_frame_colour);
    const uint8_t attribute = colour_attribute(body_frame_colour, 0);
    store_cell(4, 41, 0xCB, attribute);
    for (int row = 5; row < pc_rows; row++) store_cell(row, 41, 0xBA, attribute);
    store_cell(pc_rows, 41, 0xCA, attribute);
}

// A horizontal line across the right half of the split body, joined to the frame with tees.
void right_divider(int row)
{
    const uint8_t attribute = colour_attribute(body_frame_colour, 0);
    store_cell(row, 41, 0xCC, attribute);
    for (int column = 42; column < pc_columns; column++) store_cell(row, column, 0xCD, attribute);
    store_cell(row, pc_columns, 0xB9, attribute);
}

void heading(int row, int left, int right, const char* text)
{
    const int width = right - left + 1;
    text_at(row, left + (width - static_cast<int>(std::strlen(text))) / 2, heading_colour, 0, text);
}

struct KeyLine {
    const char* key;
    const char* text;
};

// Key lines from the given row down: the key in bright white, its meaning in cyan after it.
void key_lines(int row, int column, int key_width, const KeyLine* lines, int count)
{
    for (int i = 0; i < count; i++) {
        text_at(row + i, column, key_colour, 0, lines[i].key);
        text_at(row + i, column + key_width, text_colour, 0, lines[i].text);
    }
}

void start_picture()
{
    select_line_style(1);
    buf_set_colours(7, 0, 0);
    buf_clear();
}

// F1: the keys of the command loop, the box keys and the line style.
void compose_key_help()
{
    start_picture();
    title_frame("TESSED HELP: THE KEYS OF THE EDITOR");
    split_body_frame();

    heading(5, 2, 40, "CURSOR AND EDITING KEYS");
    const KeyLine editing[] = {
        {"Arrows", "move, wrap in the box"},
        {"Home, PgUp", "upper-left, upper-right"},
        {"End, PgDn", "lower-left, lower-right"},
        {"Enter", "next row of the box"},
        {"Tab", "the box's right column"},
        {"Shift-Tab", "the box's left column"},
        {"Backspace", "left (deletes nothing)"},
        {"Ins", "insert mode on / off"},
        {"Del", "delete, row closes up"},
        {"Ctrl-Left", "previous word"},
        {"Ctrl-Right", "next word"},
        {"Ctrl-Home", "row's first non-blank"},
        {"Ctrl-End", "row's last non-blank"},
        {"Ctrl-PgUp", "top row of the box"},
        {"Ctrl-PgDn", "bottom row of the box"},
        {"Shift+arrows", "keypad digits 8 4 6 2,"},
        {"", "used in F7 and Alt-P"},
    };
    key_lines(6, 3, 13, editing, sizeof editing / sizeof editing[0]);
    text_at(23, 3, note_colour, 0, "Other keys are typed at the cursor.");
    text_at(24, 3, note_colour, 0, "Alt-Bksp or Alt--: undo; Alt-=: redo.");

    heading(5, 42, 79, "FUNCTION KEYS");
    const KeyLine function_keys[] = {
        {"F1", "this help"},
        {"F2", "status report"},
        {"F3", "colours and attribute numbers"},
        {"F5", "characters and their codes"},
        {"F9", "line style: 1 single, 2 double"},
        {"F10", "the Alt-key commands"},
    };
    key_lines(6, 43, 5, function_keys, sizeof function_keys / sizeof function_keys[0]);
    text_at(12, 43, note_colour, 0, "Alt-1 to Alt-0 also give F1 to F10.");

    right_divider(13);
    heading(14, 42, 79, "BOX KEYS");
    const KeyLine box_keys[] = {
        {"F4", "box on/off (cursor in a frame)"}, {"F6", "move the box: arrows, F6 ends"},
        {"F8", "copy the box: arrows, F8 ends"},  {"F7", "grow the box with the arrows,"},
        {"", "shrink it with Shift+arrows;"},     {"", "F7 ends; ESC ends and removes"},
        {"", "the frame. Box mode stays on."},    {"", "F1 in these modes: short help"},
    };
    key_lines(15, 43, 5, box_keys, sizeof box_keys / sizeof box_keys[0]);
    text_at(23, 43, note_colour, 0, "In box mode typing, the cursor and");
    text_at(24, 43, note_colour, 0, "the commands stay inside the box.");
}

// F10: one line for each Alt-letter command.
void compose_alt_help()
{
    start_picture();
    title_frame("ALT-KEY COMMANDS: HOLD ALT AND PRESS THE LETTER");
    split_body_frame();
    const KeyLine commands[] = {
        {"Alt-A", "(no command)"},
        {"Alt-B", "change attribute"},
        {"Alt-C", "colours (or attribute Axxx)"},
        {"Alt-D", "delete line"},
        {"Alt-E", "erase to end of line"},
        {"Alt-F", "find string"},
        {"Alt-G", "replace character"},
        {"Alt-H", "replace string"},
        {"Alt-I", "insert line"},
        {"Alt-J", "replace character + attribute"},
        {"Alt-K", "centre line"},
        {"Alt-L", "blank the zero characters"},
        {"Alt-M", "move line"},
        {"Alt-N", "copy line"},
        {"Alt-O", "overlay a file"},
        {"Alt-P", "paint or draw mode"},
        {"Alt-Q", "save the box to a window file"},
        {"Alt-R", "repeat line"},
        {"Alt-S", "save the picture"},
        {"Alt-T", "save the box as a text file"},
        {"Alt-U", "shell (exit comes back)"},
        {"Alt-V", "restore a window file"},
        {"Alt-W", "make window"},
        {"Alt-X", "exit"},
        {"Alt-Y", "temporary work window"},
        {"Alt-Z", "clear the box or the screen"},
    };
    key_lines(6, 3, 7, commands, 13);
    key_lines(6, 43, 7, commands + 13, 13);
    const uint8_t attribute = colour_attribute(body_frame_colour, 0);
    store_cell(19, 1, 0xCC, attribute);
    for (int column = 2; column < pc_columns; column++) store_cell(19, column, 0xCD, attribute);
    store_cell(19, 41, 0xCA, attribute);
    for (int row = 20; row < pc_rows; row++) store_cell(row, 41, ' ', attribute);
    store_cell(pc_rows, 41, 0xCD, attribute);
    store_cell(19, pc_columns, 0xB9, attribute);
    text_at(20, 4, note_colour, 0, "With box mode on (F4) the commands work inside the box only.");
    text_at(21, 4, note_colour, 0, "A question is answered with Enter; Enter alone cancels it.");
    text_at(22, 4, note_colour, 0, "Alt-S saves NAME.8d; Alt-X asks before it ends the editor.");
    text_at(23, 4, note_colour, 0, "Alt-Bksp, Alt-minus undo; Alt-= redo. Undone Alt-S/Q/T files stay.");
    text_at(24, 4, note_colour, 0, "Alt-1 to Alt-0 give F1 to F10. In Alt-P, Shift+arrows only move.");
}

const char* const colour_names[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// F3: the 16 foregrounds on the 8 backgrounds, each attribute number in its own colours.
void compose_colour_help()
{
    start_picture();
    title_frame("COLOURS AND ATTRIBUTE NUMBERS");
    text_at(4, 2, heading_colour, 0, "Fore:");
    for (int foreground = 0; foreground < 16; foreground++) {
        buf_set_colours(key_colour, 0, 0);
        buf_set_cursor(4, 13 + foreground * 4);
        buf_put_format("%3d", foreground);
    }
    for (int background = 0; background < 8; background++) {
        buf_set_colours(heading_colour, 0, 0);
        buf_set_cursor(5 + background, 2);
        buf_put_format("Back %d", background);
        for (int foreground = 0; foreground < 16; foreground++) {
            buf_set_colours(foreground, background, 0);
            buf_set_cursor(5 + background, 12 + foreground * 4);
            buf_put_format(" %3d", background * 16 + foreground);
        }
    }
    text_at(13, 2, heading_colour, 0, "Blink:");
    for (int background = 0; background < 8; background++) {
        const int foreground = background == 7 ? 16 : 31;
        buf_set_colours(foreground, background, 0);
        buf_set_cursor(13, 12 + background * 8);
        buf_put_format("  %3d  ",
                       colour_attribute(static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)));
    }
    text_at(14, 2, note_colour, 0, "Blinking: foreground + 16 (16-31), attribute + 128 (128-255).");

    text_at(15, 2, heading_colour, 0, "Colour numbers:");
    for (int colour = 0; colour < 16; colour++) {
        buf_set_colours(colour, colour == 0 ? 7 : 0, 0);
        buf_set_cursor(16 + colour % 4, 3 + (colour / 4) * 19);
        buf_put_format("%2d %s", colour, colour_names[colour]);
    }

    frame(20, 1, pc_rows, pc_columns, body_frame_colour);
    text_at(20, 3, heading_colour, 0, " HOW TO SET THEM ");
    text_at(21, 3, key_colour, 0, "Alt-C");
    text_at(21, 9, text_colour, 0, "asks Foreground color, then Background color, then Border.");
    text_at(22, 9, text_colour, 0, "Foreground 0-15 (16-31 blink), background 0-7, border 0-15.");
    text_at(23, 3, key_colour, 0, "Axxx");
    text_at(23, 9, text_colour, 0, "answered to the first question sets both at once: xxx is");
    text_at(24, 9, text_colour, 0, "the number above. A30: yellow on blue; A112: black on grey.");
}

// The box-drawing characters by kind, three to a row as they stand in a frame.
struct CharGroup {
    const char* name;
    uint8_t codes[12];  // rows of three, 0 where a row ends early
};

constexpr CharGroup line_groups[] = {
    {"Single line", {218, 194, 191, 195, 197, 180, 192, 193, 217, 196, 179, 0}},
    {"Double line", {201, 203, 187, 204, 206, 185, 200, 202, 188, 205, 186, 0}},
    {"Double vertical", {214, 210, 183, 199, 215, 182, 211, 208, 189, 0, 0, 0}},
    {"Double across", {213, 209, 184, 198, 216, 181, 212, 207, 190, 0, 0, 0}},
};
constexpr uint8_t block_codes[] = {176, 177, 178, 219, 220, 221, 222, 223};

bool is_box_drawing(int code) { return code >= 176 && code <= 223; }

// One chart entry: the decimal code in cyan, the character itself in bright white.
void chart_entry(int row, int column, int code)
{
    buf_set_colours(text_colour, 0, 0);
    buf_set_cursor(row, column);
    buf_put_format("%3d", code);
    store_cell(row, column + 4, static_cast<uint8_t>(code), colour_attribute(key_colour, 0));
}

// F5: all 256 characters with their codes; 176-223 grouped by kind below the chart.
void compose_character_help()
{
    start_picture();
    buf_set_colours(key_colour, colour_blue, colour_black);
    buf_set_cursor(1, 1);
    for (int column = 1; column <= pc_columns; column++) buf_put_char(' ');
    centred_text(1, key_colour, colour_blue, "THE CHARACTERS AND THEIR CODES");

    int entry = 0;
    for (int code = 0; code < 256; code++) {
        if (is_box_drawing(code)) continue;
        chart_entry(2 + entry / 13, 2 + (entry % 13) * 6, code);
        entry++;
    }

    for (int group = 0; group < 4; group++) {
        const int column = 2 + group * 20;
        text_at(18, column, heading_colour, 0, line_groups[group].name);
        for (int i = 0; i < 12 && line_groups[group].codes[i]; i++)
            chart_entry(19 + i / 3, column + (i % 3) * 6, line_groups[group].codes[i]);
    }
    text_at(23, 2, heading_colour, 0, "Shades, blocks");
    for (int i = 0; i < 8; i++) chart_entry(23, 18 + i * 6, block_codes[i]);

    text_at(24, 2, note_colour, 0,
            "Type a character as itself, or paste it: \xC9 gives 201. Ctrl-A to Ctrl-Z");
    text_at(25, 2, note_colour, 0, "give 1-26, except 7, 8, 9, 10 and 13. Alt-P draws with any of them.");
}

bool write_picture_file(const char* folder, const char* name)
{
    char path[path_size];
    const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (length <= 0 || length >= path_size) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const uint8_t tail[3] = {picture_foreground, picture_background, picture_border};
    const bool written =
        std::fwrite(screen_buffer.bytes, 1, sizeof screen_buffer.bytes, file) == sizeof screen_buffer.bytes &&
        std::fwrite(tail, 1, sizeof tail, file) == sizeof tail;
    return std::fclose(file) == 0 && written;
}

struct HelpPicture {
    const char* name;
    void (*compose)();
};

constexpr HelpPicture help_pictures[] = {
    {"helpscrn", compose_key_help},
    {"helpscr2", compose_alt_help},
    {"attrscrn", compose_colour_help},
    {"charscrn", compose_character_help},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: make_help_pictures FOLDER\n", stderr);
        return 2;
    }
    pc_reset();
    screen_reset();
    for (const HelpPicture& picture : help_pictures) {
        picture.compose();
        if (!write_picture_file(argv[1], picture.name)) {
            std::fprintf(stderr, "make_help_pictures: cannot write %s/%s\n", argv[1], picture.name);
            return 1;
        }
    }
    return 0;
}
