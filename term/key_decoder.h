// Terminal key sequences to PC keys and mouse reports.
//
// Data model. A KeyDecoder holds the bytes of one unfinished key (an ESC that may start a
// sequence, a sequence still arriving, part of a UTF-8 character) and the time its last byte
// came. Decoding is a pure function of the bytes and the times they arrived: a lone ESC, or any
// other unfinished key, is settled once escape_timeout_us has passed without another byte.
// Two tables drive it: terminal sequences to terminal keys with their modifiers (xterm's
// modifier digit as a template), and terminal keys to the PC's (character, scan code) for the
// plain, Shift, Ctrl and Alt forms. Mouse reports (X10, SGR and urxvt forms) come out whole as
// reports, never as keys. Strings the terminal sends (OSC, DCS, SOS, PM, APC) are dropped up to
// their terminator; ESC with one of their introducers is still the Alt key where no terminator
// follows in time, or another ESC does.
#pragma once

#include <cstdint>

#include "pc/pc.h"

constexpr uint64_t escape_timeout_us = 100000;
constexpr int key_decoder_capacity = 64;

struct KeyDecoder {
    uint8_t pending[key_decoder_capacity] = {};
    int length = 0;
    uint64_t last_byte_us = 0;   // when the newest pending byte arrived
    bool in_string = false;      // inside a string too long to hold: its bytes are dropped
    bool string_escape = false;  // and its last byte was ESC, which may start its terminator
};

enum MouseAction : uint8_t { mouse_press, mouse_release, mouse_drag };
enum MouseButton : uint8_t { mouse_left, mouse_middle, mouse_right, mouse_wheel, mouse_other, mouse_none };

// What the mouse did where: row and column 0-based terminal cells.
struct MouseReport {
    uint8_t action = mouse_press;  // a MouseAction
    uint8_t button = mouse_left;   // a MouseButton
    int row = 0;
    int column = 0;

    bool operator==(const MouseReport&) const = default;
};

// One thing decoded: a PC key, or a mouse report.
struct TerminalInput {
    bool is_mouse = false;
    PcKey key;
    MouseReport mouse;
};

void key_decoder_reset(KeyDecoder& decoder);

// Take count bytes that arrived at now_us and settle what the time allows (count may be 0, to
// let the timeout act). Writes the keys and mouse reports found to inputs (room for capacity;
// count + the decoder's capacity is always enough) and returns how many there are.
int decode_keys(KeyDecoder& decoder, const uint8_t* bytes, int count, uint64_t now_us, TerminalInput* inputs,
                int capacity);

// Microseconds from now_us until the unfinished key times out; 0 when it already has, and -1
// when nothing is pending.
int64_t key_decoder_wait_us(const KeyDecoder& decoder, uint64_t now_us);
