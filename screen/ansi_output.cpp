// ANSI attribute output.
#include "screen/ansi_output.h"

#include <initializer_list>

#include "pc/ansi_colours.h"
#include "screen/colours.h"

// The one buffer every function here appends to; its stream, length and failure flag go back to
// their start only through ansi_output_reset.
AnsiOutput ansi_output;

namespace {

// Writes ESC [ code m, a select-graphic-rendition sequence with a one-character parameter; for
// example, '5' gives ESC [ 5 m.
void put_sequence(char code)
{
    ansi_put_byte(27);
    ansi_put_byte('[');
    ansi_put_byte(static_cast<uint8_t>(code));
    ansi_put_byte('m');
}

}  // namespace

void ansi_output_reset(std::FILE* stream)
{
    ansi_output.stream = stream;
    ansi_output.length = 0;
    ansi_output.failed = false;
}

void ansi_put_byte(uint8_t byte)
{
    // The buffer is flushed only when it is full, so the waiting bytes leave first and this byte
    // starts the emptied buffer, keeping the order.
    if (ansi_output.length == ansi_output_capacity) ansi_flush();
    ansi_output.bytes[ansi_output.length++] = byte;
}

void ansi_put_text(const char* text)
{
    for (; *text; text++) ansi_put_byte(static_cast<uint8_t>(*text));
}

bool ansi_flush()
{
    std::FILE* stream = ansi_output.stream ? ansi_output.stream : stdout;
    if (ansi_output.length > 0) {
        const size_t length = static_cast<size_t>(ansi_output.length);
        if (std::fwrite(ansi_output.bytes, 1, length, stream) != length) ansi_output.failed = true;
        // The length is cleared even after a short write, so bytes that did not go out are
        // dropped, not retried; failed stays set until the next reset.
        ansi_output.length = 0;
    }
    // fflush runs even when nothing is buffered here, so bytes still held by stdio are pushed out
    // and checked too.
    if (std::fflush(stream) != 0) ansi_output.failed = true;
    return !ansi_output.failed;
}

void ansi_set_colours(int foreground, int background, int border)
{
    // Splits the foreground into a colour 0-7 and two flags. For example, 29 gives bright,
    // blinking and colour 5; 12 gives bright and colour 4.
    int bright = 0;
    int blink = 0;
    if (foreground >= 24) {
        bright = 1;
        blink = 1;
        foreground -= 24;
    } else if (foreground >= 16) {
        blink = 1;
        foreground -= 16;
    } else if (foreground >= 8) {
        bright = 1;
        foreground -= 8;
    }
    // Each step subtracts in turn, so 30 becomes 6, 20 becomes 4 and 12 becomes 4; a background
    // under 8 is left as it is.
    if (background > 23) background -= 24;
    if (background > 15) background -= 16;
    if (background >= 8) background -= 8;

    set_border(border);
    // Exactly two 4-byte sequences go out in every case: both flags clear give two resets, one
    // flag gives a reset and that flag, and both flags give 5 then 1.
    if (blink == 0) put_sequence('0');
    if (bright == 0) put_sequence('0');
    if (blink == 1) put_sequence('5');
    if (bright == 1) put_sequence('1');
    // The masks keep a caller outside the ranges inside the eight-entry table.
    ansi_put_byte(27);
    ansi_put_byte('[');
    ansi_put_byte('3');
    ansi_put_byte(static_cast<uint8_t>('0' + ansi_colour_of_pc[foreground & 7]));
    ansi_put_byte(';');
    ansi_put_byte('4');
    ansi_put_byte(static_cast<uint8_t>('0' + ansi_colour_of_pc[background & 7]));
    ansi_put_byte('m');
}

int ansi_attribute_sequence(uint8_t attribute, char* out)
{
    // Bits 0-3 hold the foreground, bits 4-6 the background and bit 7 the blink. For example, 0x9E
    // gives foreground 14 (written as 9 and the table entry for 6), background 1 and ;5, which is
    // 12 bytes.
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4 & 0x07;
    // ESC [ 0 ; 3f (9f when bright) ; 4b [; 5] m, put together by hand: a picture has hundreds
    // of them, and formatting each would cost more than the rest of its conversion.
    int length = 0;
    for (const char c : {'\x1b', '[', '0', ';'}) out[length++] = c;
    out[length++] = foreground < 8 ? '3' : '9';
    out[length++] = static_cast<char>('0' + ansi_colour_of_pc[foreground & 7]);
    out[length++] = ';';
    out[length++] = '4';
    // The background is already masked to 0-7 where it is read, so it indexes the table directly.
    out[length++] = static_cast<char>('0' + ansi_colour_of_pc[background]);
    if (attribute & 0x80) {
        out[length++] = ';';
        out[length++] = '5';
    }
    out[length++] = 'm';
    out[length] = '\0';
    return length;
}

bool ansi_console_acts_on(uint8_t character)
{
    // Only these six codes return true; every other value, including 7 (bell), returns false.
    switch (character) {
    case 8:
    case 9:
    case 10:
    case 13:
    case 26:
    case 27:
        return true;
    default:
        return false;
    }
}
