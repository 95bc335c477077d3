// Terminal key sequences to PC keys: the sequence table, the PC forms of each terminal key, and
// the step that settles the oldest unfinished key.
#include "term/key_decoder.h"

#include <cstring>

#include "pc/cp437.h"
#include "pc/scan_codes.h"

namespace {

// Keys that terminals send as escape sequences.
enum TermKey : uint8_t {
    key_up,
    key_down,
    key_left,
    key_right,
    key_home,
    key_end,
    key_page_up,
    key_page_down,
    key_begin,
    key_insert,
    key_delete,
    key_f1,
    key_f2,
    key_f3,
    key_f4,
    key_f5,
    key_f6,
    key_f7,
    key_f8,
    key_f9,
    key_f10,
    key_back_tab,
    key_pad_enter,
    key_pad_star,
    key_pad_plus,
    key_pad_comma,
    key_pad_minus,
    key_pad_dot,
    key_pad_slash,
    key_pad_0,
    key_pad_1,
    key_pad_2,
    key_pad_3,
    key_pad_4,
    key_pad_5,
    key_pad_6,
    key_pad_7,
    key_pad_8,
    key_pad_9,
    term_key_count
};

constexpr uint8_t mod_shift = 1;
constexpr uint8_t mod_alt = 2;
constexpr uint8_t mod_ctrl = 4;

struct KeySequence {
    const char* bytes;  // '_' stands for xterm's modifier digit: 1 + Shift 1 + Alt 2 + Ctrl 4
    TermKey key;
    uint8_t modifiers;  // the modifiers a sequence without '_' implies
};

// xterm in normal and application cursor mode with its modifier forms, the VT220 editing keys,
// the Linux console's F1-F5 and rxvt's shifted and controlled forms.
const KeySequence key_sequences[] = {
    {"\033[A", key_up, 0},
    {"\033[1;_A", key_up, 0},
    {"\033OA", key_up, 0},
    {"\033O_A", key_up, 0},
    {"\033[a", key_up, mod_shift},
    {"\033Oa", key_up, mod_ctrl},
    {"\033[B", key_down, 0},
    {"\033[1;_B", key_down, 0},
    {"\033OB", key_down, 0},
    {"\033O_B", key_down, 0},
    {"\033[b", key_down, mod_shift},
    {"\033Ob", key_down, mod_ctrl},
    {"\033[C", key_right, 0},
    {"\033[1;_C", key_right, 0},
    {"\033OC", key_right, 0},
    {"\033O_C", key_right, 0},
    {"\033[c", key_right, mod_shift},
    {"\033Oc", key_right, mod_ctrl},
    {"\033[D", key_left, 0},
    {"\033[1;_D", key_left, 0},
    {"\033OD", key_left, 0},
    {"\033O_D", key_left, 0},
    {"\033[d", key_left, mod_shift},
    {"\033Od", key_left, mod_ctrl},
    {"\033[H", key_home, 0},
    {"\033[1;_H", key_home, 0},
    {"\033OH", key_home, 0},
    {"\033[1~", key_home, 0},
    {"\033[1;_~", key_home, 0},
    {"\033[7~", key_home, 0},
    {"\033[7$", key_home, mod_shift},
    {"\033[7^", key_home, mod_ctrl},
    {"\033[F", key_end, 0},
    {"\033[1;_F", key_end, 0},
    {"\033OF", key_end, 0},
    {"\033[4~", key_end, 0},
    {"\033[4;_~", key_end, 0},
    {"\033[8~", key_end, 0},
    {"\033[8$", key_end, mod_shift},
    {"\033[8^", key_end, mod_ctrl},
    {"\033[5~", key_page_up, 0},
    {"\033[5;_~", key_page_up, 0},
    {"\033[5$", key_page_up, mod_shift},
    {"\033[5^", key_page_up, mod_ctrl},
    {"\033[6~", key_page_down, 0},
    {"\033[6;_~", key_page_down, 0},
    {"\033[6$", key_page_down, mod_shift},
    {"\033[6^", key_page_down, mod_ctrl},
    {"\033[E", key_begin, 0},
    {"\033[1;_E", key_begin, 0},
    {"\033OE", key_begin, 0},
    {"\033[G", key_begin, 0},
    {"\033[2~", key_insert, 0},
    {"\033[2;_~", key_insert, 0},
    {"\033[2$", key_insert, mod_shift},
    {"\033[2^", key_insert, mod_ctrl},
    {"\033[3~", key_delete, 0},
    {"\033[3;_~", key_delete, 0},
    {"\033[3$", key_delete, mod_shift},
    {"\033[3^", key_delete, mod_ctrl},
    {"\033OP", key_f1, 0},
    {"\033[1;_P", key_f1, 0},
    {"\033O_P", key_f1, 0},
    {"\033[11~", key_f1, 0},
    {"\033[11;_~", key_f1, 0},
    {"\033[11^", key_f1, mod_ctrl},
    {"\033[[A", key_f1, 0},
    {"\033OQ", key_f2, 0},
    {"\033[1;_Q", key_f2, 0},
    {"\033O_Q", key_f2, 0},
    {"\033[12~", key_f2, 0},
    {"\033[12;_~", key_f2, 0},
    {"\033[12^", key_f2, mod_ctrl},
    {"\033[[B", key_f2, 0},
    {"\033OR", key_f3, 0},
    {"\033[1;_R", key_f3, 0},
    {"\033O_R", key_f3, 0},
    {"\033[13~", key_f3, 0},
    {"\033[13;_~", key_f3, 0},
    {"\033[13^", key_f3, mod_ctrl},
    {"\033[[C", key_f3, 0},
    {"\033OS", key_f4, 0},
    {"\033[1;_S", key_f4, 0},
    {"\033O_S", key_f4, 0},
    {"\033[14~", key_f4, 0},
    {"\033[14;_~", key_f4, 0},
    {"\033[14^", key_f4, mod_ctrl},
    {"\033[[D", key_f4, 0},
    {"\033[15~", key_f5, 0},
    {"\033[15;_~", key_f5, 0},
    {"\033[15^", key_f5, mod_ctrl},
    {"\033[[E", key_f5, 0},
    {"\033[17~", key_f6, 0},
    {"\033[17;_~", key_f6, 0},
    {"\033[17^", key_f6, mod_ctrl},
    {"\033[18~", key_f7, 0},
    {"\033[18;_~", key_f7, 0},
    {"\033[18^", key_f7, mod_ctrl},
    {"\033[19~", key_f8, 0},
    {"\033[19;_~", key_f8, 0},
    {"\033[19^", key_f8, mod_ctrl},
    {"\033[20~", key_f9, 0},
    {"\033[20;_~", key_f9, 0},
    {"\033[20^", key_f9, mod_ctrl},
    {"\033[21~", key_f10, 0},
    {"\033[21;_~", key_f10, 0},
    {"\033[21^", key_f10, mod_ctrl},
    {"\033[Z", key_back_tab, mod_shift},
    {"\033OM", key_pad_enter, 0},
    {"\033Oj", key_pad_star, 0},
    {"\033Ok", key_pad_plus, 0},
    {"\033Ol", key_pad_comma, 0},
    {"\033Om", key_pad_minus, 0},
    {"\033On", key_pad_dot, 0},
    {"\033Oo", key_pad_slash, 0},
    {"\033Op", key_pad_0, 0},
    {"\033Oq", key_pad_1, 0},
    {"\033Or", key_pad_2, 0},
    {"\033Os", key_pad_3, 0},
    {"\033Ot", key_pad_4, 0},
    {"\033Ou", key_pad_5, 0},
    {"\033Ov", key_pad_6, 0},
    {"\033Ow", key_pad_7, 0},
    {"\033Ox", key_pad_8, 0},
    {"\033Oy", key_pad_9, 0},
};

// The PC key of each terminal key, plain and with Shift, Ctrl and Alt; {0, 0} where the PC's
// keyboard service gives nothing. Shift with the cursor keys gives the keypad digit, as Shift
// does on a PC keypad with Num Lock off.
struct PcKeyForms {
    PcKey plain, shift, ctrl, alt;
};

// F1 to F10 (n 0-9) in their four forms.
constexpr PcKeyForms function_key(int n)
{
    return {{0, static_cast<uint8_t>(scan_f1 + n)},
            {0, static_cast<uint8_t>(scan_shift_f1 + n)},
            {0, static_cast<uint8_t>(scan_ctrl_f1 + n)},
            {0, static_cast<uint8_t>(scan_alt_f1 + n)}};
}

const PcKeyForms pc_key_forms[] = {
    /* up        */ {{0, scan_up}, {'8', scan_up}, {}, {}},
    /* down      */ {{0, scan_down}, {'2', scan_down}, {}, {}},
    /* left      */ {{0, scan_left}, {'4', scan_left}, {0, scan_ctrl_left}, {}},
    /* right     */ {{0, scan_right}, {'6', scan_right}, {0, scan_ctrl_right}, {}},
    /* home      */ {{0, scan_home}, {'7', scan_home}, {0, scan_ctrl_home}, {}},
    /* end       */ {{0, scan_end}, {'1', scan_end}, {0, scan_ctrl_end}, {}},
    /* page up   */ {{0, scan_page_up}, {'9', scan_page_up}, {0, scan_ctrl_page_up}, {}},
    /* page down */ {{0, scan_page_down}, {'3', scan_page_down}, {0, scan_ctrl_page_down}, {}},
    /* begin (5) */ {{}, {'5', scan_pad_5}, {}, {}},
    /* insert    */ {{0, scan_insert}, {}, {}, {}},
    /* delete    */ {{0, scan_delete}, {}, {}, {}},
    /* F1        */ function_key(0),
    /* F2        */ function_key(1),
    /* F3        */ function_key(2),
    /* F4        */ function_key(3),
    /* F5        */ function_key(4),
    /* F6        */ function_key(5),
    /* F7        */ function_key(6),
    /* F8        */ function_key(7),
    /* F9        */ function_key(8),
    /* F10       */ function_key(9),
    /* Shift-Tab */ {{0, scan_tab}, {0, scan_tab}, {}, {}},
    /* pad Enter */ {{13, scan_enter}, {13, scan_enter}, {}, {}},
    /* pad *     */ {{'*', scan_pad_star}, {'*', scan_pad_star}, {}, {}},
    /* pad +     */ {{'+', scan_pad_plus}, {'+', scan_pad_plus}, {}, {}},
    /* pad ,     */ {{',', scan_comma}, {',', scan_comma}, {}, {}},
    /* pad -     */ {{'-', scan_pad_minus}, {'-', scan_pad_minus}, {}, {}},
    /* pad .     */ {{'.', scan_delete}, {'.', scan_delete}, {}, {}},
    /* pad /     */ {{'/', scan_slash}, {'/', scan_slash}, {}, {}},
    /* pad 0     */ {{'0', scan_insert}, {'0', scan_insert}, {}, {}},
    /* pad 1     */ {{'1', scan_end}, {'1', scan_end}, {}, {}},
    /* pad 2     */ {{'2', scan_down}, {'2', scan_down}, {}, {}},
    /* pad 3     */ {{'3', scan_page_down}, {'3', scan_page_down}, {}, {}},
    /* pad 4     */ {{'4', scan_left}, {'4', scan_left}, {}, {}},
    /* pad 5     */ {{'5', scan_pad_5}, {'5', scan_pad_5}, {}, {}},
    /* pad 6     */ {{'6', scan_right}, {'6', scan_right}, {}, {}},
    /* pad 7     */ {{'7', scan_home}, {'7', scan_home}, {}, {}},
    /* pad 8     */ {{'8', scan_up}, {'8', scan_up}, {}, {}},
    /* pad 9     */ {{'9', scan_page_up}, {'9', scan_page_up}, {}, {}},
};
static_assert(sizeof(pc_key_forms) / sizeof(pc_key_forms[0]) == term_key_count);

// The PC key of each ASCII byte typed alone: the character with the scan code of its key on the
// US layout. DEL is Backspace.
const PcKey ascii_keys[128] = {
    {0, scan_2},               // 0 Ctrl-@ (Ctrl-2)
    {1, scan_a},               // 1 Ctrl-A
    {2, scan_b},               // 2 Ctrl-B
    {3, scan_c},               // 3 Ctrl-C
    {4, scan_d},               // 4 Ctrl-D
    {5, scan_e},               // 5 Ctrl-E
    {6, scan_f},               // 6 Ctrl-F
    {7, scan_g},               // 7 Ctrl-G
    {8, scan_backspace},       // 8 Backspace (Ctrl-H)
    {9, scan_tab},             // 9 Tab
    {10, scan_enter},          // 10 Ctrl-Enter (Ctrl-J)
    {11, scan_k},              // 11 Ctrl-K
    {12, scan_l},              // 12 Ctrl-L
    {13, scan_enter},          // 13 Enter
    {14, scan_n},              // 14 Ctrl-N
    {15, scan_o},              // 15 Ctrl-O
    {16, scan_p},              // 16 Ctrl-P
    {17, scan_q},              // 17 Ctrl-Q
    {18, scan_r},              // 18 Ctrl-R
    {19, scan_s},              // 19 Ctrl-S
    {20, scan_t},              // 20 Ctrl-T
    {21, scan_u},              // 21 Ctrl-U
    {22, scan_v},              // 22 Ctrl-V
    {23, scan_w},              // 23 Ctrl-W
    {24, scan_x},              // 24 Ctrl-X
    {25, scan_y},              // 25 Ctrl-Y
    {26, scan_z},              // 26 Ctrl-Z
    {27, scan_escape},         // 27 Esc
    {28, scan_backslash},      // 28 Ctrl-backslash
    {29, scan_right_bracket},  // 29 Ctrl-]
    {30, scan_6},              // 30 Ctrl-^ (Ctrl-6)
    {31, scan_minus},          // 31 Ctrl-_ (Ctrl-minus)
    {' ', scan_space},
    {'!', scan_1},
    {'"', scan_apostrophe},
    {'#', scan_3},
    {'$', scan_4},
    {'%', scan_5},
    {'&', scan_7},
    {'\'', scan_apostrophe},
    {'(', scan_9},
    {')', scan_0},
    {'*', scan_8},
    {'+', scan_equals},
    {',', scan_comma},
    {'-', scan_minus},
    {'.', scan_period},
    {'/', scan_slash},
    {'0', scan_0},
    {'1', scan_1},
    {'2', scan_2},
    {'3', scan_3},
    {'4', scan_4},
    {'5', scan_5},
    {'6', scan_6},
    {'7', scan_7},
    {'8', scan_8},
    {'9', scan_9},
    {':', scan_semicolon},
    {';', scan_semicolon},
    {'<', scan_comma},
    {'=', scan_equals},
    {'>', scan_period},
    {'?', scan_slash},
    {'@', scan_2},
    {'A', scan_a},
    {'B', scan_b},
    {'C', scan_c},
    {'D', scan_d},
    {'E', scan_e},
    {'F', scan_f},
    {'G', scan_g},
    {'H', scan_h},
    {'I', scan_i},
    {'J', scan_j},
    {'K', scan_k},
    {'L', scan_l},
    {'M', scan_m},
    {'N', scan_n},
    {'O', scan_o},
    {'P', scan_p},
    {'Q', scan_q},
    {'R', scan_r},
    {'S', scan_s},
    {'T', scan_t},
    {'U', scan_u},
    {'V', scan_v},
    {'W', scan_w},
    {'X', scan_x},
    {'Y', scan_y},
    {'Z', scan_z},
    {'[', scan_left_bracket},
    {'\\', scan_backslash},
    {']', scan_right_bracket},
    {'^', scan_6},
    {'_', scan_minus},
    {'`', scan_grave},
    {'a', scan_a},
    {'b', scan_b},
    {'c', scan_c},
    {'d', scan_d},
    {'e', scan_e},
    {'f', scan_f},
    {'g', scan_g},
    {'h', scan_h},
    {'i', scan_i},
    {'j', scan_j},
    {'k', scan_k},
    {'l', scan_l},
    {'m', scan_m},
    {'n', scan_n},
    {'o', scan_o},
    {'p', scan_p},
    {'q', scan_q},
    {'r', scan_r},
    {'s', scan_s},
    {'t', scan_t},
    {'u', scan_u},
    {'v', scan_v},
    {'w', scan_w},
    {'x', scan_x},
    {'y', scan_y},
    {'z', scan_z},
    {'{', scan_left_bracket},
    {'|', scan_backslash},
    {'}', scan_right_bracket},
    {'~', scan_grave},
    {8, scan_backspace},  // 127 Backspace (DEL)
};

constexpr PcKey no_key{};
constexpr PcKey escape_key{27, scan_escape};

bool is_key(PcKey key) { return key.character != 0 || key.scan != 0; }

// The PC form of a terminal key: Alt wins over Ctrl, Ctrl over Shift, as in the PC's BIOS.
PcKey pc_key_of(TermKey key, uint8_t modifiers)
{
    const PcKeyForms& forms = pc_key_forms[key];
    if (modifiers & mod_alt) return forms.alt;
    if (modifiers & mod_ctrl) return forms.ctrl;
    if (modifiers & mod_shift) return forms.shift;
    return forms.plain;
}

// ESC and a printable character: Alt with that character's key. Alt-letter is the letter's scan
// code, Alt-1 to Alt-0 are F1 to F10, Alt-minus and Alt-= have codes of their own; Shift is
// ignored.
PcKey alt_key_of(uint8_t character)
{
    const uint8_t scan = ascii_keys[character].scan;
    if (alt_letter_scan(scan)) return PcKey{0, scan};
    if (scan >= scan_1 && scan <= scan_0) return PcKey{0, static_cast<uint8_t>(scan - scan_1 + scan_f1)};
    if (scan == scan_minus) return PcKey{0, scan_alt_minus};
    if (scan == scan_equals) return PcKey{0, scan_alt_equals};
    return no_key;
}

enum class Match { none, prefix, full };

// Compares the pending bytes with one sequence; a '_' takes a modifier digit 1-8.
Match match_sequence(const KeySequence& sequence, const uint8_t* bytes, int length, uint8_t& modifiers)
{
    modifiers = sequence.modifiers;
    const int size = static_cast<int>(std::strlen(sequence.bytes));
    for (int i = 0; i < size; i++) {
        if (i == length) return Match::prefix;
        const char wanted = sequence.bytes[i];
        if (wanted == '_') {
            if (bytes[i] < '1' || bytes[i] > '8') return Match::none;
            modifiers = static_cast<uint8_t>(bytes[i] - '1');
        } else if (bytes[i] != static_cast<uint8_t>(wanted)) {
            return Match::none;
        }
    }
    return Match::full;
}

struct SequenceMatch {
    Match match = Match::none;
    int length = 0;
    TermKey key = key_up;
    uint8_t modifiers = 0;
};

SequenceMatch find_sequence(const uint8_t* bytes, int length)
{
    SequenceMatch found;
    for (const KeySequence& sequence : key_sequences) {
        uint8_t modifiers = 0;
        const Match match = match_sequence(sequence, bytes, length, modifiers);
        if (match == Match::full) {
            found.match = Match::full;
            found.length = static_cast<int>(std::strlen(sequence.bytes));
            found.key = sequence.key;
            found.modifiers = modifiers;
            return found;
        }
        if (match == Match::prefix) found.match = Match::prefix;
    }
    return found;
}

// An unknown CSI sequence: its length once its final byte is there, 0 while it is still
// arriving, and the length up to a byte that cannot belong to it.
int csi_length(const uint8_t* bytes, int length)
{
    for (int i = 2; i < length; i++) {
        if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return i + 1;
        if (bytes[i] < 0x20 || bytes[i] > 0x3F) return i;
    }
    return 0;
}

struct Step {
    int consumed = 0;  // 0: the front is unfinished, wait for more bytes
    PcKey key;         // {0, 0}: the bytes are dropped
};

Step settle_text(const uint8_t* bytes, int length, bool timed_out)
{
    if (bytes[0] < 0x80) return Step{1, ascii_keys[bytes[0]]};
    char32_t code_point = 0;
    const int size = utf8_character(bytes, length, code_point);
    if (size < 0) return Step{1, no_key};
    if (size == 0) return Step{timed_out ? length : 0, no_key};
    const int byte = cp437_from_unicode(code_point);
    if (byte < 0) return Step{size, no_key};
    return Step{size, PcKey{static_cast<uint8_t>(byte), 0}};
}

// An ESC followed by bytes that no sequence of the table starts with.
Step settle_unknown_escape(const uint8_t* bytes, int length, bool timed_out)
{
    const uint8_t second = bytes[1];
    if (second == '[') {
        const int size = csi_length(bytes, length);
        if (size == 0) return Step{timed_out ? length : 0, no_key};
        return Step{size, no_key};
    }
    if (second == 'O') {
        if (length == 2) return Step{timed_out ? 2 : 0, alt_key_of('O')};
        return Step{length >= 4 && bytes[2] >= '1' && bytes[2] <= '8' ? 4 : 3, no_key};
    }
    if (second >= 0x20 && second < 0x7F) return Step{2, alt_key_of(second)};
    // Alt-Backspace: ESC and either byte a Backspace key sends.
    if (second == 0x7F || second == 8) return Step{2, PcKey{0, scan_backspace}};
    if (second >= 0x80) {
        char32_t code_point = 0;
        const int size = utf8_character(bytes + 1, length - 1, code_point);
        if (size == 0 && !timed_out) return Step{0, no_key};
        return Step{size > 0 ? size + 1 : (size == 0 ? length : 2), no_key};
    }
    return Step{2, no_key};
}

// Settles the key at the front of the pending bytes. With timed_out, nothing more is coming
// for it, so an unfinished key is taken as it stands.
Step settle_front(const uint8_t* bytes, int length, bool timed_out)
{
    if (bytes[0] != 27) return settle_text(bytes, length, timed_out);
    if (length == 1) return Step{timed_out ? 1 : 0, escape_key};
    const SequenceMatch found = find_sequence(bytes, length);
    if (found.match == Match::full) return Step{found.length, pc_key_of(found.key, found.modifiers)};
    if (found.match == Match::prefix && !timed_out) return Step{0, no_key};
    if (bytes[1] == 27) {
        // ESC before a whole sequence is Alt with that key; otherwise the first ESC stands alone.
        const SequenceMatch inner = find_sequence(bytes + 1, length - 1);
        if (inner.match == Match::full)
            return Step{inner.length + 1, pc_key_of(inner.key, inner.modifiers | mod_alt)};
        if (inner.match == Match::prefix && !timed_out) return Step{0, no_key};
        return Step{1, escape_key};
    }
    return settle_unknown_escape(bytes, length, timed_out);
}

// Settles keys from the front for as long as they are complete (or time has run out).
int drain(KeyDecoder& decoder, bool timed_out, PcKey* keys, int capacity)
{
    int found = 0;
    while (decoder.length > 0) {
        const Step step = settle_front(decoder.pending, decoder.length, timed_out);
        if (step.consumed == 0) break;
        if (is_key(step.key) && found < capacity) keys[found++] = step.key;
        decoder.length -= step.consumed;
        std::memmove(decoder.pending, decoder.pending + step.consumed, decoder.length);
    }
    return found;
}

}  // namespace

void key_decoder_reset(KeyDecoder& decoder) { decoder = KeyDecoder{}; }

int decode_keys(KeyDecoder& decoder, const uint8_t* bytes, int count, uint64_t now_us, PcKey* keys,
                int capacity)
{
    int found = 0;
    if (decoder.length > 0 && now_us - decoder.last_byte_us >= escape_timeout_us)
        found += drain(decoder, true, keys + found, capacity - found);
    for (int i = 0; i < count; i++) {
        // A sequence too long for any key is noise: it is dropped.
        if (decoder.length == key_decoder_capacity) decoder.length = 0;
        decoder.pending[decoder.length++] = bytes[i];
        decoder.last_byte_us = now_us;
        found += drain(decoder, false, keys + found, capacity - found);
    }
    return found;
}

int64_t key_decoder_wait_us(const KeyDecoder& decoder, uint64_t now_us)
{
    if (decoder.length == 0) return -1;
    const uint64_t elapsed = now_us - decoder.last_byte_us;
    return elapsed >= escape_timeout_us ? 0 : static_cast<int64_t>(escape_timeout_us - elapsed);
}
