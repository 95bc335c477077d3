// The SAUCE record, written and found.
#include "art/sauce.h"

#include <cstring>

#include "pc/cp437.h"

namespace {

// The five-byte ID followed by the version "00"; sauce_write copies all seven bytes, while
// sauce_read compares only the first five.
constexpr char sauce_id[] = "SAUCE00";
constexpr int sauce_id_size = 7;
constexpr char comment_id[] = "COMNT";
constexpr int comment_id_size = 5;
// A comment block is "COMNT" followed by comments lines of this size, so two lines take 5 + 2 * 64
// = 133 bytes.
constexpr int comment_line_size = 64;
constexpr char default_font[] = "IBM VGA";

// Offsets of the fields in the record.
constexpr int at_title = 7;
// Each offset is the one before it plus that field's size: title 7 + 35 = 42, author 42 + 20 = 62,
// group 62 + 20 = 82, and date 82 + 8 = 90.
constexpr int at_author = 42;
constexpr int at_group = 62;
constexpr int at_date = 82;
constexpr int at_file_size = 90;
constexpr int at_data_type = 94;
constexpr int at_file_type = 95;
// TInfo1-4 are four 16-bit numbers at bytes 96-103, so the comment count falls at 104.
constexpr int at_tinfo = 96;
constexpr int at_comments = 104;
constexpr int at_flags = 105;
constexpr int at_font = 106;
// Ties the offsets to the record's size, so changing any field's offset or size without the others
// fails the build.
static_assert(at_font + sauce_font_size == sauce_record_bytes, "the record is 128 bytes");

// Little-endian, low byte first: 80 (0x0050) is written as 0x50, 0x00.
void put_16(uint8_t* out, uint16_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

void put_32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The reverse of put_16, so a value survives a write followed by a read.
uint16_t get_16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }

uint32_t get_32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

// Digits of value, count of them, most significant first.
void put_digits(uint8_t* out, int value, int count)
{
    // Fills from the right, so 7 with count 2 gives "07" and 123 with count 2 gives "23"; higher
    // digits are dropped.
    for (int i = count - 1; i >= 0; i--) {
        out[i] = static_cast<uint8_t>('0' + value % 10);
        value /= 10;
    }
}

int get_digits(const uint8_t* in, int count)
{
    int value = 0;
    for (int i = 0; i < count; i++) {
        // A single non-digit makes the whole field 0, so a date of spaces reads as year, month and
        // day 0.
        if (in[i] < '0' || in[i] > '9') return 0;
        value = value * 10 + (in[i] - '0');
    }
    return value;
}

}  // namespace

Sauce sauce_record(uint8_t data_type, uint8_t file_type, int width, int height, uint32_t file_size,
                   uint8_t flags, SauceDate date)
{
    Sauce record;
    // The text fields are padded with spaces rather than NULs; comments and TInfo3-4 keep their
    // zero defaults.
    std::memset(record.title, ' ', sizeof record.title);
    std::memset(record.author, ' ', sizeof record.author);
    std::memset(record.group, ' ', sizeof record.group);
    record.date = date;
    record.file_size = file_size;
    record.data_type = data_type;
    record.file_type = file_type;
    // Width and height are cut to 16 bits.
    record.tinfo[0] = static_cast<uint16_t>(width);
    record.tinfo[1] = static_cast<uint16_t>(height);
    record.flags = flags;
    // The copy includes the NUL (8 bytes into 23), and the rest of font is already zero.
    std::memcpy(record.font, default_font, sizeof default_font);
    return record;
}

SauceTextResult sauce_set_text(uint8_t* field, int size, const char* utf8)
{
    // The text is built here and copied only at the end, so a refusal partway through leaves field
    // as it was.
    uint8_t text[sauce_title_size];
    int count = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8);
    int left = static_cast<int>(std::strlen(utf8));
    while (left > 0) {
        // An ASCII byte is its own code point; only a byte of 0x80 or above is decoded by
        // utf8_character, which returns the sequence's length, or 0 or less when the sequence is
        // bad.
        char32_t code_point = bytes[0];
        int length = 1;
        if (bytes[0] >= 0x80) {
            length = utf8_character(bytes, left, code_point);
            if (length <= 0) return sauce_text_bad_utf8;
        }
        const int character = cp437_from_unicode(code_point);
        // Controls would act on a terminal that shows the record; the house and 1-31 come as
        // their glyphs, which cp437_from_unicode gives.
        if (character < 0 || (code_point < 32 && code_point != 0) || code_point == 0x7F)
            return sauce_text_not_cp437;
        // The length check comes after the conversion, so exactly size characters fit and the
        // character after them is refused.
        if (count == size) return sauce_text_too_long;
        text[count++] = static_cast<uint8_t>(character);
        bytes += length;
        left -= length;
    }
    std::memcpy(field, text, count);
    std::memset(field + count, ' ', size - count);
    return sauce_text_set;
}

void sauce_write(const Sauce& record, uint8_t* out)
{
    out[0] = sauce_sub;
    uint8_t* r = out + 1;
    // Zeroing first leaves the font's unused bytes as NULs.
    std::memset(r, 0, sauce_record_bytes);
    std::memcpy(r, sauce_id, sauce_id_size);
    std::memcpy(r + at_title, record.title, sauce_title_size);
    std::memcpy(r + at_author, record.author, sauce_author_size);
    std::memcpy(r + at_group, record.group, sauce_group_size);
    // The date goes out as eight digits, year then month then day.
    put_digits(r + at_date, record.date.year, 4);
    put_digits(r + at_date + 4, record.date.month, 2);
    put_digits(r + at_date + 6, record.date.day, 2);
    put_32(r + at_file_size, record.file_size);
    r[at_data_type] = record.data_type;
    r[at_file_type] = record.file_type;
    for (int i = 0; i < 4; i++) put_16(r + at_tinfo + 2 * i, record.tinfo[i]);
    r[at_comments] = record.comments;
    r[at_flags] = record.flags;
    // Copies up to the name's NUL, at most 22 bytes.
    std::memcpy(r + at_font, record.font, strnlen(record.font, sauce_font_size));
}

bool sauce_read(const uint8_t* bytes, uint32_t length, Sauce& record, uint32_t& content)
{
    // Set first, so a file without a record counts as art from end to end.
    content = length;
    if (length < sauce_record_bytes) return false;
    const uint8_t* r = bytes + length - sauce_record_bytes;
    // The version is "00" in every record written so far; the ID alone decides.
    if (std::memcmp(r, sauce_id, 5) != 0) return false;
    // font[22] stays NUL after the reset, so the name read below is always terminated.
    record = Sauce{};
    std::memcpy(record.title, r + at_title, sauce_title_size);
    std::memcpy(record.author, r + at_author, sauce_author_size);
    std::memcpy(record.group, r + at_group, sauce_group_size);
    record.date = {get_digits(r + at_date, 4), get_digits(r + at_date + 4, 2),
                   get_digits(r + at_date + 6, 2)};
    record.file_size = get_32(r + at_file_size);
    record.data_type = r[at_data_type];
    record.file_type = r[at_file_type];
    for (int i = 0; i < 4; i++) record.tinfo[i] = get_16(r + at_tinfo + 2 * i);
    record.comments = r[at_comments];
    record.flags = r[at_flags];
    std::memcpy(record.font, r + at_font, sauce_font_size);

    uint32_t end = length - sauce_record_bytes;
    // For 2 comment lines block is 133, and it is dropped only if it fits before the record and
    // begins with "COMNT"; otherwise end stays at the record's start.
    const uint32_t block = comment_id_size + record.comments * comment_line_size;
    if (record.comments > 0 && block <= end &&
        std::memcmp(bytes + end - block, comment_id, comment_id_size) == 0)
        end -= block;
    // The SUB byte is optional and at most one is dropped: for a 1000-byte file ending in SUB and
    // a record with no comments, end is 872 and content becomes 871.
    if (end > 0 && bytes[end - 1] == sauce_sub) end--;
    content = end;
    return true;
}
