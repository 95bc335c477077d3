// Art kept as a stream of text.
#include "art/text_art.h"

#include <algorithm>

#include "art/art_colours.h"
#include "pc/ansi_colours.h"
#include "pc/cp437.h"

namespace {

constexpr uint8_t bel = 7;
constexpr uint8_t bs = 8;
constexpr uint8_t tab = 9;
constexpr uint8_t lf = 10;
constexpr uint8_t cr = 13;
constexpr uint8_t sub = 26;
constexpr uint8_t esc = 27;
// Tab stops fall every 8 columns: 0, 8, 16 and so on.
constexpr int tab_stop = 8;
// A sequence longer than this is not one: the bytes after its start are taken as text again.
constexpr int sequence_max = 64;
// Parameters past the sixteenth are dropped, and each value stops at 9999.
constexpr int parameters_max = 16;
constexpr int parameter_max = 9999;
// No art is taller; a cursor sent further stops there, so row numbers never overflow.
constexpr int rows_max = 1000000;

// The colours and looks that the next character takes.
struct Pen {
    int foreground = 7;  // 0-15
    int background = 0;  // 0-15; 8-15 mean a bright background
    bool bold = false;   // makes a foreground of 0-7 bright
    // Sets bit 7 of the attribute.
    bool blink = false;
    // Swaps the foreground and background only when attribute_of builds the attribute, so the pen
    // itself keeps its colours.
    bool reverse = false;
};

// The cursor, the pen and the dialect of one read; every helper below works on it.
struct Reader {
    TextDialect dialect = TextDialect::dos_ansi;
    int width = 80;
    int row = 0;
    int column = 0;
    bool wrap_pending = false;  // terminals: the last column was written, the wrap waits
    // Stored by ESC[s or ESC 7 and restored by ESC[u or ESC 8.
    int saved_row = 0;
    int saved_column = 0;
    Pen pen;
    ArtCanvas* canvas = nullptr;
};

// For a foreground of 1 with bold and a background of 4 under reverse, the foreground becomes 9,
// then background = 9 & 7 = 1 and foreground = 4 | 8 = 12, giving 0x1C. A bright background (8 or
// more) has no bits of its own and sets bit 7 instead.
uint8_t attribute_of(const Reader& reader)
{
    const Pen& pen = reader.pen;
    int foreground = pen.foreground | (pen.bold ? 8 : 0);
    int background = pen.background;
    if (pen.reverse) {
        const int swapped = background;
        background = foreground & 7;
        foreground = (swapped & 7) | (foreground & 8);
    }
    const bool blink = pen.blink || background >= 8;
    return static_cast<uint8_t>((blink ? 0x80 : 0) | (background & 7) << 4 | foreground);
}

// Only the utf8 dialect behaves as a terminal; the other three follow ANSI.SYS.
bool terminal(const Reader& reader) { return reader.dialect == TextDialect::utf8; }

// Takes a long so that row + 9999 cannot overflow an int before it is clamped to 0..rows_max.
void set_row(Reader& reader, long row) { reader.row = static_cast<int>(std::clamp(row, 0L, long{rows_max})); }

void new_line(Reader& reader)
{
    set_row(reader, long{reader.row} + 1);
    reader.wrap_pending = false;
}

void put_character(Reader& reader, uint8_t character)
{
    if (reader.wrap_pending) {
        reader.column = 0;
        new_line(reader);
    }
    art_canvas_put(*reader.canvas, reader.row, reader.column, character, attribute_of(reader));
    // With width 80, writing column 79 wraps at once under DOS, but a terminal stays at column 79
    // until the next character arrives; a CR or a cursor move before then cancels the wrap.
    if (reader.column + 1 < reader.width) {
        reader.column++;
    } else if (terminal(reader)) {
        reader.wrap_pending = true;
    } else {
        // A DOS console wraps as soon as the last column is written.
        reader.column = 0;
        new_line(reader);
    }
}

void move_column(Reader& reader, long column)
{
    // Keeps the column inside 0..width-1 and cancels a pending wrap, so ESC[200C stops at the last
    // column.
    reader.column = static_cast<int>(std::clamp(column, 0L, long{reader.width - 1}));
    reader.wrap_pending = false;
}

void clear_screen(Reader& reader)
{
    // The screen is cleared in the current attribute, so a background set before ESC[2J fills it.
    art_canvas_clear(*reader.canvas, attribute_of(reader));
    // ANSI.SYS homes the cursor; a terminal leaves it where it is.
    if (!terminal(reader)) {
        reader.row = 0;
        reader.column = 0;
    }
}

// SGR 38 and 48: 5;n (a terminal's 256 colours) or 2;r;g;b. Returns how many parameters it took.
int extended_colour(Reader& reader, const int* values, int count, int at, bool foreground)
{
    int colour = -1;
    // When neither form matches, only the 38 or 48 is consumed, and the parameters after it are
    // read as ordinary SGR values.
    int used = 1;
    if (at + 2 < count && values[at + 1] == 5) {
        // The first 16 are the PC's own colours; the cube and the greys are approximated.
        const int index = std::clamp(values[at + 2], 0, 255);
        colour = nearest_pc_colour(xterm_colour(index));
        // Indexes 0-15 map exactly; only the cube and the greys mark the canvas as approximated.
        if (index >= 16) reader.canvas->approximated = true;
        used = 3;
    } else if (at + 4 < count && values[at + 1] == 2) {
        colour = nearest_pc_colour({std::clamp(values[at + 2], 0, 255), std::clamp(values[at + 3], 0, 255),
                                    std::clamp(values[at + 4], 0, 255)});
        reader.canvas->approximated = true;
        used = 5;
    }
    if (colour >= 0) {
        if (foreground) {
            reader.pen.foreground = colour;
        } else {
            reader.pen.background = colour;
            if (colour >= 8) reader.canvas->bright_backgrounds = true;
        }
    }
    return used;
}

void select_graphic_rendition(Reader& reader, const int* values, int count)
{
    Pen& pen = reader.pen;
    // ESC[m with no parameters resets the pen, as 0 does.
    if (count == 0) pen = Pen{};
    for (int i = 0; i < count; i++) {
        // A missing parameter (-1) counts as 0, so ESC[;1m resets the pen and then sets bold.
        const int value = values[i] < 0 ? 0 : values[i];
        if (value == 0) {
            pen = Pen{};
        } else if (value == 1) {
            pen.bold = true;
        } else if (value == 2 || value == 22) {
            // Faint (2) also clears bold, since the PC has only normal and bright.
            pen.bold = false;
        } else if (value == 5 || value == 6) {
            pen.blink = true;
        } else if (value == 25) {
            pen.blink = false;
        } else if (value == 7) {
            pen.reverse = true;
        } else if (value == 27) {
            pen.reverse = false;
        } else if (value >= 30 && value <= 37) {
            pen.foreground = pc_colour_of_ansi(value - 30);
        } else if (value == 39) {
            pen.foreground = 7;
        } else if (value >= 40 && value <= 47) {
            pen.background = pc_colour_of_ansi(value - 40);
        } else if (value == 49) {
            pen.background = 0;
        } else if (value >= 90 && value <= 97) {
            // The 90-97 and 100-107 forms add bit 8 to the converted colour.
            pen.foreground = pc_colour_of_ansi(value - 90) | 8;
        } else if (value >= 100 && value <= 107) {
            pen.background = pc_colour_of_ansi(value - 100) | 8;
            reader.canvas->bright_backgrounds = true;
        } else if (value == 38 || value == 48) {
            // For 38;5;196 extended_colour returns 3, so i advances 2 here and the loop's i++
            // moves past 196.
            i += extended_colour(reader, values, count, i, value == 38) - 1;
        }
    }
}

// PabloDraw's 24-bit colours: ESC[0;r;g;bt for the background, ESC[1;r;g;bt the foreground.
void pablodraw_colour(Reader& reader, const int* values, int count)
{
    if (count < 4 || (values[0] != 0 && values[0] != 1)) return;
    const int colour = nearest_pc_colour(
        {std::clamp(values[1], 0, 255), std::clamp(values[2], 0, 255), std::clamp(values[3], 0, 255)});
    if (values[0] == 1) {
        reader.pen.foreground = colour;
        // Clearing bold keeps attribute_of from brightening a dark colour chosen here.
        reader.pen.bold = false;
    } else {
        reader.pen.background = colour;
        if (colour >= 8) reader.canvas->bright_backgrounds = true;
    }
    reader.canvas->approximated = true;
}

void erase_in_line(Reader& reader, int mode)
{
    const uint8_t attribute = attribute_of(reader);
    // Mode 0 runs from the cursor to the line's end, mode 1 from the start through the cursor, and
    // mode 2 covers the whole line; any other mode erases nothing.
    if (mode == 0) art_canvas_erase(*reader.canvas, reader.row, reader.column, reader.width, attribute);
    if (mode == 1) art_canvas_erase(*reader.canvas, reader.row, 0, reader.column + 1, attribute);
    if (mode == 2) art_canvas_erase(*reader.canvas, reader.row, 0, reader.width, attribute);
}

void erase_in_display(Reader& reader, int mode)
{
    // Mode 2 always clears the whole canvas; mode 3 does so only for a terminal.
    if (mode == 2 || (mode == 3 && terminal(reader))) {
        clear_screen(reader);
        return;
    }
    // ANSI.SYS knows only the whole screen.
    if (!terminal(reader)) return;
    const uint8_t attribute = attribute_of(reader);
    ArtCanvas& canvas = *reader.canvas;
    erase_in_line(reader, mode);
    // Mode 0 erases the rows below the cursor down to one screen past first_row; other modes erase
    // the rows above the cursor.
    const int from = mode == 0 ? reader.row + 1 : canvas.first_row;
    const int to = mode == 0 ? canvas.first_row + pc_rows : reader.row;
    for (int row = from; row < to; row++) art_canvas_erase(canvas, row, 0, reader.width, attribute);
}

// A control sequence ESC [ parameters final; private ones (with ? < = >) are skipped.
void control_sequence(Reader& reader, const int* values, int count, bool is_private, uint8_t final)
{
    if (is_private) return;
    // Movements treat a missing parameter or 0 as 1, so ESC[A and ESC[0A both move up one row;
    // erase modes default to 0.
    const int first = count > 0 && values[0] > 0 ? values[0] : 1;
    const int mode = count > 0 && values[0] > 0 ? values[0] : 0;
    switch (final) {
    case 'H':
    case 'f':
        // The parameters are 1-based: ESC[5;10H puts the cursor at row 4, column 9, and ESC[H puts
        // it at 0, 0.
        set_row(reader, first - 1);
        move_column(reader, count > 1 && values[1] > 0 ? values[1] - 1 : 0);
        break;
    case 'A':
        // set_row stops at 0, so moving above the top leaves the cursor on row 0.
        set_row(reader, long{reader.row} - first);
        reader.wrap_pending = false;
        break;
    case 'B':
        set_row(reader, long{reader.row} + first);
        reader.wrap_pending = false;
        break;
    case 'C':
        move_column(reader, long{reader.column} + first);
        break;
    case 'D':
        move_column(reader, long{reader.column} - first);
        break;
    case 'E':
    case 'F':
        set_row(reader, long{reader.row} + (final == 'E' ? first : -first));
        move_column(reader, 0);
        break;
    case 'G':
        move_column(reader, first - 1);
        break;
    case 'd':
        set_row(reader, first - 1);
        reader.wrap_pending = false;
        break;
    case 's':
        reader.saved_row = reader.row;
        reader.saved_column = reader.column;
        break;
    case 'u':
        reader.row = reader.saved_row;
        move_column(reader, reader.saved_column);
        break;
    case 'J':
        erase_in_display(reader, mode);
        break;
    case 'K':
        erase_in_line(reader, mode);
        break;
    case 'm':
        select_graphic_rendition(reader, values, count);
        break;
    case 't':
        pablodraw_colour(reader, values, count);
        break;
    default:
        break;
    }
}

// The sequence after ESC [ at bytes[at]: returns where the text goes on.
uint32_t read_control_sequence(Reader& reader, const uint8_t* bytes, uint32_t length, uint32_t at)
{
    int values[parameters_max];
    int count = 0;
    int value = -1;  // -1: no digits yet, the parameter's default
    bool is_private = false;
    // If no final byte turns up within sequence_max bytes, the loop ends and reading resumes at
    // end.
    const uint32_t end = std::min(length, at + sequence_max);
    for (uint32_t i = at; i < end; i++) {
        const uint8_t byte = bytes[i];
        if (byte >= '0' && byte <= '9') {
            // Digits accumulate up to 9999, so "123456" reads as 9999.
            value = std::min((value < 0 ? 0 : value) * 10 + (byte - '0'), parameter_max);
        } else if (byte == ';' || byte == ':') {
            // A colon is taken as a semicolon, so 38:5:196 reads as 38;5;196; an empty parameter
            // is stored as -1.
            if (count < parameters_max) values[count++] = value;
            value = -1;
        } else if (byte >= 0x3C && byte <= 0x3F) {
            is_private = true;
        } else if (byte >= 0x20 && byte <= 0x2F) {
            // Intermediate bytes: no sequence this reader knows has them.
            is_private = true;
        } else if (byte >= 0x40 && byte <= 0x7E) {
            // A final byte with no digits and no separator before it gives count 0, so ESC[m
            // reaches the SGR handler with no parameters.
            if ((value >= 0 || count > 0) && count < parameters_max) values[count++] = value;
            control_sequence(reader, values, count, is_private, byte);
            return i + 1;
        } else {
            // Not part of a sequence: the sequence is dropped, the byte is text again.
            return i;
        }
    }
    return end;
}

// After ESC in a terminal: the escape sequences that are not control sequences.
uint32_t read_escape(Reader& reader, const uint8_t* bytes, uint32_t length, uint32_t at)
{
    if (at >= length) return at;
    const uint8_t byte = bytes[at];
    if (byte == '[') return read_control_sequence(reader, bytes, length, at + 1);
    // The byte after the ESC is returned unconsumed and is then read as text.
    if (!terminal(reader)) return at;  // ANSI.SYS drops a lone ESC
    if (byte == '7') {
        reader.saved_row = reader.row;
        reader.saved_column = reader.column;
        return at + 1;
    }
    if (byte == '8') {
        reader.row = reader.saved_row;
        move_column(reader, reader.saved_column);
        return at + 1;
    }
    // OSC, DCS, APC, PM and SOS strings are skipped whole; an unterminated string takes the rest
    // of the input.
    if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X') {
        // A string up to BEL or ESC backslash.
        for (uint32_t i = at + 1; i < length; i++) {
            if (bytes[i] == bel) return i + 1;
            if (bytes[i] == esc && i + 1 < length && bytes[i + 1] == '\\') return i + 2;
        }
        return length;
    }
    // Character set designations and the like: ESC, intermediates, one final byte.
    uint32_t i = at;
    while (i < length && bytes[i] >= 0x20 && bytes[i] <= 0x2F) i++;
    // For ESC ( B, the '(' is skipped as an intermediate and the B is taken as the final byte.
    return i < length ? i + 1 : length;
}

int hex_digit(uint8_t byte)
{
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

// PCBoard's codes at '@': returns how many bytes they took, 0 when '@' is a character.
uint32_t pcboard_code(Reader& reader, const uint8_t* bytes, uint32_t length, uint32_t at)
{
    // "@X1F" gives background 1 and foreground 15; the pen is reset first, so bold, blink and
    // reverse are cleared.
    if (at + 4 <= length && (bytes[at + 1] == 'X' || bytes[at + 1] == 'x')) {
        const int background = hex_digit(bytes[at + 2]);
        const int foreground = hex_digit(bytes[at + 3]);
        if (background >= 0 && foreground >= 0) {
            reader.pen = Pen{};
            reader.pen.foreground = foreground;
            reader.pen.background = background;
            return 4;
        }
    }
    if (at + 5 <= length && bytes[at + 1] == 'C' && bytes[at + 2] == 'L' && bytes[at + 3] == 'S' &&
        bytes[at + 4] == '@') {
        clear_screen(reader);
        return 5;
    }
    // Any other '@' is drawn as a glyph.
    return 0;
}

// A control character: true when it was acted on (else it is a glyph).
bool control(Reader& reader, uint8_t byte)
{
    switch (byte) {
    case cr:
        reader.column = 0;
        reader.wrap_pending = false;
        return true;
    case lf:
        // In dos_ansi and pcboard a line feed only moves down a row; plain and utf8 also return to
        // column 0.
        if (reader.dialect != TextDialect::dos_ansi && reader.dialect != TextDialect::pcboard)
            reader.column = 0;
        new_line(reader);
        return true;
    case tab: {
        // From column 13 the next stop is 16. Under DOS, from column 75 with width 80 the next
        // stop would be 80, so the cursor wraps to the start of the next line; a terminal is held
        // at the last column by move_column.
        const int next = (reader.column / tab_stop + 1) * tab_stop;
        if (next < reader.width || terminal(reader)) {
            move_column(reader, next);
        } else {
            reader.column = 0;
            new_line(reader);
        }
        return true;
    }
    case bs:
        // Backspace stops at column 0 and erases nothing.
        move_column(reader, long{reader.column} - 1);
        return true;
    case bel:
        return true;
    default:
        // A terminal shows no control character; ANSI.SYS shows the rest as glyphs (NUL too).
        return terminal(reader) && byte < 0x20;
    }
}

}  // namespace

bool is_utf8_text(const uint8_t* bytes, uint32_t length)
{
    // Pure ASCII gives false, because without a multibyte character nothing sets this flag.
    bool multibyte = false;
    uint32_t i = 0;
    while (i < length) {
        if (bytes[i] < 0x80) {
            i++;
            continue;
        }
        char32_t code_point = 0;
        // Passes at most 4 bytes, the longest UTF-8 sequence.
        const int size =
            utf8_character(bytes + i, static_cast<int>(std::min<uint32_t>(length - i, 4)), code_point);
        if (size <= 0) return false;
        multibyte = true;
        i += size;
    }
    return multibyte;
}

void read_text_art(const uint8_t* bytes, uint32_t length, int width, TextDialect dialect, ArtCanvas& canvas)
{
    Reader reader;
    reader.dialect = dialect;
    // A width of at least 1 keeps width - 1 in move_column from falling below 0.
    reader.width = std::max(width, 1);
    reader.canvas = &canvas;
    uint32_t i = 0;
    while (i < length) {
        const uint8_t byte = bytes[i];
        if (byte == esc) {
            i = read_escape(reader, bytes, length, i + 1);
            continue;
        }
        if (terminal(reader)) {
            // C0 controls and DEL never become glyphs here; control ignores DEL.
            if (byte < 0x20 || byte == 0x7F) {
                control(reader, byte);
                i++;
                continue;
            }
            char32_t code_point = byte;
            int size = 1;
            if (byte >= 0x80) {
                size = utf8_character(bytes + i, static_cast<int>(std::min<uint32_t>(length - i, 4)),
                                      code_point);
                // A bad sequence costs one byte and shows as '?', and the canvas records that
                // something was replaced.
                if (size <= 0) {
                    size = 1;
                    code_point = U'?';
                    canvas.replaced = true;
                }
            }
            i += size;
            // C1 controls decoded from UTF-8 are dropped without being drawn.
            if (code_point >= 0x80 && code_point < 0xA0) continue;  // C1 controls
            int character = cp437_from_unicode(code_point);
            if (character < 0) {
                character = '?';
                canvas.replaced = true;
            }
            put_character(reader, static_cast<uint8_t>(character));
            continue;
        }
        // Reading stops at the first SUB, where DOS's type stops showing a file.
        if (byte == sub) break;
        if (dialect == TextDialect::pcboard && byte == '@') {
            // An '@' that begins no recognised code falls through and is drawn as a glyph.
            if (const uint32_t taken = pcboard_code(reader, bytes, length, i)) {
                i += taken;
                continue;
            }
        }
        // Under ANSI.SYS, control characters other than CR, LF, tab, BS and BEL are drawn as their
        // code page 437 glyphs.
        if (!control(reader, byte)) put_character(reader, byte);
        i++;
    }
}
