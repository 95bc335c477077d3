// ANSI attribute output.
#include "screen/ansi_output.h"

#include "pc/ansi_colours.h"
#include "screen/colours.h"

AnsiOutput ansi_output;

void ansi_output_reset(std::FILE* stream)
{
    ansi_output.stream = stream;
    ansi_output.length = 0;
    ansi_output.failed = false;
}

void ansi_put_byte(uint8_t byte)
{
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
        ansi_output.length = 0;
    }
    if (std::fflush(stream) != 0) ansi_output.failed = true;
    return !ansi_output.failed;
}

void ansi_set_colours(int foreground, int background, int border)
{
    set_border(border);
    uint8_t sequences[ansi_sequence_max];
    const int length = ansi_colour_sequences(foreground, background, sequences);
    for (int i = 0; i < length; i++) ansi_put_byte(sequences[i]);
}

int ansi_colour_sequences(int foreground, int background, uint8_t* out)
{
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
    if (background > 23) background -= 24;
    if (background > 15) background -= 16;
    if (background >= 8) background -= 8;

    int length = 0;
    auto put = [&](const char* text) {
        for (; *text; text++) out[length++] = static_cast<uint8_t>(*text);
    };
    if (blink == 0) put(ansi_normal);
    if (bright == 0) put(ansi_normal);
    if (blink == 1) put("\x1b[5m");
    if (bright == 1) put("\x1b[1m");
    // The masks keep a caller outside the ranges inside the eight-entry table.
    const char colours[] = {27,
                            '[',
                            '3',
                            static_cast<char>('0' + ansi_colour_of_pc[foreground & 7]),
                            ';',
                            '4',
                            static_cast<char>('0' + ansi_colour_of_pc[background & 7]),
                            'm',
                            '\0'};
    put(colours);
    return length;
}
