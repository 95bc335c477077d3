// term_probe: the terminal binding driven without the editor, for its end-to-end tests and its
// benchmark.
//   term_probe keys      shows each PC key read on row 1 as "character scan #N", and
//                        key N also on row 2 + (N - 1) % 24
//   term_probe pattern   all 256 characters in all 256 attributes, border colour 12, cursor at
//                        row 10 column 20; then Ctrl-B block cursor, Ctrl-N normal cursor,
//                        Ctrl-E hidden cursor, Ctrl-F another full screen, Ctrl-Q quit,
//                        Ctrl-A typing colours between yellow on blue and light grey on
//                        black, and any other key is typed at the cursor
//   term_probe refuse    a start-up refusal on the console, exit code 1
// Like start-up, it first makes sure of an 80x25 text mode.
#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "term/terminal.h"

namespace {

void write_row(int row, const char* text)
{
    uint8_t* memory = pc_display_memory();
    for (int column = 0; column < pc_columns; column++) {
        const char c = *text != '\0' ? *text++ : ' ';
        memory[(row * pc_columns + column) * 2] = static_cast<uint8_t>(c);
        memory[(row * pc_columns + column) * 2 + 1] = 7;
    }
}

[[noreturn]] void echo_keys()
{
    write_row(0, "ready");
    for (int count = 1;; count++) {
        const PcKey key = bios_take_key();
        char text[pc_columns + 1];
        std::snprintf(text, sizeof text, "%d %d #%d", key.character, key.scan, count);
        write_row(0, text);
        write_row(1 + (count - 1) % (pc_rows - 1), text);
    }
}

// Every cell differs between the two pictures, in its character and its attribute.
void fill_pattern(bool second)
{
    uint8_t* memory = pc_display_memory();
    for (int i = 0; i < pc_rows * pc_columns; i++) {
        memory[i * 2] = static_cast<uint8_t>(second ? i + 128 : i);
        memory[i * 2 + 1] = static_cast<uint8_t>(second ? i + i / 256 + 0x35 : i + i / 256);
    }
}

void type_at_cursor(uint8_t character, uint8_t attribute)
{
    uint8_t* memory = pc_display_memory();
    const int at = (pc.cursor.row * pc_columns + pc.cursor.column) * 2;
    memory[at] = character;
    memory[at + 1] = attribute;
    int cell = pc.cursor.row * pc_columns + pc.cursor.column + 1;
    if (cell == pc_rows * pc_columns) cell = 0;
    bios_set_cursor(cell / pc_columns, cell % pc_columns);
}

[[noreturn]] void show_pattern()
{
    bool second = false;
    uint8_t typing_attribute = 0x1E;
    fill_pattern(second);
    bios_set_border(12);
    bios_set_cursor(9, 19);
    for (;;) {
        const PcKey key = bios_take_key();
        switch (key.character) {
        case 2:
            bios_set_cursor_shape(3, 7);
            break;
        case 14:
            bios_set_cursor_shape(6, 7);
            break;
        case 5:
            bios_set_cursor_shape(15, 0);
            break;
        case 6:
            second = !second;
            fill_pattern(second);
            break;
        case 1:
            typing_attribute = typing_attribute == 0x1E ? 0x07 : 0x1E;
            break;
        case 17:
            dos_exit(0);
        default:
            type_at_cursor(key.character, typing_attribute);
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    pc_reset();
    if (!terminal_available()) {
        std::fputs("term_probe: no terminal\n", stderr);
        return 2;
    }
    terminal_start();
    const uint8_t mode = bios_video_mode();
    if (mode != 2 && mode != 3 && mode != 7 && !pc_set_text_mode()) {
        dos_console_text("\n\nColor Graphics card is not set to 80x25 alpha mode!\n");
        dos_console_text("Run the DOS MODE program as follows:\n\n  MODE  CO80\n\n");
        dos_console_text("Then restart this program!\n\n");
        dos_exit(1);
    }
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "keys") == 0) echo_keys();
    if (std::strcmp(what, "pattern") == 0) show_pattern();
    dos_console_text("\n\aFilename required");
    dos_exit(1);
}
