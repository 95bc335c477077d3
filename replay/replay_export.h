// tessed --replay-to FILM NAME: the journal NAME.8j replayed over its starting picture NAME.8db,
// without a terminal and as fast as the machine goes, into a film whose form follows FILM's
// extension (replay/film.h). Every file the replay writes stays in the file sandbox: FILM is
// the only file on disk that changes.
#pragma once

#include <cstdint>

#include "replay/film.h"

// Makes the film and ends the program through the binding's end: exit code 0 when FILM was
// written, 1 (with the reason on standard error) when not. argv holds the program's name and
// the picture's name. keys_per_second is the pace the film shows the keys at (at least 1).
[[noreturn]] void replay_to(const char* film_name, int argc, char** argv, uint32_t keys_per_second);

// The same in a form chosen by the caller.
[[noreturn]] void replay_film(const FilmForm& form, const char* film_name, int argc, char** argv,
                              uint32_t keys_per_second);
