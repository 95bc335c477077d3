// Terminal key sequences to PC keys.
//
// Data model. A KeyDecoder holds the bytes of one unfinished key (an ESC that may start a
// sequence, a sequence still arriving, part of a UTF-8 character) and the time its last byte
// came. Decoding is a pure function of the bytes and the times they arrived: a lone ESC, or any
// other unfinished key, is settled once escape_timeout_us has passed without another byte.
// Two tables drive it: terminal sequences to terminal keys with their modifiers (xterm's
// modifier digit as a template), and terminal keys to the PC's (character, scan code) for the
// plain, Shift, Ctrl and Alt forms.
#pragma once

#include <cstdint>

#include "pc/pc.h"

constexpr uint64_t escape_timeout_us = 100000;
constexpr int key_decoder_capacity = 64;

struct KeyDecoder {
    uint8_t pending[key_decoder_capacity] = {};
    int length = 0;
    uint64_t last_byte_us = 0;  // when the newest pending byte arrived
};

void key_decoder_reset(KeyDecoder& decoder);

// Take count bytes that arrived at now_us and settle what the time allows (count may be 0, to
// let the timeout act). Writes the PC keys found to keys (room for capacity; count + the
// decoder's capacity is always enough) and returns how many there are.
int decode_keys(KeyDecoder& decoder, const uint8_t* bytes, int count, uint64_t now_us, PcKey* keys,
                int capacity);

// Microseconds from now_us until the unfinished key times out; 0 when it already has, and -1
// when nothing is pending.
int64_t key_decoder_wait_us(const KeyDecoder& decoder, uint64_t now_us);
