// Colours and attributes.
#include "screen/colours.h"

#include "pc/pc.h"

ColourState colours;

uint8_t colour_attribute(uint8_t foreground, uint8_t background)
{
    // For example, foreground 2 on background 1 gives 0x12. A blinking foreground 16-31 adds 112
    // more, so 18 on background 1 gives 16 + 18 + 112 = 146 = 0x92, colour 2 with bit 7 set.
    const unsigned base = static_cast<unsigned>(background << 4) + foreground;
    return static_cast<uint8_t>(foreground < 16 ? base : base + 112);
}

void set_colours(int foreground, int background, int border)
{
    colours.foreground = static_cast<uint8_t>(foreground);
    colours.background = static_cast<uint8_t>(background);
    colours.border = static_cast<uint8_t>(border);
    colours.attribute = colour_attribute(colours.foreground, colours.background);
    set_border(colours.border);
}

void clear_screen()
{
    // The window covers the whole screen with 0-based corners, blanked in the current attribute.
    bios_scroll_up(0, colours.attribute, 0, 0, pc_rows - 1, pc_columns - 1);
    set_border(colours.border);
}

void set_border(int border) { bios_set_border(static_cast<uint8_t>(border)); }

void attr_split(int attribute, int& foreground, int& background)
{
    // This is the inverse of colour_attribute. For example, 146 gives background 1 and foreground
    // 146 - 16 - 112 = 18, which is colour 2 blinking.
    if (attribute < 128) {
        background = attribute / 16;
        foreground = attribute - background * 16;
    } else {
        background = (attribute - 128) / 16;
        foreground = attribute - background * 16 - 112;
    }
}
