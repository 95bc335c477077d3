// The picture as a PNG image.
#include "converter/png_picture.h"

#include <ansilove.h>

#include "converter/vestroke.h"
#include "pc/shared_library.h"
#include "screen/ansi_output.h"

namespace {

// libansilove is loaded only for a PNG: with the image libraries it brings, it would cost every
// other conversion several times its own run time to load.
constexpr const char* ansilove_library = "libansilove.so.1";

struct Ansilove {
    decltype(&ansilove_init) init;
    decltype(&ansilove_binary) binary;
    decltype(&ansilove_error) error;
    decltype(&ansilove_clean) clean;
};

bool load_ansilove(Ansilove& library)
{
    return pc_library_function(library.init, ansilove_library, "ansilove_init") &&
           pc_library_function(library.binary, ansilove_library, "ansilove_binary") &&
           pc_library_function(library.error, ansilove_library, "ansilove_error") &&
           pc_library_function(library.clean, ansilove_library, "ansilove_clean");
}

}  // namespace

const char* draw_picture_png(const uint8_t* cells, std::vector<uint8_t>& png, bool ice)
{
    // The picture's cells are exactly the library's binary form at 80 columns. Blinking cells are
    // drawn steady, so the blink bit goes; with ice it stays and means a bright background.
    uint8_t steady[pc_screen_bytes];
    for (int i = 0; i < pc_screen_bytes; i++)
        steady[i] = i % 2 && !ice ? static_cast<uint8_t>(cells[i] & ~attribute_blink) : cells[i];

    Ansilove library{};
    if (!load_ansilove(library)) return "libansilove (libansilove.so.1) is not installed";
    ansilove_ctx context;
    ansilove_options options;
    library.init(&context, &options);
    options.font = ANSILOVE_FONT_CP437;
    options.bits = png_cell_width;
    options.columns = pc_columns;
    options.icecolors = ice;
    // The cells are lent to the library; what it holds on its own is handed back before cleaning.
    uint8_t* const own_buffer = context.buffer;
    context.buffer = steady;
    context.length = sizeof steady;
    const bool drawn =
        library.binary(&context, &options) == 0 && context.png.buffer && context.png.length > 0;
    context.buffer = own_buffer;
    context.length = 0;

    const char* reason = nullptr;
    if (drawn) {
        png.assign(context.png.buffer, context.png.buffer + context.png.length);
    } else {
        reason = library.error(&context);
        if (!reason) reason = "no image was made";
    }
    library.clean(&context);
    return reason;
}

const char* convert_picture_png(const uint8_t* cells, bool ice)
{
    std::vector<uint8_t> png;
    const char* reason = draw_picture_png(cells, png, ice);
    for (const uint8_t byte : png) ansi_put_byte(byte);
    return reason;
}
