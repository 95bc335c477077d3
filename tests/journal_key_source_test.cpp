// The key source: what record mode writes to the journal, what playback delivers, the ESC
// prompt with its cut, and the prompt at the journal's end with the held-back last byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "session/session_reset.h"
#include "session/undo_history.h"
#include "tests/editor_harness.h"
#include "tests/file_faults.h"

namespace {

// The question shown on row 2 when ESC is typed during a watched playback.
const std::string esc_prompt = "Main Display - (E)dit starting here, (Q)uit, (C)ontinue ===> ";
// The question shown on row 2 when a watched playback reaches the byte it holds back.
const std::string end_prompt = "* END OF MAIN DISPLAY - Q)uit, A)ppend ===> ";

// A scene that set_scene puts in place and scene_kept checks, so a test can tell that a prompt put
// back what it covered.
const TestScene scene{9, 33, colour_light_red, colour_blue, colour_cyan};

class JournalTest : public EditorTest {
protected:
    // fclose flushes what recording wrote, so read_file sees every byte; the null keeps a later
    // close from closing the stream twice.
    void close_journal()
    {
        if (key_source.journal) std::fclose(key_source.journal);
        key_source.journal = nullptr;
    }
};

// The key, or -1 when the keys ran out, or 1000 + the exit code when the program ended.
int take_key()
{
    // Stays -1 if the program stops before next_key returns.
    int key = -1;
    // run_until_keys_run_out reports code_returned when the lambda finished, keys_ran_out when the
    // program waited for a typed key none was left for, and otherwise the program's exit code.
    const int result = run_until_keys_run_out([&key] { key = next_key(); });
    if (result == code_returned) return key;
    // An exit code of 0 comes back as 1000, which the cases below expect for Quit.
    return result == keys_ran_out ? -1 : 1000 + result;
}

// Builds bytes from numbers, so a 0 byte or a scan code can stand inside the string where a string
// literal would end at the 0.
std::string bytes_of(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// The screen Quit must leave behind: every cell a space with attribute 7, and the colours back to
// 7 on 0 with border 0.
void expect_cleared_screen()
{
    // An ASSERT here returns from this helper at the first wrong cell, whose row and column it
    // reports.
    for (int row = 1; row <= pc_rows; row++)
        for (int column = 1; column <= pc_columns; column++)
            ASSERT_TRUE(cell_char(row, column) == ' ' && cell_attr(row, column) == 7) << row << "," << column;
    EXPECT_EQ(colours.foreground, 7);
    EXPECT_EQ(colours.background, 0);
    EXPECT_EQ(colours.border, 0);
}

// The program's key source and undo history start all zero; the reset must give them the start
// state the editor's first key relies on: recording, a watched playback's pace, spaces as
// themselves, every state that undo may keep.
TEST_F(JournalTest, TheResetGivesTheKeySourceAndTheHistoryTheirStartState)
{
    // Every field is first set away from its start value, so each expectation below proves the
    // reset wrote it.
    undo_history.state_limit = 0;
    undo_history.dense_steps = 0;
    key_source.recording = false;
    key_source.quiet_playback = true;
    key_source.space_substitute = 0;
    key_source.playback_pace = 0;
    key_source.outer.recording = false;
    session_reset();
    EXPECT_TRUE(key_source.recording);
    EXPECT_FALSE(key_source.quiet_playback);
    EXPECT_EQ(key_source.space_substitute, 32);
    EXPECT_EQ(key_source.playback_pace, 50u);
    EXPECT_TRUE(key_source.outer.recording);
    EXPECT_EQ(key_source.journal, nullptr);
    EXPECT_EQ(undo_history.state_limit, undo_state_capacity);
    EXPECT_EQ(undo_history.dense_steps, undo_dense_steps);
}

TEST_F(JournalTest, RecordingWritesEveryKeyAtOnceAsItsBytes)
{
    start_recording();
    type_text("ab\r");
    type_extended(scan_f2);
    type_text(" ");
    type_key(27, scan_escape);
    // An extended key is two journal bytes, 0 then the scan code, and ESC while recording is the
    // ordinary byte 27.
    const std::string expected = bytes_of({'a', 'b', '\r', 0, scan_f2, ' ', 27});
    // Each take_key delivers one byte, so the F2 key takes two turns of the loop.
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(take_key(), static_cast<uint8_t>(expected[i]));
        // On disk before the next key is read: a killed editor loses nothing.
        EXPECT_EQ(read_file("pic.8j"), expected.substr(0, i + 1));
    }
    // With the typed keys used up the program waits, and take_key reports -1.
    EXPECT_EQ(take_key(), -1);
}

TEST_F(JournalTest, PlaybackHoldsBackTheLastByteAndShowsTheEndPrompt)
{
    // Of "abc", 'a' and 'b' are delivered; 'c' is held back, and the end prompt waits for an
    // answer with position 2 and one bell.
    start_playback("abc");
    EXPECT_EQ(take_key(), 'a');
    EXPECT_EQ(take_key(), 'b');
    EXPECT_EQ(take_key(), -1);
    EXPECT_EQ(row_text(2, 2, 1 + static_cast<int>(end_prompt.size())), end_prompt);
    EXPECT_EQ(cell_attr(2, 2), 14);
    EXPECT_EQ(key_source.journal_position, 2u);
    EXPECT_EQ(pc.speaker.bells, 1);
}

TEST_F(JournalTest, AppendDeliversTheHeldBackByteThenRecordsAfterIt)
{
    start_playback("abc");
    EXPECT_EQ(take_key(), 'a');
    EXPECT_EQ(take_key(), 'b');
    set_scene(scene);
    type_when_waiting("A");
    EXPECT_EQ(take_key(), 'c');
    // append_pending stays set after the held-back byte until the next key is recorded after it.
    EXPECT_TRUE(key_source.append_pending);
    EXPECT_TRUE(key_source.recording);
    EXPECT_TRUE(scene_kept(scene));
    type_text("x");
    EXPECT_EQ(take_key(), 'x');
    EXPECT_FALSE(key_source.append_pending);
    close_journal();
    // The new key goes after the whole played-back journal, including the held-back 'c'.
    EXPECT_EQ(read_file("pic.8j"), "abcx");
}

TEST_F(JournalTest, EndPromptAnswers)
{
    struct Case {
        const char* name;
        std::vector<PcKey> keys;
        int result;  // the key delivered, or 1000 + exit code
        int bells;   // the prompt's own bell included
    };
    // A delivers the held-back 'c' and Q ends the program; any other key rings the bell once more
    // and the prompt keeps waiting, so each of those rows ends with A or Q.
    const Case cases[] = {
        {"Q", {{'Q', scan_q}}, 1000, 1},
        {"lower-case q", {{'q', scan_q}}, 1000, 1},
        {"lower-case a", {{'a', scan_a}}, 'c', 1},
        {"other letter beeps", {{'z', scan_z}, {'A', scan_a}}, 'c', 2},
        {"F1 beeps", {{0, scan_f1}, {'Q', scan_q}}, 1000, 2},
        {"ESC beeps", {{27, scan_escape}, {'Q', scan_q}}, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        start_playback("abc");
        EXPECT_EQ(take_key(), 'a');
        EXPECT_EQ(take_key(), 'b');
        type_keys_when_waiting(c.keys);
        EXPECT_EQ(take_key(), c.result);
        EXPECT_EQ(pc.speaker.bells, c.bells);
        if (c.result >= 1000) expect_cleared_screen();
        close_journal();
        // No answer changes the journal: Append only writes once a further key comes.
        EXPECT_EQ(read_file("pic.8j"), "abc");
    }
}

TEST_F(JournalTest, EndPromptDuringTheExitQuestionRestoresTheExitCommandsCopy)
{
    start_playback("ab");
    set_scene(scene);
    // The exit command's saved copy holds the scene; the question is drawn over the live screen
    // afterwards, so a prompt that restored from the live screen would fail scene_kept.
    save_screen(key_source.saved_screen);
    key_source.exit_prompt_saved = true;
    put_string("question on the screen");
    EXPECT_EQ(take_key(), 'a');
    type_when_waiting("a");
    set_cursor(9, 33);
    EXPECT_EQ(take_key(), 'b');
    EXPECT_TRUE(scene_kept(scene));
}

TEST_F(JournalTest, QuietPlaybackEndsAtTheLastByteWithoutAPrompt)
{
    // The second argument asks for quiet playback.
    start_playback("abc", true);
    set_scene(scene);
    EXPECT_EQ(take_key(), 'a');
    EXPECT_EQ(take_key(), 'b');
    // Quiet playback ends the program at the held-back byte with no prompt, no bell and no time
    // spent on the clock.
    EXPECT_EQ(take_key(), 1000);
    expect_cleared_screen();
    EXPECT_EQ(pc.speaker.bells, 0);
    EXPECT_EQ(pc.now_us, 0u);
}

TEST_F(JournalTest, PlaybackDeliversSpacesAndExtendedKeys)
{
    // The space after a 0 is a scan code of 32, not a typed space; 'z' is the held-back last byte,
    // so position stops at 5.
    start_playback(bytes_of({' ', 0, scan_up, 0, ' ', 'z'}));
    EXPECT_EQ(take_key(), ' ');
    EXPECT_EQ(take_key(), 0);
    EXPECT_EQ(take_key(), scan_up);
    EXPECT_EQ(take_key(), 0);
    EXPECT_EQ(take_key(), 32);
    EXPECT_EQ(key_source.journal_position, 5u);
}

TEST_F(JournalTest, EscPromptShowsItsQuestion)
{
    start_playback("hello");
    EXPECT_EQ(take_key(), 'h');
    type_key(27, scan_escape);
    // ESC during a watched playback stops delivery and the prompt waits, so take_key finds no key
    // and returns -1.
    EXPECT_EQ(take_key(), -1);
    EXPECT_EQ(row_text(2, 2, 1 + static_cast<int>(esc_prompt.size())), esc_prompt);
    EXPECT_EQ(cell_attr(2, 2), 14);
    EXPECT_EQ(pc.speaker.bells, 1);
}

TEST_F(JournalTest, EscPromptAnswers)
{
    struct Case {
        const char* name;
        std::vector<PcKey> keys;  // after the ESC
        int result;
        std::string journal_after;
        bool recording_after;
        int bells;
    };
    // After 'h' and 'e', Continue delivers the next byte 'l'; Edit cuts the journal after the two
    // delivered bytes and records 'x' after them; Quit ends with the journal whole.
    const Case cases[] = {
        {"Continue", {{'C', scan_c}}, 'l', "hello", false, 1},
        {"lower-case c", {{'c', scan_c}}, 'l', "hello", false, 1},
        {"Edit cuts after the delivered bytes", {{'E', scan_e}, {'x', scan_x}}, 'x', "hex", true, 1},
        {"lower-case e edits", {{'e', scan_e}, {'x', scan_x}}, 'x', "hex", true, 1},
        {"Quit", {{'Q', scan_q}}, 1000, "hello", false, 1},
        {"F1 beeps and is ignored", {{0, scan_f1}, {'c', scan_c}}, 'l', "hello", false, 2},
        {"other letters beep", {{'y', scan_y}, {'C', scan_c}}, 'l', "hello", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        start_playback("hello");
        EXPECT_EQ(take_key(), 'h');
        EXPECT_EQ(take_key(), 'e');
        set_scene(scene);
        type_key(27, scan_escape);
        for (const PcKey& key : c.keys) type_key(key.character, key.scan);
        EXPECT_EQ(take_key(), c.result);
        EXPECT_EQ(key_source.recording, c.recording_after);
        EXPECT_EQ(pc.speaker.bells, c.bells);
        if (c.result < 1000)
            EXPECT_TRUE(scene_kept(scene));
        else
            expect_cleared_screen();
        // No file of this name may be left behind by any answer.
        EXPECT_FALSE(file_exists("$$QV$$$$.$$$"));
        close_journal();
        EXPECT_EQ(read_file("pic.8j"), c.journal_after);
    }
}

TEST_F(JournalTest, EscIsDiscardedInsideAnAltCommandAndInQuietPlayback)
{
    struct Case {
        const char* name;
        uint8_t alt_command;
        bool quiet;
    };
    // An in_alt_command of 1 stands for an Alt command running; the second case runs quiet with
    // none.
    const Case cases[] = {{"Alt command running", 1, false}, {"quiet playback", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        start_playback("hello", c.quiet);
        key_source.in_alt_command = c.alt_command;
        EXPECT_EQ(take_key(), 'h');
        set_scene(scene);
        type_key(27, scan_escape);
        EXPECT_EQ(take_key(), 'e');
        // The ESC is taken out of the keyboard and dropped: no prompt, no bell, the scene as it
        // was, and playback goes on with 'e'.
        EXPECT_EQ(pc.keyboard.count, 0);
        EXPECT_TRUE(scene_kept(scene));
        EXPECT_EQ(pc.speaker.bells, 0);
        EXPECT_FALSE(key_source.recording);
    }
}

TEST_F(JournalTest, KeysTypedDuringPlaybackAreNeitherDeliveredNorRecorded)
{
    start_playback("hello");
    EXPECT_EQ(take_key(), 'h');
    // A key typed during playback is taken from the keyboard and dropped; the journal still
    // delivers 'e'.
    type_text("x");
    EXPECT_EQ(take_key(), 'e');
    EXPECT_EQ(pc.keyboard.count, 0);
    type_key(27, scan_escape);
    // E answers the prompt and 'y' is recorded after the delivered "he".
    type_text("Ey");
    EXPECT_EQ(take_key(), 'y');
    close_journal();
    EXPECT_EQ(read_file("pic.8j"), "hey");
}

TEST_F(JournalTest, EditAtTheFirstByteLeavesAnEmptyJournal)
{
    start_playback("hello");
    type_key(27, scan_escape);
    // With ESC before any byte is delivered the cut is at 0, so the journal holds only the new
    // key.
    type_text("Ez");
    EXPECT_EQ(take_key(), 'z');
    close_journal();
    EXPECT_EQ(read_file("pic.8j"), "z");
}

// A journal that cannot be cut must not get the new keys appended to it whole: the program ends
// with its message, the journal untouched.
TEST_F(JournalTest, JournalThatCannotBeCutEndsTheProgramAndStaysWhole)
{
    start_playback("hello");
    EXPECT_EQ(take_key(), 'h');
    type_key(27, scan_escape);
    type_text("E");
    int result = {};
    {
        // The block limits the refused create to this one take_key.
        const FileFaults refused(FileFault::create, "pic.8j");
        result = take_key();
    }
    EXPECT_EQ(result, 1000);
    EXPECT_EQ(row_text(2, 2, 30), "Can't create new journal file");
    // The program ends with its message and the journal keeps all five bytes.
    EXPECT_EQ(read_file("pic.8j"), "hello");
}

// The cut is made in place: the journal keeps its mode and its other names.
TEST_F(JournalTest, CutKeepsTheJournalsModeAndLinks)
{
    start_playback("hello");
    ASSERT_EQ(chmod("pic.8j", 0640), 0);
    // A second hard link to the journal: it only shows the cut if the cut changes the same file
    // rather than putting a new one in its place.
    ASSERT_EQ(link("pic.8j", "other.8j"), 0);
    EXPECT_EQ(take_key(), 'h');
    EXPECT_EQ(take_key(), 'e');
    type_key(27, scan_escape);
    type_text("E!");
    EXPECT_EQ(take_key(), '!');
    close_journal();
    EXPECT_EQ(read_file("pic.8j"), "he!");
    EXPECT_EQ(read_file("other.8j"), "he!");
    struct stat status {};
    ASSERT_EQ(stat("pic.8j", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(file_exists("$$QV$$$$.$$$"));
}

TEST_F(JournalTest, JournalOnAnotherFileSystemIsCut)
{
    // mkdtemp fills in the X's with a new folder; the test is skipped where /dev/shm cannot hold
    // one.
    char pattern[] = "/dev/shm/tessed-journal.XXXXXX";
    if (!mkdtemp(pattern)) GTEST_SKIP() << "no second file system at /dev/shm";
    const std::string elsewhere = std::string(pattern) + "/pic.8j";
    write_file(elsewhere, "hello");
    // The journal is set up by hand in playback, with its length of 5, since it lies outside the
    // test's folder.
    std::snprintf(key_source.journal_name, sizeof key_source.journal_name, "%s", elsewhere.c_str());
    key_source.journal = std::fopen(key_source.journal_name, "rb");
    key_source.journal_length = 5;
    key_source.recording = false;
    EXPECT_EQ(take_key(), 'h');
    EXPECT_EQ(take_key(), 'e');
    type_key(27, scan_escape);
    type_text("E!");
    EXPECT_EQ(take_key(), '!');
    close_journal();
    EXPECT_EQ(read_file(elsewhere), "he!");
    EXPECT_FALSE(file_exists("$$QV$$$$.$$$"));
    std::filesystem::remove_all(pattern);
}

TEST_F(JournalTest, ESCBetweenTheBytesOfAnExtendedKeyWaitsForTheKeysEnd)
{
    // ESC arrives after the 0 of an extended key: the scan code still comes, then the prompt,
    // and the cut keeps the whole key.
    start_playback(bytes_of({'a', 0, scan_right, 'b', 'c'}));
    EXPECT_EQ(take_key(), 'a');
    EXPECT_EQ(take_key(), 0);
    type_key(27, scan_escape);
    EXPECT_EQ(take_key(), scan_right);
    // The ESC prompt waits until the scan code is delivered, and recording starts only after Edit.
    EXPECT_FALSE(key_source.recording);
    type_when_waiting("Ez");
    EXPECT_EQ(take_key(), 'z');
    EXPECT_TRUE(key_source.recording);
    close_journal();
    // The cut keeps the whole Right key, 0 and scan code, before the new 'z'.
    EXPECT_EQ(read_file("pic.8j"), bytes_of({'a', 0, scan_right, 'z'}));
}

// The virtual clock's time that taking count keys costs.
uint64_t microseconds_for(int count)
{
    const uint64_t start = pc.now_us;
    // Each of the count takes must deliver a key, not run out or end the program.
    for (int i = 0; i < count; i++) EXPECT_GE(take_key(), 0);
    return pc.now_us - start;
}

TEST_F(JournalTest, WatchedPlaybackIsPacedOnTheClock)
{
    struct Case {
        const char* name;
        uint32_t pace;
        bool quiet;
        uint64_t fifty_keys_us;
    };
    // At the default pace 50 keys take one second; at 10 keys a second five; pace 0 and quiet
    // playback spend no time.
    const Case cases[] = {
        {"the default pace", default_pace, false, 1000000},
        {"ten keys a second", 10, false, 5000000},
        {"as fast as the machine goes", 0, false, 0},
        {"quiet playback is never paced", default_pace, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        key_source.playback_pace = c.pace;
        // Sixty bytes, so that the fifty taken never reach the held-back end.
        start_playback(std::string(60, 'k'), c.quiet);
        begin_playback(c.quiet);
        EXPECT_EQ(microseconds_for(50), c.fifty_keys_us);
        close_journal();
    }
}

// Reads of the clock through the binding, which the terminal serves from the time of day.
int clock_reads = 0;

uint64_t counted_clock()
{
    // Counts each read and hands back the virtual time unchanged.
    clock_reads++;
    return pc.now_us;
}

TEST_F(JournalTest, AsFastAsTheMachineGoesTheKeysNeverAskTheClock)
{
    key_source.playback_pace = 0;
    start_playback(std::string(60, 'k'));
    begin_playback(false);
    // The clock is swapped in after begin_playback, so only reads made while keys are taken are
    // counted.
    pc_binding.clock_us = counted_clock;
    clock_reads = 0;
    // Doubling a pace of 0 leaves it 0, and the '+' is still taken out of the keyboard.
    pc_push_key('+', 0);  // taken by the pacing, and the pace stays as fast as it goes
    EXPECT_EQ(microseconds_for(50), 0u);
    EXPECT_EQ(clock_reads, 0);
    EXPECT_EQ(pc.pace.keys_per_second, 0u);
    EXPECT_EQ(pc.keyboard.count, 0);
}

TEST_F(JournalTest, AnExtendedKeyIsPacedAsOneKeyAndCountedAsOne)
{
    // Two extended keys and two letters are four keys; 'b' is held back.
    start_playback(bytes_of({0, scan_right, 0, scan_right, 'a', 'b'}));
    begin_playback(false);
    EXPECT_EQ(pc.status.mode, run_playing);
    EXPECT_EQ(pc.status.keys, 4u);
    // Four bytes make two keys: 2 × 1000000 / 50 = 40000 microseconds, and the status counts key
    // 2.
    EXPECT_EQ(microseconds_for(4), 2 * 1000000u / default_pace);
    EXPECT_EQ(pc.status.key, 2u);
    EXPECT_EQ(microseconds_for(1), 1000000u / default_pace);
    EXPECT_EQ(pc.status.key, 3u);
}

TEST_F(JournalTest, TheKeysToPlayAreCountedAsTheyWillBeTaken)
{
    // The journal is read in blocks of 65536 bytes: an extended key may straddle two.
    const std::string long_run(65535, 'x');
    struct Case {
        const char* name;
        std::string journal;
        uint32_t keys;
    };
    // 65535 x's fill all but the last byte of the first block, so the 0 of the next key ends that
    // block and its scan code starts the second; 65535 + 1 + 1 = 65537. With one x fewer the
    // extended key ends the first block exactly: 65534 + 1 + 1 = 65536. A 0 as the journal's last
    // byte counts as a key of its own.
    const Case cases[] = {
        {"typed and extended keys", bytes_of({'a', 0, scan_up, 'b'}), 3},
        {"a 0 as the scan code", bytes_of({0, 0, 'a'}), 2},
        {"a 0 at the end, its scan code never written", bytes_of({'a', 0, 0, 0}), 3},
        {"an extended key across two blocks", long_run + bytes_of({0, scan_up, 'y'}), 65537},
        {"a 0 scan code across two blocks", long_run + bytes_of({0, 0, 'y'}), 65537},
        {"a block ending in a whole extended key", long_run.substr(1) + bytes_of({0, scan_up, 'y'}), 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        start_playback(c.journal);
        begin_playback(false);
        EXPECT_EQ(pc.status.keys, c.keys);
        close_journal();
    }
}

TEST_F(JournalTest, PlusAndMinusChangeThePaceAndNeverReachTheEditor)
{
    start_playback(std::string(60, 'k'));
    begin_playback(false);
    // At 50 keys a second, 10 keys take 200000 microseconds; '+' doubles to 100 and two '-' halve
    // to 25.
    EXPECT_EQ(microseconds_for(10), 200000u);
    pc_push_key('+', 0);
    EXPECT_EQ(pc.keyboard.count, 0);
    EXPECT_EQ(microseconds_for(10), 100000u);
    pc_push_key('-', 0);
    pc_push_key('-', 0);
    EXPECT_EQ(microseconds_for(10), 400000u);
    // Halving and doubling come back to the paces they left, and stop at the ends.
    std::vector<uint32_t> paces;
    // From 25: '-' gives 12, and the two '+' give 25 and 50, not 24 and 48, so the paces follow
    // fixed stops.
    for (const char key : std::string("-++") + std::string(20, '+') + "-" + std::string(20, '-') + "+") {
        pc_push_key(static_cast<uint8_t>(key), 0);
        paces.push_back(pc.pace.keys_per_second);
    }
    EXPECT_EQ(std::vector<uint32_t>(paces.begin(), paces.begin() + 3), (std::vector<uint32_t>{12, 25, 50}));
    // Twenty doublings from 50 pass the fastest stop, which holds, and one '-' from it gives 6400.
    EXPECT_EQ(paces[22], fastest_pace);
    EXPECT_EQ(paces[23], 6400u);
    EXPECT_EQ(paces[43], slowest_pace);
    EXPECT_EQ(paces[44], 3u);  // 50 / 16
    EXPECT_EQ(pc.keyboard.count, 0);
    // Edit starting here ends the pacing: + is a key again.
    type_key(27, scan_escape);
    type_when_waiting("E+");
    EXPECT_EQ(take_key(), '+');
    EXPECT_FALSE(pc.pace.on);
    EXPECT_EQ(pc.status.mode, run_recording);
}

}  // namespace

// A typed letter comes with scan 0 and an extended key with character 0, each as one KeyPress.
TEST_F(EditorTest, KeyPressesComeWholeFromTheKeySource)
{
    type_text("n");
    type_extended(scan_up);
    const KeyPress letter = next_key_press();
    const KeyPress arrow = next_key_press();
    EXPECT_EQ(letter.character, 'n');
    EXPECT_EQ(letter.scan, 0);
    EXPECT_EQ(arrow.character, 0);
    EXPECT_EQ(arrow.scan, scan_up);
}

namespace {

// A test binding's key delivery, and an ESC pushed as soon as the playback has delivered
// esc_after bytes.
bool (*serve_keys)(bool block) = nullptr;
// The number of delivered journal bytes at which the ESC is pushed.
uint32_t esc_after = 0;
// Keeps the ESC to a single push for the whole run.
bool esc_pushed = false;

bool serve_keys_with_esc(bool block)
{
    // Only during playback, once the position reaches esc_after, and only once; then the binding's
    // own delivery runs.
    if (!key_source.recording && key_source.journal_position >= esc_after && !esc_pushed) {
        esc_pushed = true;
        pc_push_key(27, scan_escape);
    }
    return serve_keys(block);
}

}  // namespace

TEST_F(EditorTest, AnEditBegunBetweenTheBytesOfAKeyReplaysToTheSamePicture)
{
    write_file("pic.8d", picture_bytes(' ', 7));
    write_file("pic.8db", picture_bytes(' ', 7));
    // The journal: "ab", the Right key as 0 and its scan code, then "cdef".
    write_file("pic.8j", std::string("ab") + '\0' + static_cast<char>(scan_right) + "cdef");
    serve_keys = pc_binding.fetch_keys;
    pc_binding.fetch_keys = serve_keys_with_esc;
    esc_after = 3;  // "ab" and the 0 of Right
    esc_pushed = false;
    // Edit starting here, type, save, leave.
    type_when_waiting("EXY");
    type_extended_when_waiting(scan_s);
    type_when_waiting("\r");
    type_extended_when_waiting(scan_x);
    type_when_waiting("y\r");
    EXPECT_EQ(run_editor({"pic", "/P"}), 0);
    const std::string journal_bytes = read_file("pic.8j");
    // The ESC pushed after the 0 still lets the scan code through, so the cut keeps all of Right
    // and "XY" follows it.
    EXPECT_EQ(journal_bytes.substr(0, 6), std::string("ab") + '\0' + static_cast<char>(scan_right) + "XY");
    const std::string saved = read_file("pic.8d");
    EXPECT_EQ(saved.substr(0, 10), "a\ab\a \aX\aY\a");  // the cells of row 1, in light grey

    // The picture is spoiled with Z's so that only a replay from the journal can bring back the
    // saved cells.
    write_file("pic.8d", picture_bytes('Z', 7));
    fresh_editor();
    EXPECT_EQ(run_editor({"pic", "/N"}), 0);
    // A quiet replay rebuilds the same picture and leaves the journal's bytes as they were.
    EXPECT_EQ(read_file("pic.8d"), saved);
    EXPECT_EQ(read_file("pic.8j"), journal_bytes);
}
