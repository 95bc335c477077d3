// F6 and F8: the box with its frame moved, or a copy of it, one cell per arrow; what the moved
// box uncovers, the bumps at the screen's edges, the keys that do nothing, the tunes and help.
#include "commands/box_move.h"
#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/box_pictures.h"
#include "tests/command_scenes.h"
#include "tests/editor_harness.h"

namespace {

// The picture a move or copy ends with: the picture as the mode began (blank on the box and
// its ring for a move), with the box and its ring from there laid rows and columns away.
ScreenImage moved_picture(const ScreenImage& before, const BoxRegion& from, int rows, int columns, bool move,
                          uint8_t attribute)
{
    ScreenImage expected = before;
    for (int row = from.top - 1; row <= from.bottom + 1; row++) {
        for (int column = from.left - 1; column <= from.right + 1; column++) {
            if (!move) break;
            expected.bytes[cell_offset(row, column)] = 32;
            expected.bytes[attr_offset(row, column)] = attribute;
        }
    }
    for (int row = from.top - 1; row <= from.bottom + 1; row++) {
        for (int column = from.left - 1; column <= from.right + 1; column++) {
            expected.bytes[cell_offset(row + rows, column + columns)] =
                before.bytes[cell_offset(row, column)];
            expected.bytes[attr_offset(row + rows, column + columns)] =
                before.bytes[attr_offset(row, column)];
        }
    }
    return expected;
}

class MoveBoxTest : public EditorTest {
protected:
    ScreenImage before;

    // A box of rows top to bottom, columns left to right, framed, on the pattern.
    void frame_box(int top, int left, int bottom, int right)
    {
        select_line_style(1);
        fill_display_with_pattern();
        set_colours(14, 1, 0);
        draw_frame(top - 1, left - 1, bottom + 1, right + 1);
        set_colours(10, 4, 0);
        box = BoxRegion{true, static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                        static_cast<uint8_t>(bottom), static_cast<uint8_t>(right)};
        set_cursor(top + 1, left + 2);
        save_screen(before);
    }

    // Runs the mode with these keys typed, then its end key; false when the keys ran out.
    bool run_mode(bool move, const std::vector<PcKey>& keys)
    {
        for (const PcKey& key : keys) type_key(key.character, key.scan);
        type_extended(move ? scan_f6 : scan_f8);
        return run_until_keys_run_out([move] { move_box(move); }) == code_returned;
    }

    ::testing::AssertionResult shows(const ScreenImage& expected)
    {
        ScreenImage after;
        save_screen(after);
        return same_picture(expected, after);
    }
};

const PcKey up{0, scan_up};
const PcKey down{0, scan_down};
const PcKey left{0, scan_left};
const PcKey right{0, scan_right};

TEST_F(MoveBoxTest, EachArrowMovesTheBoxOneCell)
{
    struct Case {
        const char* what;
        bool move;
        std::vector<PcKey> keys;
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"move up", true, {up}, -1, 0},
        {"move down", true, {down}, 1, 0},
        {"move left", true, {left}, 0, -1},
        {"move right", true, {right}, 0, 1},
        {"copy up", false, {up}, -1, 0},
        {"copy down", false, {down}, 1, 0},
        {"copy left", false, {left}, 0, -1},
        {"copy right", false, {right}, 0, 1},
        {"move across and back over its start", true, {right, right, down, left, left, left, up, up}, -1, -1},
        {"copy across and back over the first",
         false,
         {right, right, down, left, left, left, up, up},
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_editor();
        frame_box(8, 20, 12, 40);
        const BoxRegion start = box;
        ASSERT_TRUE(run_mode(c.move, c.keys));
        EXPECT_TRUE(shows(moved_picture(before, start, c.rows, c.columns, c.move, 0x4A)));
        EXPECT_TRUE(box.box_mode);
        EXPECT_EQ(box.top, start.top + c.rows);
        EXPECT_EQ(box.bottom, start.bottom + c.rows);
        EXPECT_EQ(box.left, start.left + c.columns);
        EXPECT_EQ(box.right, start.right + c.columns);
        EXPECT_EQ(cursor_position(), std::make_pair(9 + c.rows, 22 + c.columns));
        EXPECT_EQ(colours.attribute, 0x4A);
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(MoveBoxTest, TheScreenEdgesBump)
{
    struct Case {
        const char* what;
        int top, left, bottom, right;
        PcKey blocked;
        PcKey free;
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"frame on row 1", 2, 20, 5, 40, up, down, 1, 0},
        {"frame on row 25", 21, 20, 24, 40, down, up, -1, 0},
        {"frame on column 1", 8, 2, 12, 20, left, right, 0, 1},
        {"frame on column 80", 8, 60, 12, 79, right, left, 0, -1},
    };
    for (bool move : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            fresh_editor();
            frame_box(c.top, c.left, c.bottom, c.right);
            const BoxRegion start = box;
            ASSERT_TRUE(run_mode(move, {c.blocked}));
            EXPECT_TRUE(shows(before));
            EXPECT_EQ(box.top, start.top);
            EXPECT_EQ(box.left, start.left);
            const int start_tones = move ? 4 : 8;
            ASSERT_GT(pc.speaker.tone_count, start_tones);
            EXPECT_EQ(tones_since(start_tones)[0], note(3));

            ASSERT_TRUE(run_mode(move, {c.free}));
            EXPECT_EQ(box.top, start.top + c.rows);
            EXPECT_EQ(box.left, start.left + c.columns);
        }
    }
}

TEST_F(MoveBoxTest, CopyEndedAtOnceLeavesThePicture)
{
    frame_box(8, 20, 12, 40);
    ASSERT_TRUE(run_mode(false, {}));
    EXPECT_TRUE(shows(before));
    EXPECT_EQ(tones_since(0),
              (std::vector<int>{note(523), note(659), note(784), note(1047), note(523), note(659), note(784),
                                note(1047), note(1047), note(784), note(659), note(523), note(1047),
                                note(784), note(659), note(523)}));
}

TEST_F(MoveBoxTest, OtherKeysDoNothing)
{
    frame_box(8, 20, 12, 40);
    ASSERT_TRUE(
        run_mode(true, {{'x', 0}, {13, 0}, {27, 0}, {'8', 0}, {0, scan_f8}, {0, scan_f7}, {0, scan_home}}));
    EXPECT_TRUE(shows(before));
    EXPECT_EQ(tones_since(0), (std::vector<int>{note(523), note(659), note(784), note(1047), note(1047),
                                                note(784), note(659), note(523)}));
    fresh_editor();
    frame_box(8, 20, 12, 40);
    ASSERT_TRUE(run_mode(false, {{0, scan_f6}, right}));  // F6 does not end a copy
    EXPECT_EQ(box.left, 21);
}

TEST_F(MoveBoxTest, WithoutBoxModeBeeps)
{
    frame_box(8, 20, 12, 40);
    box = BoxRegion{};
    type_extended(scan_right);
    move_box(true);
    EXPECT_EQ(bell_count(), 1);
    EXPECT_EQ(pc.keyboard.count, 1);
    EXPECT_TRUE(shows(before));
}

TEST_F(MoveBoxTest, HelpFlashesTheModeAndStatusReportComesBack)
{
    frame_box(8, 20, 12, 40);
    watch_waits();
    // The status report takes the key after F2 to go away: that arrow moves nothing.
    ASSERT_TRUE(run_mode(true, {{0, scan_f1}, {0, scan_f2}, right}));
    EXPECT_TRUE(shown_while_waiting(1, "You are in MOVE BOX mode.", 1));
    EXPECT_TRUE(shown_while_waiting(1, "Use cursor keys to move box, hit F6 when done to end the move.", 1));
    EXPECT_TRUE(shows(before));
    EXPECT_EQ(cursor_position(), std::make_pair(9, 22));

    fresh_editor();
    frame_box(8, 20, 12, 40);
    watch_waits();
    ASSERT_TRUE(run_mode(false, {{0, scan_f1}}));
    EXPECT_TRUE(shown_while_waiting(1, "You are in COPY BOX mode.", 1));
    EXPECT_TRUE(
        shown_while_waiting(1, "Use cursor keys to move the copy, hit F8 when done to end the copy.", 1));
}

TEST_F(MoveBoxTest, QuietPlaybackSoundsNothingButMovesTheSame)
{
    frame_box(2, 20, 5, 40);
    key_source.quiet_playback = true;
    const BoxRegion start = box;
    ASSERT_TRUE(run_mode(true, {up, right}));
    EXPECT_TRUE(shows(moved_picture(before, start, 0, 1, true, 0x4A)));
    EXPECT_EQ(pc.speaker.tone_count, 0);
}

}  // namespace

// Keys in, picture out: Alt-W frames a box that F4 takes; text typed in it; F6 moves it two
// cells right and one down, leaving blanks; F8 copies it left until column 1 bumps, and up.
using MoveBoxJournalTest = EditorTest;

TEST_F(MoveBoxJournalTest, MovedAndCopied)
{
    const std::string alt_w = extended_key(scan_w);
    // The journal keys, not the keys of the mode tests above.
    using journal_keys::f4, journal_keys::f6, journal_keys::f8, journal_keys::up, journal_keys::down,
        journal_keys::left, journal_keys::right;
    // From (1, 1): Down to (2, 1), Right twice to (2, 3); Alt-W; to (5, 10); Enter.
    std::string keys = down + right + right + alt_w + down + down + down + right + right + right + right +
                       right + right + "\r" + down + right + f4 + "hello";
    keys += f6 + right + right + down + f6 + f8 + left + left + left + left + left + left + left + left +
            left + left + up + f8;
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(
        image_text(pictures.recorded, 1, 1, 7, 14),
        (std::vector<std::string>{"              ", "╔══════╗      ", "║hello ║═══╗  ", "║      ║lo ║  ",
                                  "╚══════╝   ║  ", "    ╚══════╝  ", "              "}));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
