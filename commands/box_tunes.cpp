// The box tunes.
#include "commands/box_tunes.h"

#include "screen/services.h"
#include "session/key_source.h"

namespace {

constexpr uint16_t rising_scale[] = {523, 587, 659, 698, 784, 880, 988, 1047};
constexpr uint16_t falling_scale[] = {1047, 988, 880, 784, 698, 659, 587, 523};
constexpr uint16_t rising_chord[] = {523, 659, 784, 1047};
constexpr uint16_t falling_chord[] = {1047, 784, 659, 523};
constexpr uint16_t octave_up[] = {523, 1047};
constexpr uint16_t octave_down[] = {1047, 523};

template <int n>
constexpr Tune tune(const uint16_t (&notes)[n])
{
    return Tune{notes, n};
}

}  // namespace

const Tune box_on_tune = tune(rising_scale);
const Tune box_off_tune = tune(falling_scale);
const Tune move_start_tune = tune(rising_chord);
const Tune move_end_tune = tune(falling_chord);
const Tune grow_start_tune = tune(octave_up);
const Tune grow_end_tune = tune(octave_down);

void play_tune(const Tune& tune, int times)
{
    // Quiet playback returns at once, even when times is above 1.
    if (is_quiet_playback()) return;
    for (int time = 0; time < times; time++)
        for (int note = 0; note < tune.count; note++) sound_wait(tune.notes[note], 1);
}
