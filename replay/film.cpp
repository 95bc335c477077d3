// The film forms by the extension of the film's file name.
#include "replay/film.h"

#include <cstring>

#include "replay/ansimation_film.h"
#include "replay/cast_film.h"
#include "replay/gif_film.h"

namespace {

const FilmForm* const forms[] = {&cast_film, &ansimation_film, &gif_film};

}  // namespace

const char* const film_extensions = ".cast, .ans or .gif";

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
