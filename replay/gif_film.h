// The film as an animated GIF of 640x400 pixels, each frame drawn as vestroke --png draws a
// picture.
#pragma once

#include "replay/film.h"

extern const FilmForm gif_film;
