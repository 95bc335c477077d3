// Alt-B, Alt-G and Alt-J share their questions: two typed attributes (an empty answer cancels),
// then two characters, each one key confirmed with Enter. The cells change in the working copy.
#include "commands/replace_cells.h"

#include "commands/box_cells.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"

namespace {

constexpr int attribute_prompt_columns = 40;
constexpr int character_prompt_columns = 45;

struct Replacement {
    uint8_t old_value = 0;
    uint8_t new_value = 0;
};

// The low byte of a typed answer's number, 0 when it holds none. False when the answer is
// empty: the command is cancelled.
bool read_attribute(uint8_t& attribute)
{
    char answer[answer_size] = {};
    read_answer(answer);
    attribute = static_cast<uint8_t>(answer_number(answer));
    return answer[0] != '\0';
}

bool ask_attributes(Replacement& attributes)
{
    prompt_frame(3, attribute_prompt_columns);
    prompt_line(2, "Enter attribute to change ===>");
    if (!read_attribute(attributes.old_value)) return false;
    prompt_replace(3, attribute_prompt_columns, question_colours, "Enter new attribute ===>");
    return read_attribute(attributes.new_value);
}

void show_invalid_character()
{
    prompt_replace(3, character_prompt_columns, error_colours, "\ainvalid character");
    wait_seconds(2);
}

// After the echoed character: Enter takes it, Backspace or Left asks again; other keys do nothing.
bool character_confirmed()
{
    for (;;) {
        const KeyPress key = next_key_press();
        if (key.character == 13) return true;
        if (key.character == 8 || (key.character == 0 && key.scan == scan_left)) return false;
    }
}

// One key is the character (an extended key has none: it is refused and the question asked
// again), echoed and confirmed. The first question draws the whole prompt; the second writes
// over the first's inside.
uint8_t ask_character(const char* question, bool first)
{
    for (;;) {
        if (first) {
            prompt_frame(3, character_prompt_columns);
            prompt_line(2, question);
        } else {
            prompt_replace(3, character_prompt_columns, question_colours, question);
        }
        const KeyPress key = next_key_press();
        if (key.character == 0) {
            if (!is_quiet_playback()) show_invalid_character();
            continue;
        }
        prompt_echo(key.character);
        if (character_confirmed()) return key.character;
    }
}

void ask_characters(Replacement& characters)
{
    characters.old_value = ask_character("Enter character to replace ===> ", true);
    characters.new_value = ask_character("Enter character to replace with ===> ", false);
}

}  // namespace

void change_attribute(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    Replacement attributes;
    if (ask_attributes(attributes))
        change_box_cells([&](uint8_t&, uint8_t& attribute) {
            if (attribute == attributes.old_value) attribute = attributes.new_value;
        });
    show_working_copy(scene, scene.row, scene.column);
}

void replace_character(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    Replacement characters;
    ask_characters(characters);
    change_box_cells([&](uint8_t& character, uint8_t&) {
        if (character == characters.old_value) character = characters.new_value;
    });
    show_working_copy(scene, scene.row, scene.column);
}

void replace_cell(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    Replacement attributes;
    if (ask_attributes(attributes)) {
        Replacement characters;
        ask_characters(characters);
        change_box_cells([&](uint8_t& character, uint8_t& attribute) {
            if (character != characters.old_value || attribute != attributes.old_value) return;
            character = characters.new_value;
            attribute = attributes.new_value;
        });
    }
    show_working_copy(scene, scene.row, scene.column);
}
