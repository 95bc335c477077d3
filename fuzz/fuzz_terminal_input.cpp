// Any bytes from the terminal, arriving in pieces with pauses between them, through the key
// decoder; every mouse report it finds turned into keys in an editor state the input chooses
// (what the keys go to, box mode and its corners, the cursor, a drag under way).
#include <cstddef>
#include <cstdint>

#include "pc/pc.h"
#include "term/key_decoder.h"
#include "term/mouse_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    PcStatus status;
    status.published = true;
    status.mode = data[0] % 3;
    status.activity = data[1] % (activity_help + 1);
    status.box_mode = data[2] & 1;
    status.box_top = static_cast<uint8_t>(1 + data[3] % pc_rows);
    status.box_left = static_cast<uint8_t>(1 + data[4] % pc_columns);
    status.box_bottom = static_cast<uint8_t>(status.box_top + data[5] % (pc_rows - status.box_top + 1));
    status.box_right = static_cast<uint8_t>(status.box_left + data[6] % (pc_columns - status.box_left + 1));
    // The cursor stands in the box, as the editor keeps it; sometimes just past a frame with no inside.
    if (data[2] & 2) status.box_right = static_cast<uint8_t>(status.box_left - 1);
    PcCursor cursor;
    cursor.row = status.box_mode ? status.box_top - 1 : data[3] % pc_rows;
    cursor.column = status.box_mode ? status.box_left - 1 : data[4] % pc_columns;
    const uint8_t pause_every = static_cast<uint8_t>(1 + data[7] % 16);
    data += 8;
    size -= 8;

    KeyDecoder decoder;
    MouseDrag drag;
    uint64_t now = 1000000;
    for (size_t at = 0; at < size;) {
        const size_t piece = size - at < pause_every ? size - at : pause_every;
        TerminalInput inputs[key_decoder_capacity + 16 + 1];
        const int found = decode_keys(decoder, data + at, static_cast<int>(piece), now, inputs,
                                      key_decoder_capacity + 16 + 1);
        for (int i = 0; i < found; i++) {
            if (!inputs[i].is_mouse) continue;
            PcKey keys[mouse_keys_max];
            const int count = mouse_keys(inputs[i].mouse, status, cursor, drag, keys);
            if (count < 0 || count > mouse_keys_max) __builtin_trap();
        }
        at += piece;
        // A pause now and then, long enough at times to settle what is unfinished.
        now += (data[at - 1] & 1) ? escape_timeout_us : 1000;
    }
    return 0;
}
