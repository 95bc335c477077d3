// The film as an ANSImation: code page 437 text with DOS ANSI sequences that the scene's
// viewers play at a baud rate, frame after frame, with its SAUCE record.
#pragma once

#include "replay/film.h"

extern const FilmForm ansimation_film;
