// tessed --import FILE NAME.
#include "editor/import_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/colours.h"
#include "screen/screen_image.h"
#include "session/picture_name.h"

namespace {

constexpr long width_max = 65535;
constexpr long row_max = 1000000;

// Prints "tessed: ", the message with value put in at its %s, and a newline on standard error,
// then returns false so that a caller can refuse with a single return statement.
bool refuse(const char* format, const char* value)
{
    std::fputs("tessed: ", stderr);
    std::fprintf(stderr, format, value);
    std::fputs("\n", stderr);
    return false;
}

// Reads text as a decimal number from low to high into value. Text with no digits, with anything
// after the digits (as in "12x"), or out of range gives false and leaves value as it was.
bool number(const char* text, long low, long high, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Removes argv[i] and argv[i + 1].
void take_pair(int& argc, char** argv, int i)
{
    // The loop runs to argc itself, so the list's closing null pointer moves down too. With argc 5
    // and i 1, argv[3] takes argv[5], the null pointer, and argc becomes 3.
    for (int j = i; j + 2 <= argc; j++) argv[j] = argv[j + 2];
    argc -= 2;
}

}  // namespace

bool take_import_option(int& argc, char** argv, ImportStart& start)
{
    // Begins from an empty start, so start.file stays nullptr unless --import is found.
    start = ImportStart{};
    const char* import_only = nullptr;
    // Arguments that are not one of the three options are passed over and stay in place. Only a
    // "--" ends the search.
    for (int i = 1; i < argc; i++) {
        const char* option = argv[i];
        if (std::strcmp(option, "--") == 0) break;
        const bool import = std::strcmp(option, "--import") == 0;
        const bool from_row = std::strcmp(option, "--from-row") == 0;
        const bool width = std::strcmp(option, "--width") == 0;
        // A repeated option takes the value of the last one, because each match overwrites the one
        // before.
        if (!import && !from_row && !width) continue;
        if (i + 1 >= argc) return refuse("%s needs a value", option);
        const char* value = argv[i + 1];
        if (import) start.file = value;
        if (from_row && !number(value, 0, row_max, start.request.from_row))
            return refuse("--from-row takes a row count from 0: %s", value);
        if (width && !number(value, 1, width_max, start.request.width))
            return refuse("--width takes a width from 1 to 65535 columns: %s", value);
        if (!import) import_only = option;
        take_pair(argc, argv, i);
        // Two arguments were taken out at i, so the argument now at i has not been looked at yet
        // and must be checked again.
        i--;
    }
    // Checked only after the whole line is read, so that --from-row or --width may stand before
    // --import. The message names the last of them seen.
    if (import_only && !start.file) return refuse("%s goes with --import", import_only);
    return true;
}

bool import_new_picture(const ImportStart& start, int argc, char** argv)
{
    // take_import_option has already taken its options out, so argv[1] is NAME. Every refusal up
    // to the write leaves the disk as it was.
    if (argc < 2 || argv[1][0] == '\0')
        return refuse("--import %s: the new picture's NAME is missing", start.file);
    const char* name = argv[1];
    if (std::strchr(name, '.'))
        return refuse("%s: a picture's NAME has no extension (NAME.8d is made)", name);
    // The name must be shorter than picture_name_size, so that it fits with its terminating null.
    if (std::strlen(name) >= static_cast<size_t>(picture_name_size))
        return refuse("%s: a picture's NAME has at most 76 characters", name);
    if (argc > 2)
        return refuse("--import makes a new picture, which has no journal to play back: %s", argv[2]);

    // The name is shorter than picture_name_size, so it fits here with ".8d" and the null.
    char picture[picture_name_size + 4];
    std::snprintf(picture, sizeof picture, "%s.8d", name);
    // Any kind but absent is refused, a file that cannot be reached included.
    if (dos_file_kind(picture) != file_absent)
        return refuse("%s is there already; --import makes a new picture and overwrites none", picture);

    std::vector<uint8_t> bytes;
    if (const char* reason = art_read_file(start.file, bytes)) {
        std::fprintf(stderr, "tessed: Can't open file \"%s\": %s\n", start.file, reason);
        return false;
    }
    ArtImport art;
    ArtNotes notes;
    const ImportResult result =
        art_import(bytes.data(), static_cast<uint32_t>(bytes.size()), start.file, start.request, art);
    if (result != ImportResult::imported) {
        art_import_refusal(result, start.file, "tessed", notes);
        std::fputs(notes.text, stderr);
        return false;
    }
    // The notes are printed for art that was imported too, not only for refusals.
    art_import_notes(art, start.file, start.request, "tessed", notes);
    std::fputs(notes.text, stderr);

    // The file is the cells followed by three colour bytes: light grey, then black twice.
    uint8_t file[picture_file_bytes];
    std::memcpy(file, art.canvas.cells, picture_cells_bytes);
    file[picture_cells_bytes] = colour_light_grey;
    file[picture_cells_bytes + 1] = colour_black;
    file[picture_cells_bytes + 2] = colour_black;
    if (dos_write_whole_file(picture, file, sizeof file) != write_done) {
        std::fprintf(stderr, "tessed: Can't write %s: %s\n", picture, dos_error_text());
        return false;
    }
    return true;
}
