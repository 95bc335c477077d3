// The tunes of the box: a rising scale when box mode goes on, a falling one when it goes off,
// and the shorter ones that open and close the move, copy and grow modes. Each note lasts one
// clock tick; nothing sounds in quiet playback.
#pragma once

#include <cstdint>

struct Tune {
    const uint16_t* notes;  // frequencies in Hz, in order
    int count;
};

extern const Tune box_on_tune;
extern const Tune box_off_tune;
extern const Tune move_start_tune;
extern const Tune move_end_tune;
extern const Tune grow_start_tune;
extern const Tune grow_end_tune;

// Plays tune times times over.
void play_tune(const Tune& tune, int times = 1);
