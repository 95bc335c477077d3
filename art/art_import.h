// Importing the art scene's files as a picture: the format from the file's SAUCE record, else
// its extension, else its content; the art's rows from a first row on, 25 of them, cut at
// column 80; and the notes that say what the picture could not hold.
#pragma once

#include <cstdint>
#include <vector>

#include "art/art_canvas.h"
#include "art/sauce.h"

enum class ArtFormat { none, ansi, ansi_utf8, text, pcboard, bin, xbin, adf, idf };

// What the user asked for: the art's first row to show (from 0), and a width in columns that
// replaces the file's own (0: the file's).
struct ArtRequest {
    int from_row = 0;
    int width = 0;
};

struct ArtImport {
    ArtCanvas canvas;  // the picture and what the art held besides
    ArtFormat format = ArtFormat::none;
    int width = 0;  // the art's width in columns
    bool has_sauce = false;
    Sauce sauce;  // where has_sauce
};

enum class ImportResult { imported, empty, unknown_format, malformed };

// Larger than any art file: a larger one is refused rather than read into memory.
constexpr uint32_t art_file_max = 64u << 20;

// The format a file name's extension names (either case), or none.
ArtFormat art_format_of_name(const char* file_name);

// True when a file is one of the scene's: it carries a SAUCE record or its extension names one
// of the formats. Such a file is laid as its imported picture, never as raw cells.
bool is_scene_file(const uint8_t* bytes, uint32_t length, const char* file_name);

ImportResult art_import(const uint8_t* bytes, uint32_t length, const char* file_name,
                        const ArtRequest& request, ArtImport& result);

// Reads a whole regular file through the file services: nullptr, or why it cannot be read.
const char* art_read_file(const char* file_name, std::vector<uint8_t>& bytes);

// The messages about what the picture could not hold, one line each, every one starting with
// program and ": "; an empty text when there is nothing to say.
struct ArtNotes {
    char text[1536] = {};
};
void art_import_notes(const ArtImport& result, const char* file_name, const ArtRequest& request,
                      const char* program, ArtNotes& notes);

// Why an import was refused, as a message ("program: FILE: reason\n").
void art_import_refusal(ImportResult result, const char* file_name, const char* program, ArtNotes& notes);
