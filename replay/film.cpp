// The film forms by the extension of the film's file name.
#include "replay/film.h"

#include <bit>
#include <cstring>

#include "replay/ansimation_film.h"
#include "replay/cast_film.h"
#include "replay/gif_film.h"

namespace {

const FilmForm* const forms[] = {&cast_film, &ansimation_film, &gif_film};

}  // namespace

const char* const film_extensions = ".cast, .ans or .gif";

uint32_t changed_rows(const uint8_t* now, const uint8_t* before, uint32_t rows)
{
    // Word by word, with no early exit, so that the compiler compares a row in a few wide steps.
    constexpr int words = pc_row_bytes / 8;
    static_assert(pc_row_bytes % 8 == 0);
    uint32_t changed = 0;
    // Only the rows marked, taken bit by bit: most frames have one or two.
    for (uint32_t left = rows & pc_all_rows; left != 0; left &= left - 1) {
        const int row = std::countr_zero(left);
        uint64_t difference = 0;
        for (int word = 0; word < words; word++) {
            uint64_t a = 0;
            uint64_t b = 0;
            std::memcpy(&a, now + row * pc_row_bytes + word * 8, 8);
            std::memcpy(&b, before + row * pc_row_bytes + word * 8, 8);
            difference |= a ^ b;
        }
        if (difference != 0) changed |= 1u << row;
    }
    return changed;
}

const FilmForm* film_form_of(const char* file_name)
{
    const size_t length = std::strlen(file_name);
    for (const FilmForm* form : forms) {
        const size_t extension = std::strlen(form->extension);
        if (length > extension && std::strcmp(file_name + length - extension, form->extension) == 0)
            return form;
    }
    return nullptr;
}
