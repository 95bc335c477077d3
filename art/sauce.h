// SAUCE: the 128-byte record the art scene appends to a file, after a SUB byte (26) that ends
// the file for DOS's type, to say what the file holds: its title, author and group, its date
// and size, its format and the sizes and flags a reader needs to show it. All numbers are
// little-endian; the texts are code page 437, padded with spaces (the font name with NULs).
#pragma once

#include <cstdint>

constexpr int sauce_record_bytes = 128;
// What a writer appends: the SUB byte, then the record (no comment block).
constexpr int sauce_trailer_bytes = 1 + sauce_record_bytes;
constexpr uint8_t sauce_sub = 26;

// The text fields' sizes in bytes (one code page 437 character each).
constexpr int sauce_title_size = 35;
constexpr int sauce_author_size = 20;
constexpr int sauce_group_size = 20;
constexpr int sauce_font_size = 22;

// DataType: what kind of file the record describes.
constexpr uint8_t sauce_character = 1;    // text with or without ANSI sequences
constexpr uint8_t sauce_binary_text = 5;  // cells, FileType is half the width
constexpr uint8_t sauce_xbin = 6;
// FileType of the character kind.
constexpr uint8_t sauce_ascii = 0;
constexpr uint8_t sauce_ansi = 1;
constexpr uint8_t sauce_ansimation = 2;  // ANSI whose frames play one after another
constexpr uint8_t sauce_pcboard = 4;

// TFlags: the blink bit means a bright background (iCE colours); the letter spacing (8 or 9
// pixels wide) and the aspect ratio of the display the art was made on.
constexpr uint8_t sauce_flag_ice = 0x01;
constexpr uint8_t sauce_spacing_8 = 0x02;
constexpr uint8_t sauce_spacing_9 = 0x04;
constexpr uint8_t sauce_aspect_stretch = 0x08;
constexpr uint8_t sauce_aspect_square = 0x10;

struct SauceDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// One record's fields, as they stand in the file.
struct Sauce {
    uint8_t title[sauce_title_size] = {};    // code page 437, space-padded
    uint8_t author[sauce_author_size] = {};  // code page 437, space-padded
    uint8_t group[sauce_group_size] = {};    // code page 437, space-padded
    SauceDate date;                          // "CCYYMMDD" in the file
    uint32_t file_size = 0;                  // the bytes before the SUB byte
    uint8_t data_type = 0;
    uint8_t file_type = 0;
    uint16_t tinfo[4] = {};               // TInfo1-4: for text kinds the width and the height in cells
    uint8_t comments = 0;                 // lines of 64 bytes in a comment block before the record
    uint8_t flags = 0;                    // TFlags
    char font[sauce_font_size + 1] = {};  // TInfoS: the font's name, NUL-padded
};

// A record for a file of file_size bytes of the kind data_type/file_type, width x height cells,
// stamped with the date, with blank texts, flags as given and the font "IBM VGA".
Sauce sauce_record(uint8_t data_type, uint8_t file_type, int width, int height, uint32_t file_size,
                   uint8_t flags, SauceDate date);

// Why a text field was refused.
enum SauceTextResult { sauce_text_set, sauce_text_too_long, sauce_text_not_cp437, sauce_text_bad_utf8 };

// Sets one text field (size bytes at field) from UTF-8 text, each character as its code page
// 437 byte, the rest spaces. Refused, the field unchanged, when the text is longer than size
// characters, has a character code page 437 lacks, or is not UTF-8.
SauceTextResult sauce_set_text(uint8_t* field, int size, const char* utf8);

// Writes the SUB byte and the record: sauce_trailer_bytes at out.
void sauce_write(const Sauce& record, uint8_t* out);

// Finds the record at the end of a file of length bytes; false when it carries none. content
// receives how many bytes the art itself takes: before the record, its comment block and the
// SUB byte before them.
bool sauce_read(const uint8_t* bytes, uint32_t length, Sauce& record, uint32_t& content);
