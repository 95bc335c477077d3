// Art kept as cells (a character byte, then an attribute byte, row after row): BIN, XBin,
// Artworx's ADF and iCE Draw's IDF. Each reader fills canvas from canvas.first_row on; the
// ones with a header refuse one that is cut short or malformed (false).
#pragma once

#include <cstdint>

#include "art/art_canvas.h"

// The XBin header: "XBIN", SUB, width, height, font height, flags.
constexpr int xbin_header_bytes = 11;
constexpr uint8_t xbin_flag_palette = 0x01;
constexpr uint8_t xbin_flag_font = 0x02;
constexpr uint8_t xbin_flag_compressed = 0x04;
constexpr uint8_t xbin_flag_non_blink = 0x08;
constexpr uint8_t xbin_flag_512_characters = 0x10;
extern const uint8_t xbin_id[5];

// BIN: nothing but cells, width of them to a row.
void read_bin(const uint8_t* bytes, uint32_t length, int width, ArtCanvas& canvas);

bool read_xbin(const uint8_t* bytes, uint32_t length, ArtCanvas& canvas);
bool read_adf(const uint8_t* bytes, uint32_t length, ArtCanvas& canvas);
bool read_idf(const uint8_t* bytes, uint32_t length, ArtCanvas& canvas);

// True when bytes begin as an XBin or an IDF does.
bool looks_like_xbin(const uint8_t* bytes, uint32_t length);
bool looks_like_idf(const uint8_t* bytes, uint32_t length);
