// The state the editor publishes for the status line at each key it asks for: what the keys go
// to, the picture's cursor and attribute under a prompt, the words for refusals that are only a
// bell, and the message after a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "tests/editor_harness.h"

namespace {

std::string repeated(const std::string& key, int times)
{
    std::string keys;
    for (int i = 0; i < times; i++) keys += key;
    return keys;
}

class StatusState : public EditorTest {
protected:
    PcStatus seen;
    std::pair<int, int> cursor_seen;  // the display's cursor then

    // Runs the editor on a new picture with keys typed ahead, and keeps the state published
    // when it next waits for a key.
    void run_and_look(const std::string& journal_keys)
    {
        // The run before left its journal unfinished: no recovery question here.
        std::filesystem::remove("pic.8j");
        type_journal(journal_keys);
        type_when_waiting("\r", [this] {
            seen = pc.status;
            cursor_seen = cursor_position();
        });
        EXPECT_EQ(run_editor({"pic"}), -1);
    }
};

TEST_F(StatusState, WhatTheKeysGoTo)
{
    const struct {
        const char* what;
        std::string keys;
        PcActivity activity;
        const char* name;
    } cases[] = {
        {"the command loop", "", activity_editing, ""},
        {"paint", extended_key(scan_p) + "p", activity_paint, "PAINT/DRAW"},
        {"draw", extended_key(scan_p) + "d*y", activity_draw, "PAINT/DRAW"},
        {"Alt-W's corner", extended_key(scan_w), activity_make_window, "MAKE WINDOW"},
        {"Alt-Y's corner", extended_key(scan_y), activity_temp_window, "TEMP WINDOW"},
        {"Alt-M's target", extended_key(scan_m), activity_line_target, "MOVE LINE"},
        {"Alt-F's question", extended_key(scan_f), activity_prompt, "FIND"},
        {"Alt-P's question", extended_key(scan_p), activity_prompt, "PAINT/DRAW"},
        {"F9's question", extended_key(scan_f9), activity_prompt, "LINE STYLE"},
        {"F1's help", extended_key(scan_f1), activity_help, ""},
        {"F2's report", extended_key(scan_f2), activity_help, ""},
    };
    for (const auto& c : cases) {
        fresh_editor();
        run_and_look(c.keys);
        EXPECT_EQ(seen.activity, c.activity) << c.what;
        EXPECT_STREQ(seen.name ? seen.name : "", c.name) << c.what;
    }
    fresh_editor();
    run_and_look(extended_key(scan_p) + "d*y");
    EXPECT_EQ(seen.draw_character, '*');
}

// Under a prompt the status line keeps the picture's cursor and attribute, not the prompt's.
TEST_F(StatusState, APromptShowsThePicturesCursor)
{
    run_and_look(repeated(journal_keys::down, 4) + repeated(journal_keys::right, 6) + extended_key(scan_f) +
                 "ab");
    EXPECT_EQ(seen.activity, activity_prompt);
    EXPECT_EQ(seen.cursor_row, 5);
    EXPECT_EQ(seen.cursor_column, 7);
    EXPECT_EQ(seen.attribute, 7);
    EXPECT_NE(cursor_seen, std::make_pair(5, 7));  // the display's cursor stands in the prompt
}

TEST_F(StatusState, WordsForTheBells)
{
    const struct {
        const char* what;
        std::string keys;
        const char* message;
    } cases[] = {
        {"find, not found", extended_key(scan_f) + "zz\r", "Not found"},
        {"insert into a full row", std::string(80, 'x') + journal_keys::up + extended_key(scan_insert) + "y",
         "Row full"},
        {"insert at the right edge", extended_key(scan_insert) + "\ty", "At the edge"},
        {"a save", extended_key(scan_s) + "\r", "Saved pic.8d"},
        {"a text file", extended_key(scan_t) + "pic.txt\r", "Screen saved as ASCII text file"},
    };
    for (const auto& c : cases) {
        fresh_editor();
        run_and_look(c.keys);
        EXPECT_STREQ(seen.message, c.message) << c.what;
    }
}

}  // namespace
