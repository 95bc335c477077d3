// The PC keyboard's scan codes (BIOS, US layout), as read_key returns them after a 0, and the
// test that tells an Alt-letter key from the other extended keys.
#pragma once

#include <cstdint>

enum ScanCode : uint8_t {
    scan_escape = 1,
    scan_1 = 2,  // 2-11: the digit row, 1 to 0
    scan_0 = 11,
    scan_minus = 12,
    scan_equals = 13,
    scan_backspace = 14,
    scan_tab = 15,  // extended: Shift-Tab
    scan_q = 16,    // 16-25: Q W E R T Y U I O P
    scan_w = 17,
    scan_e = 18,
    scan_r = 19,
    scan_t = 20,
    scan_y = 21,
    scan_u = 22,
    scan_i = 23,
    scan_o = 24,
    scan_p = 25,
    scan_enter = 28,
    scan_a = 30,  // 30-38: A S D F G H J K L
    scan_s = 31,
    scan_d = 32,
    scan_f = 33,
    scan_g = 34,
    scan_h = 35,
    scan_j = 36,
    scan_k = 37,
    scan_l = 38,
    scan_z = 44,  // 44-50: Z X C V B N M
    scan_x = 45,
    scan_c = 46,
    scan_v = 47,
    scan_b = 48,
    scan_n = 49,
    scan_m = 50,
    scan_space = 57,
    scan_f1 = 59,  // 59-68: F1 to F10
    scan_f2 = 60,
    scan_f3 = 61,
    scan_f4 = 62,
    scan_f5 = 63,
    scan_f6 = 64,
    scan_f7 = 65,
    scan_f8 = 66,
    scan_f9 = 67,
    scan_f10 = 68,
    scan_home = 71,
    scan_up = 72,
    scan_page_up = 73,
    scan_left = 75,
    scan_right = 77,
    scan_end = 79,
    scan_down = 80,
    scan_page_down = 81,
    scan_insert = 82,
    scan_delete = 83,
    scan_shift_f1 = 84,  // 84-93
    scan_ctrl_f1 = 94,   // 94-103
    scan_alt_f1 = 104,   // 104-113
    scan_ctrl_left = 115,
    scan_ctrl_right = 116,
    scan_ctrl_end = 117,
    scan_ctrl_page_down = 118,
    scan_ctrl_home = 119,
    scan_alt_1 = 120,  // 120-129: Alt-1 to Alt-0
    scan_alt_minus = 130,
    scan_alt_equals = 131,
    scan_ctrl_page_up = 132,
};

// The scan codes of the letter keys, A to Z.
constexpr uint8_t letter_scans[26] = {scan_a, scan_b, scan_c, scan_d, scan_e, scan_f, scan_g, scan_h, scan_i,
                                      scan_j, scan_k, scan_l, scan_m, scan_n, scan_o, scan_p, scan_q, scan_r,
                                      scan_s, scan_t, scan_u, scan_v, scan_w, scan_x, scan_y, scan_z};

// An extended key whose scan code is a letter's: an Alt-letter key.
constexpr bool alt_letter_scan(uint8_t scan)
{
    return (scan >= scan_q && scan <= scan_p) || (scan >= scan_a && scan <= scan_l) ||
           (scan >= scan_z && scan <= scan_m);
}

// The characters of the keys that commands answer to.
constexpr uint8_t key_enter = 13;
constexpr uint8_t key_escape = 27;
