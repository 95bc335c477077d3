// The asciicast: each frame is what the terminal writer sends a terminal to turn the last
// picture into this one, over a fixed set of sequences that every player knows: 16 colours,
// absolute cursor addressing only, and no saved cursor (web players have none).
#include "replay/cast_film.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "term/terminal_writer.h"

namespace {

struct CastFilm {
    TerminalSequences sequences;
    TerminalShadow shadow;
    TerminalPicture picture;
    TerminalOutput output;
    char expanded[sequence_size];       // the last cursor address expanded
    uint8_t composed[pc_screen_bytes];  // the cells picture holds
};

CastFilm cast;

// The PC's 16 colours in ANSI order, for the player's palette.
constexpr const char* pc_palette =
    "#000000:#aa0000:#00aa00:#aa5500:#0000aa:#aa00aa:#00aaaa:#aaaaaa:"
    "#555555:#ff5555:#55ff55:#ffff55:#5555ff:#ff55ff:#55ffff:#ffffff";

// Appends value in decimal at text; returns the end. Films are made frame after frame, so
// their numbers are written without printf's generality.
char* put_decimal(char* text, uint64_t value)
{
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) *text++ = digits[--count];
    return text;
}

// The writer's only motion with parameters is the cursor address, 0-based.
const char* expand_address(const char*, int row, int column)
{
    char* text = cast.expanded;
    *text++ = '\x1b';
    *text++ = '[';
    text = put_decimal(text, static_cast<uint64_t>(row + 1));
    *text++ = ';';
    text = put_decimal(text, static_cast<uint64_t>(column + 1));
    *text++ = 'H';
    *text = '\0';
    return cast.expanded;
}

void set_sequences(TerminalSequences& sequences)
{
    sequences = TerminalSequences{};
    sequences.colours = 16;
    std::strcpy(sequences.clear, "\x1b[H\x1b[2J");
    std::strcpy(sequences.reset, "\x1b[0m");
    std::strcpy(sequences.bold, "\x1b[1m");
    std::strcpy(sequences.blink, "\x1b[5m");
    std::strcpy(sequences.underline, "\x1b[4m");
    std::strcpy(sequences.reverse, "\x1b[7m");
    for (int colour = 0; colour < 16; colour++) {
        std::snprintf(sequences.foreground[colour], sequence_size, "\x1b[%dm",
                      (colour < 8 ? 30 : 82) + colour);
        std::snprintf(sequences.background[colour], sequence_size, "\x1b[%dm",
                      (colour < 8 ? 40 : 92) + colour);
    }
    std::strcpy(sequences.hide_cursor, "\x1b[?25l");
    std::strcpy(sequences.normal_cursor, "\x1b[?25h");
    std::strcpy(sequences.address, "cup");
    sequences.expand = expand_address;
}

// text as the contents of a JSON string.
void append_json_text(const char* text, int length, FilmBytes& out)
{
    for (int i = 0; i < length; i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            // Every escape sequence starts with one of these: written without printf.
            constexpr char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(escaped, sizeof escaped);
        } else {
            out += static_cast<char>(c);
        }
    }
}

void append_event(double seconds, const char* type, const char* data, int length, FilmBytes& out)
{
    // Seconds to the microsecond.
    const uint64_t microseconds = static_cast<uint64_t>(std::llround(seconds * 1e6));
    char time[32];
    char* end = put_decimal(time, microseconds / 1000000);
    *end++ = '.';
    const uint64_t fraction = microseconds % 1000000;
    for (uint64_t unit = 100000; unit > 0; unit /= 10) *end++ = static_cast<char>('0' + fraction / unit % 10);
    out += '[';
    out.append(time, static_cast<size_t>(end - time));
    out += ", \"";
    out += type;
    out += "\", \"";
    append_json_text(data, length, out);
    out += "\"]\n";
}

const char* start(const FilmHeader& header, FilmBytes& out)
{
    set_sequences(cast.sequences);
    terminal_shadow_forget(cast.shadow);
    cast.output = TerminalOutput{};
    char head[128];
    std::snprintf(head, sizeof head,
                  "{\"version\": 2, \"width\": %d, \"height\": %d, \"duration\": %.6f, \"title\": \"",
                  pc_columns, pc_rows, header.duration);
    out += head;
    append_json_text(header.title, static_cast<int>(std::strlen(header.title)), out);
    out += "\", \"theme\": {\"fg\": \"#aaaaaa\", \"bg\": \"#000000\", \"palette\": \"";
    out += pc_palette;
    out += "\"}}\n";
    return nullptr;
}

// The picture is composed whole at first, then only in the rows that changed, which alone the
// writer compares; a picture with none changed sends nothing.
bool frame(const uint8_t* cells, uint32_t rows, double seconds, FilmBytes& out)
{
    int first_row = 0;
    int end_row = pc_rows;
    if (!cast.shadow.known) {
        const PcCursor hidden{};
        terminal_picture_compose(cells, 0, hidden, 16, pc_rows, pc_columns, cast.picture);
        cast.picture.cursor_look = cursor_hidden;
        std::memcpy(cast.composed, cells, pc_screen_bytes);
    } else {
        const uint32_t changed = changed_rows(cells, cast.composed, rows);
        if (changed == 0) return false;
        first_row = std::countr_zero(changed);
        end_row = 32 - std::countl_zero(changed);
        for (uint32_t left = changed; left != 0; left &= left - 1) {
            const int first = std::countr_zero(left) * pc_row_bytes;
            for (int at = first; at < first + pc_row_bytes; at += 2)
                if (cells[at] != cast.composed[at] || cells[at + 1] != cast.composed[at + 1])
                    cast.picture.cells[at / 2] = terminal_cell_of(cells[at], cells[at + 1], 16);
            std::memcpy(cast.composed + first, cells + first, pc_row_bytes);
        }
    }
    cast.output.length = 0;
    terminal_write_rows(cast.sequences, cast.picture, cast.shadow, cast.output, first_row, end_row);
    if (cast.output.length == 0) return false;
    append_event(seconds, "o", cast.output.bytes, cast.output.length, out);
    return true;
}

void marker(const char* name, double seconds, FilmBytes& out)
{
    append_event(seconds, "m", name, static_cast<int>(std::strlen(name)), out);
}

// An event with no output at the end, so that players last the whole film.
const char* finish(double seconds, FilmBytes& out)
{
    append_event(seconds, "o", "", 0, out);
    return nullptr;
}

}  // namespace

const FilmForm cast_film = {".cast", 1.0 / 30, start, frame, marker, finish};
