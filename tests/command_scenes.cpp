// Alt commands watched at every wait; each distinct picture is kept once.
#include "tests/command_scenes.h"

#include <cstring>
#include <vector>

namespace {

// The pictures seen at waits, filled by keep_picture and read by the queries below; watch_waits
// empties it.
std::vector<ScreenImage> pictures;

// A throttled showing is a playback's keyboard check, not a wait.
void keep_picture(bool throttled)
{
    if (throttled) return;
    ScreenImage now;
    std::memcpy(now.bytes, pc_display_memory(), sizeof now.bytes);
    // Only the newest picture is compared, so a display that goes A, B, A keeps three pictures,
    // while an unchanged one is kept once.
    if (!pictures.empty() && std::memcmp(pictures.back().bytes, now.bytes, sizeof now.bytes) == 0) return;
    pictures.push_back(now);
}

// Compares only the character bytes of text, from column onward; the attribute overload checks
// just the first cell.
bool picture_shows(const ScreenImage& picture, int row, const std::string& text, int column)
{
    for (size_t i = 0; i < text.size(); i++)
        if (picture.bytes[cell_offset(row, column + static_cast<int>(i))] != static_cast<uint8_t>(text[i]))
            return false;
    return true;
}

}  // namespace

void SceneTest::SetUp()
{
    CommandTest::SetUp();
    watch_waits();
}

// A zero byte followed by another byte becomes one extended key with that byte as its scan code,
// as extended_key builds it. A zero at the very end stays a plain key 0, so "\0" + scan + "x"
// gives two keys.
bool SceneTest::press_alt_watched(uint8_t scan, const std::string& keys)
{
    std::vector<PcKey> typed;
    for (size_t i = 0; i < keys.size(); i++) {
        const uint8_t byte = static_cast<uint8_t>(keys[i]);
        if (byte == 0 && i + 1 < keys.size())
            typed.push_back(PcKey{0, static_cast<uint8_t>(keys[++i])});
        else
            typed.push_back(PcKey{byte, 0});
    }
    type_keys_when_waiting(typed);
    return press_alt(scan);
}

void watch_waits()
{
    pictures.clear();
    // Replaces any earlier present hook; each wait then passes its throttle flag to keep_picture.
    pc_binding.present = keep_picture;
}

bool shown_while_waiting(int row, const std::string& text, int column)
{
    for (const ScreenImage& picture : pictures)
        if (picture_shows(picture, row, text, column)) return true;
    return false;
}

bool shown_while_waiting(int row, const std::string& text, int column, uint8_t attribute)
{
    for (const ScreenImage& picture : pictures)
        if (picture_shows(picture, row, text, column) && picture.bytes[attr_offset(row, column)] == attribute)
            return true;
    return false;
}

const std::vector<ScreenImage>& pictures_while_waiting() { return pictures; }

std::string extended_key(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

std::string repeated(const std::string& key, int n)
{
    std::string keys;
    for (int i = 0; i < n; i++) keys += key;
    return keys;
}
