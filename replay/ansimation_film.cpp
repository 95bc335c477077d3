// The ANSImation: the first frame draws every cell, each later one only the cells that changed,
// reached with ESC[row;colH where the last one written does not leave the cursor there, in the
// colours of DOS's ANSI driver. Line wrapping is turned off first, so that the lower-right cell
// never scrolls the screen, and no byte the driver acts on is written as a glyph.
#include "replay/ansimation_film.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "art/sauce.h"
#include "converter/vestroke.h"
#include "pc/ansi_colours.h"
#include "screen/ansi_output.h"

namespace {

constexpr int no_pen = -1;
constexpr uint8_t attribute_bright = 0x08;

struct AnsimationFilm {
    uint8_t shown[pc_screen_bytes] = {};
    bool anything_shown = false;
    int pen = no_pen;  // the attribute the next glyph is drawn in
    int cursor = -1;   // the cell the cursor is on, -1 unknown
    char title[sauce_title_size + 1] = {};
};

AnsimationFilm film;

// Bytes that ANSI drivers act on instead of drawing are drawn as blanks in their cell's colours;
// so is the bell, which would ring at every frame that draws it, and 0 is blank anyway.
uint8_t drawn_byte(uint8_t character)
{
    return character == 0 || character == 7 || ansi_console_acts_on(character) ? ' ' : character;
}

// The attribute as DOS's driver takes it: intensity as bold, the blink bit as blink, then the
// colours. A change of intensity or blink starts again from the reset.
void set_pen(uint8_t attribute, FilmBytes& out)
{
    const bool bright = attribute & attribute_bright;
    const bool blink = attribute & attribute_blink;
    const uint8_t foreground = ansi_colour_of_pc[attribute & 7];
    const uint8_t background = ansi_colour_of_pc[(attribute >> 4) & 7];
    char sequence[32];
    if (film.pen == no_pen || ((film.pen ^ attribute) & (attribute_bright | attribute_blink)) != 0)
        std::snprintf(sequence, sizeof sequence, "\x1b[0;%s%s3%d;4%dm", bright ? "1;" : "", blink ? "5;" : "",
                      foreground, background);
    else if ((film.pen & 7) == (attribute & 7))
        std::snprintf(sequence, sizeof sequence, "\x1b[4%dm", background);
    else if (((film.pen >> 4) & 7) == ((attribute >> 4) & 7))
        std::snprintf(sequence, sizeof sequence, "\x1b[3%dm", foreground);
    else
        std::snprintf(sequence, sizeof sequence, "\x1b[3%d;4%dm", foreground, background);
    out += sequence;
    film.pen = attribute;
}

const char* start(const FilmHeader& header, FilmBytes& out)
{
    film = AnsimationFilm{};
    std::snprintf(film.title, sizeof film.title, "%s", header.title);
    // Wrapping off in DOS's driver and in VT terminals; the screen cleared.
    out += "\x1b[=7l\x1b[?7l\x1b[0m\x1b[2J";
    return nullptr;
}

// The cells of one row that differ from what is shown, drawn.
void draw_row(const uint8_t* cells, int row, FilmBytes& out)
{
    for (int cell = row * pc_columns; cell < (row + 1) * pc_columns; cell++) {
        const uint8_t character = cells[2 * cell];
        const uint8_t attribute = cells[2 * cell + 1];
        if (film.anything_shown && film.shown[2 * cell] == character && film.shown[2 * cell + 1] == attribute)
            continue;
        if (film.cursor != cell) {
            char move[24];
            std::snprintf(move, sizeof move, "\x1b[%d;%dH", cell / pc_columns + 1, cell % pc_columns + 1);
            out += move;
        }
        if (attribute != film.pen) set_pen(attribute, out);
        out += static_cast<char>(drawn_byte(character));
        // At the end of a row the cursor's place depends on the driver: it is addressed again.
        film.cursor = cell % pc_columns == pc_columns - 1 ? -1 : cell + 1;
    }
}

// Rows as shown are passed over whole.
bool frame(const uint8_t* cells, uint32_t rows, double, FilmBytes& out)
{
    const size_t length = out.size();
    const uint32_t changed = film.anything_shown ? changed_rows(cells, film.shown, rows) : pc_all_rows;
    for (uint32_t left = changed; left != 0; left &= left - 1) {
        const int row = std::countr_zero(left);
        const int first = row * pc_row_bytes;
        draw_row(cells, row, out);
        std::memcpy(film.shown + first, cells + first, pc_row_bytes);
    }
    film.anything_shown = true;
    return out.size() != length;
}

const char* finish(double, FilmBytes& out)
{
    // The cursor under the picture and the driver's colours back, as a viewer leaves them.
    out += "\x1b[0m";
    const uint32_t art_bytes = static_cast<uint32_t>(out.size());
    int year = 0;
    int month = 0;
    int day = 0;
    dos_get_date(year, month, day);
    Sauce record = sauce_record(sauce_character, sauce_ansimation, pc_columns, pc_rows, art_bytes,
                                sauce_spacing_8, SauceDate{year, month, day});
    // A title the record cannot hold (too long, or not in code page 437) stays blank.
    sauce_set_text(record.title, sauce_title_size, film.title);
    uint8_t trailer[sauce_trailer_bytes];
    sauce_write(record, trailer);
    out.append(reinterpret_cast<const char*>(trailer), sizeof trailer);
    return nullptr;
}

}  // namespace

const FilmForm ansimation_film = {".ans", 1.0 / 30, start, frame, nullptr, finish};
