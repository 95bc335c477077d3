// Importing the art scene's files as a picture.
#include "art/art_import.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "art/cell_art.h"
#include "art/text_art.h"
#include "pc/dos_files.h"

namespace {

// The width for ANSI, text and PCBoard when neither the request nor a SAUCE width gives one.
constexpr int ansi_default_width = 80;
// A BIN without SAUCE is 160 columns wide, the width most of them were drawn in, except one of
// exactly one 80x25 screen.
constexpr int bin_default_width = 160;
// The upper bound clamp_width holds a width to.
constexpr int widest = 65535;

struct Extension {
    const char* name;
    ArtFormat format;
};

// art_format_of_name compares the text after the base name's last dot with these names, ignoring
// case.
constexpr Extension extensions[] = {
    {"ans", ArtFormat::ansi}, {"asc", ArtFormat::text}, {"nfo", ArtFormat::text}, {"bin", ArtFormat::bin},
    {"xb", ArtFormat::xbin},  {"adf", ArtFormat::adf},  {"idf", ArtFormat::idf},  {"pcb", ArtFormat::pcboard},
};

// Any data type or file type not matched here yields none, so art_import falls back to the file
// name and then the content.
ArtFormat format_of_sauce(const Sauce& sauce)
{
    if (sauce.data_type == sauce_character) {
        if (sauce.file_type == sauce_ascii) return ArtFormat::text;
        if (sauce.file_type == sauce_ansi || sauce.file_type == 2) return ArtFormat::ansi;  // 2: ANSImation
        if (sauce.file_type == sauce_pcboard) return ArtFormat::pcboard;
    }
    if (sauce.data_type == sauce_binary_text) return ArtFormat::bin;
    if (sauce.data_type == sauce_xbin) return ArtFormat::xbin;
    return ArtFormat::none;
}

// Looks for ESC followed by '['; the i + 1 bound keeps the pair inside the bytes, so fewer than
// two bytes give false.
bool has_control_sequence(const uint8_t* bytes, uint32_t length)
{
    for (uint32_t i = 0; i + 1 < length; i++)
        if (bytes[i] == 27 && bytes[i + 1] == '[') return true;
    return false;
}

bool is_hex(uint8_t byte) { return std::isxdigit(byte) != 0; }

// Looks for '@', 'X' or 'x', then two hex digits; a file shorter than four bytes gives false.
bool has_pcboard_colour(const uint8_t* bytes, uint32_t length)
{
    for (uint32_t i = 0; i + 3 < length; i++)
        if (bytes[i] == '@' && (bytes[i + 1] == 'X' || bytes[i + 1] == 'x') && is_hex(bytes[i + 2]) &&
            is_hex(bytes[i + 3]))
            return true;
    return false;
}

// Text: no control character but tab, line feed, form feed, carriage return and SUB.
bool is_text(const uint8_t* bytes, uint32_t length)
{
    for (uint32_t i = 0; i < length; i++) {
        const uint8_t byte = bytes[i];
        // SUB ends the check, so bytes after it, such as trailing data, may hold any value.
        if (byte == 26) return true;
        if (byte < 32 && byte != 9 && byte != 10 && byte != 12 && byte != 13) return false;
    }
    return true;
}

// The order matters: XBin and IDF are known by their leading ID bytes. A file of exactly one
// screen's bytes is then taken as a BIN before any escape is looked for, so such a file is read as
// cells even if it holds ANSI text.
ArtFormat format_of_content(const uint8_t* bytes, uint32_t length)
{
    if (looks_like_xbin(bytes, length)) return ArtFormat::xbin;
    if (looks_like_idf(bytes, length)) return ArtFormat::idf;
    if (length == pc_screen_bytes) return ArtFormat::bin;
    if (has_control_sequence(bytes, length)) return ArtFormat::ansi;
    if (has_pcboard_colour(bytes, length)) return ArtFormat::pcboard;
    if (is_text(bytes, length) || is_utf8_text(bytes, length)) return ArtFormat::text;
    return ArtFormat::none;
}

int clamp_width(int width) { return std::clamp(width, 1, widest); }

// The attribute lets the compiler check each message's arguments against its format.
void append(ArtNotes& notes, const char* program, const char* file_name, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

void append(ArtNotes& notes, const char* program, const char* file_name, const char* format, ...)
{
    const size_t used = std::strlen(notes.text);
    // Once the text is full, further lines are dropped. Otherwise snprintf cuts a line that does
    // not fit, and each message is itself cut to the 512-byte line buffer.
    if (used + 1 >= sizeof notes.text) return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::snprintf(notes.text + used, sizeof notes.text - used, "%s: %s: %s\n", program, file_name, line);
}

// The blink bit is the top bit of each attribute, the odd bytes.
bool any_blink_bit(const uint8_t* cells)
{
    for (int i = 1; i < pc_screen_bytes; i += 2)
        if (cells[i] & 0x80) return true;
    return false;
}

}  // namespace

ArtFormat art_format_of_name(const char* file_name)
{
    const char* slash = std::strrchr(file_name, '/');
    const char* base = slash ? slash + 1 : file_name;
    const char* dot = std::strrchr(base, '.');
    // A name without a dot, or one whose only dot starts the base name (".ans"), names no format.
    if (!dot || dot == base) return ArtFormat::none;
    for (const Extension& extension : extensions)
        if (strcasecmp(dot + 1, extension.name) == 0) return extension.format;
    return ArtFormat::none;
}

// Only whether a record is found matters here; the sauce and content it fills are discarded.
bool is_scene_file(const uint8_t* bytes, uint32_t length, const char* file_name)
{
    Sauce sauce;
    uint32_t content = 0;
    return sauce_read(bytes, length, sauce, content) || art_format_of_name(file_name) != ArtFormat::none;
}

ImportResult art_import(const uint8_t* bytes, uint32_t length, const char* file_name,
                        const ArtRequest& request, ArtImport& result)
{
    // The result is reset so that nothing from an earlier import survives. A negative from_row
    // starts at row 0.
    result = ArtImport{};
    art_canvas_start(result.canvas, std::max(request.from_row, 0));
    // content starts as the whole length and is handed to sauce_read; every reader below sees only
    // the first content bytes.
    uint32_t content = length;
    result.has_sauce = sauce_read(bytes, length, result.sauce, content);
    if (content == 0) return ImportResult::empty;

    // The format comes from SAUCE, then the file name, then the content, each consulted only when
    // the one before gives none.
    ArtFormat format = result.has_sauce ? format_of_sauce(result.sauce) : ArtFormat::none;
    if (format == ArtFormat::none) format = art_format_of_name(file_name);
    if (format == ArtFormat::none) format = format_of_content(bytes, content);
    if (format == ArtFormat::none) return ImportResult::unknown_format;
    // Valid UTF-8 turns ANSI or text into ansi_utf8; PCBoard is not changed.
    if ((format == ArtFormat::ansi || format == ArtFormat::text) && is_utf8_text(bytes, content))
        format = ArtFormat::ansi_utf8;
    result.format = format;

    const Sauce& sauce = result.sauce;
    // A SAUCE width of 0 counts as no width.
    const bool sauce_width = result.has_sauce && sauce.tinfo[0] > 0;
    // Set before the readers run, since CellWriter's put consults bright_backgrounds when it
    // remaps palette colours.
    if (result.has_sauce && (sauce.flags & sauce_flag_ice)) result.canvas.bright_backgrounds = true;
    ArtCanvas& canvas = result.canvas;
    switch (format) {
    case ArtFormat::ansi:
    case ArtFormat::ansi_utf8:
    case ArtFormat::text:
    case ArtFormat::pcboard: {
        // The request's width wins, then SAUCE's, then 80; each is clamped to 1..65535.
        result.width = clamp_width(request.width ? request.width
                                   : sauce_width ? sauce.tinfo[0]
                                                 : ansi_default_width);
        TextDialect dialect = TextDialect::dos_ansi;
        if (format == ArtFormat::ansi_utf8) dialect = TextDialect::utf8;
        if (format == ArtFormat::text) dialect = TextDialect::plain;
        if (format == ArtFormat::pcboard) dialect = TextDialect::pcboard;
        read_text_art(bytes, content, result.width, dialect, canvas);
        break;
    }
    case ArtFormat::bin: {
        // A binary-text SAUCE keeps half the width in its file type, so 80 gives 160 columns;
        // failing that, tinfo[0] is used, and the request overrides both.
        int width = content == pc_screen_bytes ? pc_columns : bin_default_width;
        if (result.has_sauce && sauce.data_type == sauce_binary_text && sauce.file_type > 0)
            width = sauce.file_type * 2;
        else if (sauce_width)
            width = sauce.tinfo[0];
        result.width = clamp_width(request.width ? request.width : width);
        read_bin(bytes, content, result.width, canvas);
        break;
    }
    case ArtFormat::xbin:
        if (!read_xbin(bytes, content, canvas)) return ImportResult::malformed;
        // The width stored in the header's bytes 5 and 6, low byte first; read_xbin has already
        // checked the header is present.
        result.width = bytes[5] | bytes[6] << 8;
        break;
    case ArtFormat::adf:
        if (!read_adf(bytes, content, canvas)) return ImportResult::malformed;
        result.width = pc_columns;
        break;
    case ArtFormat::idf:
        if (!read_idf(bytes, content, canvas)) return ImportResult::malformed;
        // The window's x2 at bytes 8 and 9, plus one: x2 = 79 gives 80 columns.
        result.width = (bytes[8] | bytes[9] << 8) + 1;
        break;
    // Never reached, since a format of none returned unknown_format above.
    case ArtFormat::none:
        break;
    }
    return ImportResult::imported;
}

const char* art_read_file(const char* file_name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const int64_t length = dos_regular_file_length(file_name);
    std::FILE* file = dos_open_file(file_name, open_read);
    if (!file) return dos_error_text();
    // The size check comes after the open so that an unreadable file reports the file services'
    // reason; the stream is closed on every path.
    if (length > art_file_max) {
        std::fclose(file);
        return "larger than any art file (64 MiB)";
    }
    // One byte more than the length, so that a file grown meanwhile is read to its end below.
    bytes.resize(static_cast<size_t>(std::max<int64_t>(length, 0)) + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = dos_stream_failed(file);
    std::fclose(file);
    // bytes ends up holding exactly what was read, which may be shorter than the length asked for.
    bytes.resize(got);
    return failed ? dos_error_text() : nullptr;
}

void art_import_notes(const ArtImport& result, const char* file_name, const ArtRequest& request,
                      const char* program, ArtNotes& notes)
{
    notes.text[0] = '\0';
    const ArtCanvas& canvas = result.canvas;
    const int first = canvas.first_row;
    // A from_row past the last row leaves the picture blank. With first_row 0 and no rows at all,
    // nothing is said.
    if (first >= canvas.rows && first > 0) {
        append(notes, program, file_name,
               "it has %d rows; --from-row %d is past its end, so the picture is blank", canvas.rows,
               request.from_row);
    } else if (canvas.rows > pc_rows || first > 0) {
        // The last shown row is counted from 1: 40 rows from first_row 20 give "rows 21-40", and
        // 100 rows from 0 give "rows 1-25".
        const int last = std::min(first + pc_rows, canvas.rows);
        append(notes, program, file_name,
               "it has %d rows; the picture holds rows %d-%d (--from-row N takes rows N+1 to N+25)",
               canvas.rows, first + 1, last);
    }
    // Reports the larger of the art's width and the columns actually written; a width of 160
    // prints "columns 81-160".
    if (canvas.cut_right)
        append(notes, program, file_name,
               "it is %d columns wide; columns 81-%d are cut off (a picture is 80 wide; --width W "
               "sets a wrong width right)",
               std::max(result.width, canvas.columns), std::max(result.width, canvas.columns));
    if (canvas.approximated)
        append(notes, program, file_name,
               "it has colours beyond the 16 PC colours (24-bit, 256 or its own palette); each took the "
               "nearest PC colour");
    if (canvas.replaced)
        append(notes, program, file_name, "it has characters code page 437 lacks; each became '?'");
    if (canvas.own_font)
        append(notes, program, file_name,
               "it carries its own font, which is not kept: the picture shows the PC's");
    // Said only when some cell has its blink bit set; a bright-background flag with no such cell
    // changes nothing shown.
    if (canvas.bright_backgrounds && any_blink_bit(canvas.cells))
        append(notes, program, file_name,
               "it means bright backgrounds (iCE colours) where this editor shows blinking cells; the "
               "cells keep their attributes, and vestroke --ice draws them bright");
}

// For imported, nothing is appended and the text stays empty.
void art_import_refusal(ImportResult result, const char* file_name, const char* program, ArtNotes& notes)
{
    notes.text[0] = '\0';
    switch (result) {
    case ImportResult::empty:
        append(notes, program, file_name, "the file holds no art (it is empty)");
        break;
    case ImportResult::unknown_format:
        append(notes, program, file_name,
               "not a format this program reads (ANSI, text, PCBoard, BIN, XBin, ADF, IDF); a name "
               "ending in its extension, e.g. .ans, says which");
        break;
    case ImportResult::malformed:
        append(notes, program, file_name, "its header is cut short or broken");
        break;
    case ImportResult::imported:
        break;
    }
}
