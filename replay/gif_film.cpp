// The animated GIF. libansilove draws, once, every character and every colour (as vestroke
// --png draws them: the 8x16 font, the 16 PC colours, blinking cells steady); each frame is then
// put together from those glyphs in the PC's 16 colours, only in the cells that changed, and
// libgd stores it as the rectangle that changed since the frame before.
#include "replay/gif_film.h"

#include <gd.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "converter/png_picture.h"
#include "converter/vestroke.h"
#include "pc/shared_library.h"

namespace {

// libgd is loaded only for a GIF: with the image libraries it brings, loading it would cost the
// editor's every start several times its own start-up.
constexpr const char* gd_library = "libgd.so.3";

struct Gd {
    decltype(&gdImageCreate) image_create;
    decltype(&gdImageDestroy) image_destroy;
    decltype(&gdImageColorAllocate) colour_allocate;
    decltype(&gdImageCreateFromPngPtr) from_png;
    decltype(&gdImageGetTrueColorPixel) true_colour_pixel;
    decltype(&gdImageGifAnimBeginPtr) animation_begin;
    decltype(&gdImageGifAnimAddPtr) animation_add;
    decltype(&gdImageGifAnimEndPtr) animation_end;
    decltype(&gdFree) free;
};

bool load_gd(Gd& gd)
{
    return pc_library_function(gd.image_create, gd_library, "gdImageCreate") &&
           pc_library_function(gd.image_destroy, gd_library, "gdImageDestroy") &&
           pc_library_function(gd.colour_allocate, gd_library, "gdImageColorAllocate") &&
           pc_library_function(gd.from_png, gd_library, "gdImageCreateFromPngPtr") &&
           pc_library_function(gd.true_colour_pixel, gd_library, "gdImageGetTrueColorPixel") &&
           pc_library_function(gd.animation_begin, gd_library, "gdImageGifAnimBeginPtr") &&
           pc_library_function(gd.animation_add, gd_library, "gdImageGifAnimAddPtr") &&
           pc_library_function(gd.animation_end, gd_library, "gdImageGifAnimEndPtr") &&
           pc_library_function(gd.free, gd_library, "gdFree");
}

constexpr int pc_colours = 16;
constexpr uint8_t full_block = 219;
// Where the sample picture shows each colour: a full block in it, after the 256 characters.
constexpr int colour_sample_cell = 256;
constexpr double final_picture_seconds = 3;
constexpr int loop_forever = 0;

struct GifFilm {
    Gd gd = {};
    // The pixels of each character's glyph that are in its foreground colour, row by row.
    bool glyphs[256][png_cell_height][png_cell_width] = {};
    int glyph_pixels[256] = {};           // how many pixels of each glyph are in the foreground colour
    int colours[pc_colours] = {};         // the PC colours as libansilove draws them (gd's RGB)
    gdImagePtr previous = nullptr;        // the last frame stored
    gdImagePtr pending = nullptr;         // the frame whose length is not known yet
    long stored_centiseconds = 0;         // the length of the frames stored so far: when pending shows
    uint8_t drawn[pc_screen_bytes] = {};  // the cells of pending
    bool anything_drawn = false;
};

GifFilm gif;

// Takes what a libgd writer made (size is read after the writer has set it).
void append_gd_bytes(void* bytes, const int& size, FilmBytes& out)
{
    if (!bytes) return;
    out.append(static_cast<const char*>(bytes), static_cast<size_t>(size));
    gif.gd.free(bytes);
}

// A palette image with the PC's colours at their own numbers.
gdImagePtr new_frame_image()
{
    gdImagePtr image = gif.gd.image_create(png_width, png_height);
    if (!image) return nullptr;
    for (int colour = 0; colour < pc_colours; colour++)
        gif.gd.colour_allocate(image, gdTrueColorGetRed(gif.colours[colour]),
                               gdTrueColorGetGreen(gif.colours[colour]),
                               gdTrueColorGetBlue(gif.colours[colour]));
    return image;
}

// The glyphs and colours as libansilove draws them, read back from one picture: every
// character in white on black, then a full block in each colour.
const char* learn_glyphs()
{
    uint8_t cells[pc_screen_bytes] = {};
    for (int cell = 0; cell < pc_cells; cell++) {
        cells[2 * cell] = cell < 256 ? static_cast<uint8_t>(cell) : ' ';
        cells[2 * cell + 1] = 0x0F;
    }
    for (int colour = 0; colour < pc_colours; colour++) {
        cells[2 * (colour_sample_cell + colour)] = full_block;
        cells[2 * (colour_sample_cell + colour) + 1] = static_cast<uint8_t>(colour);
    }
    std::vector<uint8_t> png;
    if (const char* reason = draw_picture_png(cells, png)) return reason;
    gdImagePtr sample = gif.gd.from_png(static_cast<int>(png.size()), png.data());
    if (!sample) return "libgd could not read libansilove's image";
    auto pixel = [&](int cell, int x, int y) {
        return gif.gd.true_colour_pixel(sample, (cell % pc_columns) * png_cell_width + x,
                                        (cell / pc_columns) * png_cell_height + y);
    };
    for (int colour = 0; colour < pc_colours; colour++)
        gif.colours[colour] = pixel(colour_sample_cell + colour, 0, 0);
    const char* reason = nullptr;
    for (int character = 0; character < 256; character++)
        for (int y = 0; y < png_cell_height; y++)
            for (int x = 0; x < png_cell_width; x++) {
                const int colour = pixel(character, x, y);
                gif.glyphs[character][y][x] = colour == gif.colours[15];
                gif.glyph_pixels[character] += colour == gif.colours[15] ? 1 : 0;
                if (colour != gif.colours[15] && colour != gif.colours[0])
                    reason = "libansilove drew a glyph in more than its two colours";
            }
    gif.gd.image_destroy(sample);
    return reason;
}

// The colour of every pixel of a cell that shows one colour only; -1 when it shows two.
int solid_colour(uint8_t character, uint8_t attribute)
{
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    if (foreground == background || gif.glyph_pixels[character] == 0) return background;
    return gif.glyph_pixels[character] == png_cell_width * png_cell_height ? foreground : -1;
}

// Two cells drawn alike, pixel for pixel (a blank in any foreground colour, a blinking cell
// and its steady twin).
bool look_alike(uint8_t character, uint8_t attribute, uint8_t other_character, uint8_t other_attribute)
{
    const int solid = solid_colour(character, attribute);
    if (solid >= 0 || solid_colour(other_character, other_attribute) >= 0)
        return solid == solid_colour(other_character, other_attribute);
    return character == other_character && (attribute & 0x7F) == (other_attribute & 0x7F);
}

void draw_cell(gdImagePtr image, int cell, uint8_t character, uint8_t attribute)
{
    const uint8_t foreground = attribute & 0x0F;
    const uint8_t background = (attribute >> 4) & 0x07;  // blinking cells steady, as vestroke --png
    const int left = (cell % pc_columns) * png_cell_width;
    const int top = (cell / pc_columns) * png_cell_height;
    for (int y = 0; y < png_cell_height; y++)
        for (int x = 0; x < png_cell_width; x++)
            image->pixels[top + y][left + x] = gif.glyphs[character][y][x] ? foreground : background;
}

// Stores the pending frame, shown until seconds.
void store_pending(double seconds, FilmBytes& out)
{
    const long until = std::lround(seconds * 100);
    const int delay = static_cast<int>(std::max(1L, until - gif.stored_centiseconds));
    int size = 0;
    append_gd_bytes(gif.gd.animation_add(gif.pending, &size, 0, 0, 0, delay, gdDisposalNone, gif.previous),
                    size, out);
    gif.stored_centiseconds += delay;
    if (!gif.previous) gif.previous = new_frame_image();
    // Row by row: the two images share their palette, so the colour numbers copy as they are.
    if (gif.previous)
        for (int y = 0; y < png_height; y++)
            std::memcpy(gif.previous->pixels[y], gif.pending->pixels[y], png_width);
}

void release_images()
{
    if (gif.previous) gif.gd.image_destroy(gif.previous);
    if (gif.pending) gif.gd.image_destroy(gif.pending);
    gif.previous = nullptr;
    gif.pending = nullptr;
}

const char* start(const FilmHeader&, FilmBytes& out)
{
    release_images();
    gif = GifFilm{};
    if (!load_gd(gif.gd)) return "libgd (libgd.so.3) is not installed";
    if (const char* reason = learn_glyphs()) return reason;
    gif.pending = new_frame_image();
    if (!gif.pending) return "no room for the GIF's frames";
    int size = 0;
    append_gd_bytes(gif.gd.animation_begin(gif.pending, &size, 1, loop_forever), size, out);
    return nullptr;
}

bool looks_changed(const uint8_t* cells)
{
    for (int cell = 0; cell < pc_cells; cell++)
        if (!look_alike(cells[2 * cell], cells[2 * cell + 1], gif.drawn[2 * cell], gif.drawn[2 * cell + 1]))
            return true;
    return false;
}

// A picture that looks as the pending one does is no frame of its own: the pending one lasts.
// Its frames come ten a second at most and most of their time is drawing: every cell is looked
// at, whichever rows were written.
bool frame(const uint8_t* cells, uint32_t, double seconds, FilmBytes& out)
{
    if (gif.anything_drawn) {
        if (!looks_changed(cells)) return false;
        store_pending(seconds, out);
    }
    for (int cell = 0; cell < pc_cells; cell++) {
        const uint8_t character = cells[2 * cell];
        const uint8_t attribute = cells[2 * cell + 1];
        if (gif.anything_drawn &&
            look_alike(gif.drawn[2 * cell], gif.drawn[2 * cell + 1], character, attribute))
            continue;
        draw_cell(gif.pending, cell, character, attribute);
    }
    std::memcpy(gif.drawn, cells, pc_screen_bytes);
    gif.anything_drawn = true;
    return true;
}

const char* finish(double seconds, FilmBytes& out)
{
    store_pending(seconds + final_picture_seconds, out);
    int size = 0;
    append_gd_bytes(gif.gd.animation_end(&size), size, out);
    release_images();
    return nullptr;
}

}  // namespace

const FilmForm gif_film = {".gif", 1.0 / 10, start, frame, nullptr, finish};
