// The film as an asciicast (version 2): a JSON header line, then one JSON line per event.
#pragma once

#include "replay/film.h"

extern const FilmForm cast_film;
