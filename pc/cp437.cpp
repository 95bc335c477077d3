// Code page 437 as annotated data, one row per character byte.
#include "pc/cp437.h"

const char32_t cp437_glyphs[256] = {
    0x0000,  // 0x00 NUL, shown as an empty cell
    0x263A,  // 0x01 '☺' white smiling face
    0x263B,  // 0x02 '☻' black smiling face
    0x2665,  // 0x03 '♥' black heart suit
    0x2666,  // 0x04 '♦' black diamond suit
    0x2663,  // 0x05 '♣' black club suit
    0x2660,  // 0x06 '♠' black spade suit
    0x2022,  // 0x07 '•' bullet
    0x25D8,  // 0x08 '◘' inverse bullet
    0x25CB,  // 0x09 '○' white circle
    0x25D9,  // 0x0a '◙' inverse white circle
    0x2642,  // 0x0b '♂' male sign
    0x2640,  // 0x0c '♀' female sign
    0x266A,  // 0x0d '♪' eighth note
    0x266B,  // 0x0e '♫' beamed eighth notes
    0x263C,  // 0x0f '☼' white sun with rays
    0x25BA,  // 0x10 '►' black right-pointing pointer
    0x25C4,  // 0x11 '◄' black left-pointing pointer
    0x2195,  // 0x12 '↕' up down arrow
    0x203C,  // 0x13 '‼' double exclamation mark
    0x00B6,  // 0x14 '¶' pilcrow sign
    0x00A7,  // 0x15 '§' section sign
    0x25AC,  // 0x16 '▬' black rectangle
    0x21A8,  // 0x17 '↨' up down arrow with base
    0x2191,  // 0x18 '↑' upwards arrow
    0x2193,  // 0x19 '↓' downwards arrow
    0x2192,  // 0x1a '→' rightwards arrow
    0x2190,  // 0x1b '←' leftwards arrow
    0x221F,  // 0x1c '∟' right angle
    0x2194,  // 0x1d '↔' left right arrow
    0x25B2,  // 0x1e '▲' black up-pointing triangle
    0x25BC,  // 0x1f '▼' black down-pointing triangle
    0x0020,  // 0x20 space
    0x0021,  // 0x21 '!' exclamation mark
    0x0022,  // 0x22 '"' quotation mark
    0x0023,  // 0x23 '#' number sign
    0x0024,  // 0x24 '$' dollar sign
    0x0025,  // 0x25 '%' percent sign
    0x0026,  // 0x26 '&' ampersand
    0x0027,  // 0x27 ''' apostrophe
    0x0028,  // 0x28 '(' left parenthesis
    0x0029,  // 0x29 ')' right parenthesis
    0x002A,  // 0x2a '*' asterisk
    0x002B,  // 0x2b '+' plus sign
    0x002C,  // 0x2c ',' comma
    0x002D,  // 0x2d '-' hyphen-minus
    0x002E,  // 0x2e '.' full stop
    0x002F,  // 0x2f '/' solidus
    0x0030,  // 0x30 '0' digit zero
    0x0031,  // 0x31 '1' digit one
    0x0032,  // 0x32 '2' digit two
    0x0033,  // 0x33 '3' digit three
    0x0034,  // 0x34 '4' digit four
    0x0035,  // 0x35 '5' digit five
    0x0036,  // 0x36 '6' digit six
    0x0037,  // 0x37 '7' digit seven
    0x0038,  // 0x38 '8' digit eight
    0x0039,  // 0x39 '9' digit nine
    0x003A,  // 0x3a ':' colon
    0x003B,  // 0x3b ';' semicolon
    0x003C,  // 0x3c '<' less-than sign
    0x003D,  // 0x3d '=' equals sign
    0x003E,  // 0x3e '>' greater-than sign
    0x003F,  // 0x3f '?' question mark
    0x0040,  // 0x40 '@' commercial at
    0x0041,  // 0x41 'A' latin capital letter a
    0x0042,  // 0x42 'B' latin capital letter b
    0x0043,  // 0x43 'C' latin capital letter c
    0x0044,  // 0x44 'D' latin capital letter d
    0x0045,  // 0x45 'E' latin capital letter e
    0x0046,  // 0x46 'F' latin capital letter f
    0x0047,  // 0x47 'G' latin capital letter g
    0x0048,  // 0x48 'H' latin capital letter h
    0x0049,  // 0x49 'I' latin capital letter i
    0x004A,  // 0x4a 'J' latin capital letter j
    0x004B,  // 0x4b 'K' latin capital letter k
    0x004C,  // 0x4c 'L' latin capital letter l
    0x004D,  // 0x4d 'M' latin capital letter m
    0x004E,  // 0x4e 'N' latin capital letter n
    0x004F,  // 0x4f 'O' latin capital letter o
    0x0050,  // 0x50 'P' latin capital letter p
    0x0051,  // 0x51 'Q' latin capital letter q
    0x0052,  // 0x52 'R' latin capital letter r
    0x0053,  // 0x53 'S' latin capital letter s
    0x0054,  // 0x54 'T' latin capital letter t
    0x0055,  // 0x55 'U' latin capital letter u
    0x0056,  // 0x56 'V' latin capital letter v
    0x0057,  // 0x57 'W' latin capital letter w
    0x0058,  // 0x58 'X' latin capital letter x
    0x0059,  // 0x59 'Y' latin capital letter y
    0x005A,  // 0x5a 'Z' latin capital letter z
    0x005B,  // 0x5b '[' left square bracket
    0x005C,  // 0x5c '\' reverse solidus
    0x005D,  // 0x5d ']' right square bracket
    0x005E,  // 0x5e '^' circumflex accent
    0x005F,  // 0x5f '_' low line
    0x0060,  // 0x60 '`' grave accent
    0x0061,  // 0x61 'a' latin small letter a
    0x0062,  // 0x62 'b' latin small letter b
    0x0063,  // 0x63 'c' latin small letter c
    0x0064,  // 0x64 'd' latin small letter d
    0x0065,  // 0x65 'e' latin small letter e
    0x0066,  // 0x66 'f' latin small letter f
    0x0067,  // 0x67 'g' latin small letter g
    0x0068,  // 0x68 'h' latin small letter h
    0x0069,  // 0x69 'i' latin small letter i
    0x006A,  // 0x6a 'j' latin small letter j
    0x006B,  // 0x6b 'k' latin small letter k
    0x006C,  // 0x6c 'l' latin small letter l
    0x006D,  // 0x6d 'm' latin small letter m
    0x006E,  // 0x6e 'n' latin small letter n
    0x006F,  // 0x6f 'o' latin small letter o
    0x0070,  // 0x70 'p' latin small letter p
    0x0071,  // 0x71 'q' latin small letter q
    0x0072,  // 0x72 'r' latin small letter r
    0x0073,  // 0x73 's' latin small letter s
    0x0074,  // 0x74 't' latin small letter t
    0x0075,  // 0x75 'u' latin small letter u
    0x0076,  // 0x76 'v' latin small letter v
    0x0077,  // 0x77 'w' latin small letter w
    0x0078,  // 0x78 'x' latin small letter x
    0x0079,  // 0x79 'y' latin small letter y
    0x007A,  // 0x7a 'z' latin small letter z
    0x007B,  // 0x7b '{' left curly bracket
    0x007C,  // 0x7c '|' vertical line
    0x007D,  // 0x7d '}' right curly bracket
    0x007E,  // 0x7e '~' tilde
    0x2302,  // 0x7f '⌂' house
    0x00C7,  // 0x80 'Ç' latin capital letter c with cedilla
    0x00FC,  // 0x81 'ü' latin small letter u with diaeresis
    0x00E9,  // 0x82 'é' latin small letter e with acute
    0x00E2,  // 0x83 'â' latin small letter a with circumflex
    0x00E4,  // 0x84 'ä' latin small letter a with diaeresis
    0x00E0,  // 0x85 'à' latin small letter a with grave
    0x00E5,  // 0x86 'å' latin small letter a with ring above
    0x00E7,  // 0x87 'ç' latin small letter c with cedilla
    0x00EA,  // 0x88 'ê' latin small letter e with circumflex
    0x00EB,  // 0x89 'ë' latin small letter e with diaeresis
    0x00E8,  // 0x8a 'è' latin small letter e with grave
    0x00EF,  // 0x8b 'ï' latin small letter i with diaeresis
    0x00EE,  // 0x8c 'î' latin small letter i with circumflex
    0x00EC,  // 0x8d 'ì' latin small letter i with grave
    0x00C4,  // 0x8e 'Ä' latin capital letter a with diaeresis
    0x00C5,  // 0x8f 'Å' latin capital letter a with ring above
    0x00C9,  // 0x90 'É' latin capital letter e with acute
    0x00E6,  // 0x91 'æ' latin small letter ae
    0x00C6,  // 0x92 'Æ' latin capital letter ae
    0x00F4,  // 0x93 'ô' latin small letter o with circumflex
    0x00F6,  // 0x94 'ö' latin small letter o with diaeresis
    0x00F2,  // 0x95 'ò' latin small letter o with grave
    0x00FB,  // 0x96 'û' latin small letter u with circumflex
    0x00F9,  // 0x97 'ù' latin small letter u with grave
    0x00FF,  // 0x98 'ÿ' latin small letter y with diaeresis
    0x00D6,  // 0x99 'Ö' latin capital letter o with diaeresis
    0x00DC,  // 0x9a 'Ü' latin capital letter u with diaeresis
    0x00A2,  // 0x9b '¢' cent sign
    0x00A3,  // 0x9c '£' pound sign
    0x00A5,  // 0x9d '¥' yen sign
    0x20A7,  // 0x9e '₧' peseta sign
    0x0192,  // 0x9f 'ƒ' latin small letter f with hook
    0x00E1,  // 0xa0 'á' latin small letter a with acute
    0x00ED,  // 0xa1 'í' latin small letter i with acute
    0x00F3,  // 0xa2 'ó' latin small letter o with acute
    0x00FA,  // 0xa3 'ú' latin small letter u with acute
    0x00F1,  // 0xa4 'ñ' latin small letter n with tilde
    0x00D1,  // 0xa5 'Ñ' latin capital letter n with tilde
    0x00AA,  // 0xa6 'ª' feminine ordinal indicator
    0x00BA,  // 0xa7 'º' masculine ordinal indicator
    0x00BF,  // 0xa8 '¿' inverted question mark
    0x2310,  // 0xa9 '⌐' reversed not sign
    0x00AC,  // 0xaa '¬' not sign
    0x00BD,  // 0xab '½' vulgar fraction one half
    0x00BC,  // 0xac '¼' vulgar fraction one quarter
    0x00A1,  // 0xad '¡' inverted exclamation mark
    0x00AB,  // 0xae '«' left-pointing double angle quotation mark
    0x00BB,  // 0xaf '»' right-pointing double angle quotation mark
    0x2591,  // 0xb0 '░' light shade
    0x2592,  // 0xb1 '▒' medium shade
    0x2593,  // 0xb2 '▓' dark shade
    0x2502,  // 0xb3 '│' box drawings light vertical
    0x2524,  // 0xb4 '┤' box drawings light vertical and left
    0x2561,  // 0xb5 '╡' box drawings vertical single and left double
    0x2562,  // 0xb6 '╢' box drawings vertical double and left single
    0x2556,  // 0xb7 '╖' box drawings down double and left single
    0x2555,  // 0xb8 '╕' box drawings down single and left double
    0x2563,  // 0xb9 '╣' box drawings double vertical and left
    0x2551,  // 0xba '║' box drawings double vertical
    0x2557,  // 0xbb '╗' box drawings double down and left
    0x255D,  // 0xbc '╝' box drawings double up and left
    0x255C,  // 0xbd '╜' box drawings up double and left single
    0x255B,  // 0xbe '╛' box drawings up single and left double
    0x2510,  // 0xbf '┐' box drawings light down and left
    0x2514,  // 0xc0 '└' box drawings light up and right
    0x2534,  // 0xc1 '┴' box drawings light up and horizontal
    0x252C,  // 0xc2 '┬' box drawings light down and horizontal
    0x251C,  // 0xc3 '├' box drawings light vertical and right
    0x2500,  // 0xc4 '─' box drawings light horizontal
    0x253C,  // 0xc5 '┼' box drawings light vertical and horizontal
    0x255E,  // 0xc6 '╞' box drawings vertical single and right double
    0x255F,  // 0xc7 '╟' box drawings vertical double and right single
    0x255A,  // 0xc8 '╚' box drawings double up and right
    0x2554,  // 0xc9 '╔' box drawings double down and right
    0x2569,  // 0xca '╩' box drawings double up and horizontal
    0x2566,  // 0xcb '╦' box drawings double down and horizontal
    0x2560,  // 0xcc '╠' box drawings double vertical and right
    0x2550,  // 0xcd '═' box drawings double horizontal
    0x256C,  // 0xce '╬' box drawings double vertical and horizontal
    0x2567,  // 0xcf '╧' box drawings up single and horizontal double
    0x2568,  // 0xd0 '╨' box drawings up double and horizontal single
    0x2564,  // 0xd1 '╤' box drawings down single and horizontal double
    0x2565,  // 0xd2 '╥' box drawings down double and horizontal single
    0x2559,  // 0xd3 '╙' box drawings up double and right single
    0x2558,  // 0xd4 '╘' box drawings up single and right double
    0x2552,  // 0xd5 '╒' box drawings down single and right double
    0x2553,  // 0xd6 '╓' box drawings down double and right single
    0x256B,  // 0xd7 '╫' box drawings vertical double and horizontal single
    0x256A,  // 0xd8 '╪' box drawings vertical single and horizontal double
    0x2518,  // 0xd9 '┘' box drawings light up and left
    0x250C,  // 0xda '┌' box drawings light down and right
    0x2588,  // 0xdb '█' full block
    0x2584,  // 0xdc '▄' lower half block
    0x258C,  // 0xdd '▌' left half block
    0x2590,  // 0xde '▐' right half block
    0x2580,  // 0xdf '▀' upper half block
    0x03B1,  // 0xe0 'α' greek small letter alpha
    0x00DF,  // 0xe1 'ß' latin small letter sharp s
    0x0393,  // 0xe2 'Γ' greek capital letter gamma
    0x03C0,  // 0xe3 'π' greek small letter pi
    0x03A3,  // 0xe4 'Σ' greek capital letter sigma
    0x03C3,  // 0xe5 'σ' greek small letter sigma
    0x00B5,  // 0xe6 'µ' micro sign
    0x03C4,  // 0xe7 'τ' greek small letter tau
    0x03A6,  // 0xe8 'Φ' greek capital letter phi
    0x0398,  // 0xe9 'Θ' greek capital letter theta
    0x03A9,  // 0xea 'Ω' greek capital letter omega
    0x03B4,  // 0xeb 'δ' greek small letter delta
    0x221E,  // 0xec '∞' infinity
    0x03C6,  // 0xed 'φ' greek small letter phi
    0x03B5,  // 0xee 'ε' greek small letter epsilon
    0x2229,  // 0xef '∩' intersection
    0x2261,  // 0xf0 '≡' identical to
    0x00B1,  // 0xf1 '±' plus-minus sign
    0x2265,  // 0xf2 '≥' greater-than or equal to
    0x2264,  // 0xf3 '≤' less-than or equal to
    0x2320,  // 0xf4 '⌠' top half integral
    0x2321,  // 0xf5 '⌡' bottom half integral
    0x00F7,  // 0xf6 '÷' division sign
    0x2248,  // 0xf7 '≈' almost equal to
    0x00B0,  // 0xf8 '°' degree sign
    0x2219,  // 0xf9 '∙' bullet operator
    0x00B7,  // 0xfa '·' middle dot
    0x221A,  // 0xfb '√' square root
    0x207F,  // 0xfc 'ⁿ' superscript latin small letter n
    0x00B2,  // 0xfd '²' superscript two
    0x25A0,  // 0xfe '■' black square
    0x00A0,  // 0xff no-break space
};

int cp437_from_unicode(char32_t code_point)
{
    if (code_point == 0) return -1;
    for (int byte = 0; byte < 256; byte++)
        if (cp437_glyphs[byte] == code_point) return byte;
    return -1;
}

int cp437_utf8(uint8_t byte, char* out)
{
    const char32_t code_point = byte == 0 ? U' ' : cp437_glyphs[byte];
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (code_point >> 12));
    out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
}

int utf8_character(const uint8_t* bytes, int length, char32_t& code_point)
{
    const uint8_t lead = bytes[0];
    int size = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code_point = lead & 0x07;
    } else {
        return -1;
    }
    for (int i = 1; i < size; i++) {
        if (i == length) return 0;
        if ((bytes[i] & 0xC0) != 0x80) return -1;
        code_point = (code_point << 6) | (bytes[i] & 0x3F);
    }
    return size;
}
