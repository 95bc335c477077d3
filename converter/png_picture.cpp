// The picture as a PNG image.
#include "converter/png_picture.h"

#include <ansilove.h>

#include "converter/vestroke.h"
#include "screen/ansi_output.h"

const char* convert_picture_png(const uint8_t* cells)
{
    // The picture's cells are exactly the library's binary form at 80 columns; only the blink
    // bit goes, which the library would otherwise draw as a different background.
    uint8_t steady[picture_cell_bytes];
    for (int i = 0; i < picture_cell_bytes; i++)
        steady[i] = i % 2 ? static_cast<uint8_t>(cells[i] & ~attribute_blink) : cells[i];

    ansilove_ctx context;
    ansilove_options options;
    ansilove_init(&context, &options);
    options.font = ANSILOVE_FONT_CP437;
    options.bits = png_cell_width;
    options.columns = pc_columns;
    // The cells are lent to the library; what it holds on its own is handed back before cleaning.
    uint8_t* const own_buffer = context.buffer;
    context.buffer = steady;
    context.length = sizeof steady;
    const bool drawn =
        ansilove_binary(&context, &options) == 0 && context.png.buffer && context.png.length > 0;
    context.buffer = own_buffer;
    context.length = 0;

    const char* reason = nullptr;
    if (drawn) {
        for (int i = 0; i < context.png.length; i++) ansi_put_byte(context.png.buffer[i]);
    } else {
        reason = ansilove_error(&context);
        if (!reason) reason = "no image was made";
    }
    ansilove_clean(&context);
    return reason;
}
