// Undo and redo as the user meets them: keys typed into a recording editor with the undo and
// redo keys among them. After every undo and redo the journal on disk at that moment, played
// back over the starting picture, must make the picture on the screen, cursor included: what a
// kill -9 there followed by a playback would show.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/dos_file_sandbox.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/undo_history.h"
#include "tests/editor_harness.h"
#include "tests/file_faults.h"

namespace {

const std::string undo_key = extended_key(scan_backspace);
const std::string undo_minus = extended_key(scan_alt_minus);
const std::string redo_key = extended_key(scan_alt_equals);

// The editor as an undo or redo left it, and the journal on disk then.
struct Moment {
    std::string journal;
    ScreenImage screen;
    ColourState colours;
    std::pair<int, int> cursor;
};

// The keys of a run, handed over one at a time when the editor waits, so that the moment after
// each undo and redo key can be noted.
struct RunKeys {
    std::deque<PcKey> keys;
    uint32_t escape_at = UINT32_MAX;  // in a playback, ESC is pressed once this many bytes are delivered
    bool history_key_last = false;
    std::function<void()> before_history_keys;  // runs once, before the first undo or redo key
    std::function<void()> before_first_key;     // runs once, when the first key is asked for
    std::vector<Moment> moments;
    bool (*fetch)(bool block) = nullptr;
};

RunKeys run_keys;

void note_moment()
{
    Moment moment;
    moment.journal = read_file("pic.8j");
    save_screen(moment.screen);
    moment.colours = colours;
    moment.cursor = cursor_position();
    run_keys.moments.push_back(moment);
}

bool fetch_run_keys(bool block)
{
    if (!key_source.recording && key_source.journal_position >= run_keys.escape_at) {
        run_keys.escape_at = UINT32_MAX;
        pc_push_key(27, scan_escape);
    }
    if (block && pc.keyboard.count == 0) {
        if (run_keys.history_key_last) note_moment();
        run_keys.history_key_last = false;
        if (run_keys.before_first_key) {
            run_keys.before_first_key();
            run_keys.before_first_key = nullptr;
        }
        if (!run_keys.keys.empty()) {
            const PcKey key = run_keys.keys.front();
            run_keys.keys.pop_front();
            run_keys.history_key_last =
                key.character == 0 &&
                (key.scan == scan_backspace || key.scan == scan_alt_minus || key.scan == scan_alt_equals);
            if (run_keys.history_key_last && run_keys.before_history_keys) {
                run_keys.before_history_keys();
                run_keys.before_history_keys = nullptr;
            }
            pc_push_key(key.character, key.scan);
        }
    }
    return run_keys.fetch(block);
}

class UndoTest : public EditorTest {
protected:
    // Types the journal bytes keys (with the undo and redo keys among them) into tessed pic,
    // over start (a blank new picture when empty) and with the files given beside it.
    int run(const std::string& keys, const std::string& start = "", const std::string& how = "")
    {
        if (how.empty()) std::filesystem::remove("pic.8j");
        if (start.empty())
            std::filesystem::remove("pic.8d");
        else
            write_file("pic.8d", start);
        return type_into_editor(
            keys, how.empty() ? std::vector<std::string>{"pic"} : std::vector<std::string>{"pic", how});
    }

    // Types keys into the editor started with args, over the files as they are.
    static int type_into_editor(const std::string& keys, const std::vector<std::string>& args)
    {
        const uint32_t escape_at = run_keys.escape_at;
        const std::function<void()> before = run_keys.before_history_keys;
        const std::function<void()> first = run_keys.before_first_key;
        run_keys = RunKeys{};
        run_keys.escape_at = escape_at;
        run_keys.before_history_keys = before;
        run_keys.before_first_key = first;
        for (size_t i = 0; i < keys.size(); i++) {
            const uint8_t byte = static_cast<uint8_t>(keys[i]);
            if (byte == 0 && i + 1 < keys.size())
                run_keys.keys.push_back(PcKey{0, static_cast<uint8_t>(keys[++i])});
            else
                run_keys.keys.push_back(PcKey{byte, 0});
        }
        run_keys.fetch = pc_binding.fetch_keys;
        pc_binding.fetch_keys = fetch_run_keys;
        return run_editor(args);
    }

    // Every moment noted, played back in a folder holding only the starting picture and the
    // files given, watched (then appended to, so the cursor comes back) and quietly.
    void expect_journals_replay(const std::vector<std::pair<std::string, std::string>>& files = {},
                                bool quiet_too = true)
    {
        const std::string start = read_file("pic.8db");
        ASSERT_EQ(start.size(), 4003u);
        const std::vector<Moment> moments = run_keys.moments;
        ASSERT_FALSE(moments.empty());
        for (size_t i = 0; i < moments.size(); i++) {
            SCOPED_TRACE("after history key " + std::to_string(i + 1));
            const Moment& moment = moments[i];
            for (bool quiet : {false, true}) {
                if (quiet && !quiet_too) continue;
                fresh_editor();
                for (const auto& entry : std::filesystem::directory_iterator("."))
                    std::filesystem::remove_all(entry.path());
                write_file("pic.8d", start);
                write_file("pic.8db", start);
                for (const auto& file : files) write_file(file.first, file.second);
                // Alt-A, which does nothing, is the byte the playback holds back.
                write_file("pic.8j", moment.journal + extended_key(scan_a));
                // What the replay writes (Alt-S, Alt-Q) stays in memory: no disk waits.
                dos_sandbox_on();
                if (quiet) {
                    EXPECT_EQ(run_editor({"pic", "/N"}), 0);
                    EXPECT_TRUE(same_picture(moment.screen, key_source.saved_screen)) << "/N";
                    continue;
                }
                type_when_waiting("A");
                EXPECT_EQ(run_editor({"pic", "/P"}), -1);
                ScreenImage replayed;
                save_screen(replayed);
                EXPECT_TRUE(same_picture(moment.screen, replayed)) << "/P";
                EXPECT_EQ(cursor_position(), moment.cursor);
                EXPECT_EQ(colours.foreground, moment.colours.foreground);
                EXPECT_EQ(colours.background, moment.colours.background);
                EXPECT_EQ(colours.border, moment.colours.border);
            }
        }
    }
};

TEST_F(UndoTest, TypedRunsAreUndoneAndRedoneWholeAndTheJournalFollows)
{
    const std::string right = journal_keys::right;
    EXPECT_EQ(run("abc" + right + "de" + undo_key + undo_minus + undo_key + redo_key + redo_key + redo_key),
              -1);
    EXPECT_EQ(row_text(1, 1, 8), "abc de  ");
    EXPECT_EQ(read_file("pic.8j"), "abc" + right + "de");
    // The bell of the undo at the start and of the redo with nothing left to redo.
    EXPECT_EQ(bell_count(), 2);
    const std::vector<std::string> journals = {
        "abc", "", "", "abc", "abc" + right + "de", "abc" + right + "de"};
    ASSERT_EQ(run_keys.moments.size(), journals.size());
    for (size_t i = 0; i < journals.size(); i++) EXPECT_EQ(run_keys.moments[i].journal, journals[i]) << i;
    EXPECT_EQ(picture_rows(run_keys.moments[0].screen, 1, 1).substr(0, 6), "abc   ");
    EXPECT_EQ(run_keys.moments[0].cursor, std::make_pair(1, 4));
    expect_journals_replay();
}

TEST_F(UndoTest, KeysThatChangeNothingGoWithTheStepAfterThem)
{
    const std::string keys = "ab" + journal_keys::down + extended_key(scan_f1) + "x" + extended_key(scan_f2) +
                             "x" + extended_key(scan_insert) + "cd" + undo_key;
    EXPECT_EQ(run(keys), -1);
    EXPECT_EQ(read_file("pic.8j"), "ab");
    EXPECT_EQ(row_text(2, 1, 4), "    ");
    EXPECT_EQ(cursor_position(), std::make_pair(1, 3));
    expect_journals_replay();
}

TEST_F(UndoTest, ANewStepDropsRedo)
{
    EXPECT_EQ(run("ab" + undo_key + "x" + redo_key), -1);
    EXPECT_EQ(row_text(1, 1, 3), "x  ");
    EXPECT_EQ(read_file("pic.8j"), "x");
    EXPECT_EQ(bell_count(), 1);
    expect_journals_replay();
}

TEST_F(UndoTest, CursorKeysAfterAnUndoDoNotDropRedoAndRedoPutsTheCursorBack)
{
    EXPECT_EQ(run("ab" + undo_key + journal_keys::down + journal_keys::down + redo_key), -1);
    EXPECT_EQ(row_text(1, 1, 3), "ab ");
    EXPECT_EQ(cursor_position(), std::make_pair(1, 3));
    EXPECT_EQ(read_file("pic.8j"), "ab");
    expect_journals_replay();
}

}  // namespace

// The demo's journal uses most commands: Alt-J, Alt-W, F7, F8, Alt-P, Alt-K, Alt-Q, Alt-V and
// Alt-S. Typed, then undone to the start and redone to the end: each state put back from the
// kept states, and the same again with room for only three, each state rebuilt by a re-play.
TEST_F(UndoTest, TheDemoIsUndoneToTheStartAndRedoneToTheEnd)
{
    std::string keys = read_file(std::string(SOURCE_DIR) + "/pictures/demo.8j");
    // Up to its Alt-X.
    keys.resize(keys.rfind(extended_key(scan_x)));
    const std::string start = read_file(std::string(SOURCE_DIR) + "/pictures/demo.8db");
    EXPECT_EQ(run(keys, start), -1);
    const uint32_t steps = undo_steps();
    ASSERT_GT(steps, 50u);
    const int bells = bell_count();
    ScreenImage made;
    save_screen(made);

    std::string history;
    for (uint32_t i = 0; i < steps; i++) history += i % 2 ? undo_key : undo_minus;
    for (uint32_t i = 0; i < steps; i++) history += redo_key;
    std::vector<Moment> kept;
    for (int limit : {undo_state_capacity, 3}) {
        SCOPED_TRACE("states kept: " + std::to_string(limit));
        fresh_editor();
        undo_history.state_limit = limit;
        EXPECT_EQ(run(keys + history, start), -1);
        EXPECT_EQ(bell_count(), bells);
        ASSERT_EQ(run_keys.moments.size(), 2 * steps);
        EXPECT_EQ(run_keys.moments[steps - 1].journal, "");
        EXPECT_TRUE(same_picture(made, run_keys.moments.back().screen));
        // Keys after the last step that changed the picture (Home, and Alt-S, which saves it)
        // are not redone.
        const std::string journal = read_file("pic.8j");
        EXPECT_EQ(journal, keys.substr(0, journal.size()));
        EXPECT_EQ(keys.substr(journal.size()), journal_keys::home + extended_key(scan_s) + "\r");
        if (kept.empty()) {
            kept = run_keys.moments;
            expect_journals_replay({}, false);
            continue;
        }
        for (size_t i = 0; i < kept.size(); i++) {
            SCOPED_TRACE("after history key " + std::to_string(i + 1));
            EXPECT_EQ(run_keys.moments[i].journal, kept[i].journal);
            EXPECT_TRUE(same_picture(kept[i].screen, run_keys.moments[i].screen));
            EXPECT_EQ(run_keys.moments[i].cursor, kept[i].cursor);
            EXPECT_EQ(run_keys.moments[i].colours.attribute, kept[i].colours.attribute);
        }
    }
}

// Each command is one step: undone, the picture is as the typing before it left it, and the
// journal ends with that typing; redone, the command's keys are back.
TEST_F(UndoTest, EachCommandIsOneStep)
{
    const std::string typing = "one A\rtwo\rthree";
    const std::string home = journal_keys::home;
    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        {"Del", extended_key(scan_delete)},
        {"Alt-C colours", extended_key(scan_c) + "A30\r"},
        {"Alt-J replace", extended_key(scan_j) + "7\r79\rA\rZ\r"},
        {"Alt-H replace string", extended_key(scan_h) + "two\rTWO\r"},
        {"Alt-I insert line", extended_key(scan_i)},
        {"Alt-D delete line", extended_key(scan_d)},
        {"Alt-R repeat line", extended_key(scan_r)},
        {"Alt-E erase to the end", extended_key(scan_e)},
        {"Alt-M move line", extended_key(scan_m) + journal_keys::down + "\r"},
        {"Alt-N copy line", extended_key(scan_n) + journal_keys::down + "\r"},
        {"Alt-K centre", extended_key(scan_k)},
        {"Alt-Z clear", extended_key(scan_z) + "y\r"},
        {"Alt-O overlay", extended_key(scan_o) + "notes.txt\rN"},
    };
    const std::vector<std::pair<std::string, std::string>> files = {{"notes.txt", "laid\r\nover\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        for (const auto& file : files) write_file(file.first, file.second);
        const std::string command = typing + home + c.keys;
        EXPECT_EQ(run(command + undo_key + redo_key + undo_key), -1);
        ASSERT_EQ(run_keys.moments.size(), 3u);
        EXPECT_EQ(run_keys.moments[0].journal, typing);
        EXPECT_EQ(run_keys.moments[1].journal, command);
        const bool changed = run_keys.moments[0].colours.attribute != run_keys.moments[1].colours.attribute ||
                             !same_picture(run_keys.moments[0].screen, run_keys.moments[1].screen);
        EXPECT_TRUE(changed);
        EXPECT_TRUE(same_picture(run_keys.moments[0].screen, run_keys.moments[2].screen));
        expect_journals_replay(files);
    }
}

// Keys played back before an Edit or an Append are part of the run: undo reaches into them, and
// a typed run goes on across the change to recording.
TEST_F(UndoTest, UndoReachesIntoKeysPlayedBackBeforeEditAndAppend)
{
    const std::string down = journal_keys::down;
    const std::string journal = "ab" + down + "cd" + down + "ef";
    const struct {
        const char* name;
        uint32_t escape_at;
        std::string answer;
        std::vector<std::string> journals;  // after each undo and redo
    } cases[] = {
        // ESC once "ab", Down and "c" are played: E cuts the journal there.
        {"Edit", 5, "E", {"ab", "", "", "", "ab"}},
        {"Append", UINT32_MAX, "A", {"ab" + down + "cd", "ab", "", "", "ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        const std::string blank = picture_bytes(' ', 0x07, 7, 0, 0);
        write_file("pic.8db", blank);
        write_file("pic.8j", journal);
        run_keys.escape_at = c.escape_at;
        EXPECT_EQ(run(c.answer + "x" + undo_key + undo_key + undo_key + undo_key + redo_key, blank, "/P"),
                  -1);
        ASSERT_EQ(run_keys.moments.size(), c.journals.size());
        for (size_t i = 0; i < c.journals.size(); i++)
            EXPECT_EQ(run_keys.moments[i].journal, c.journals[i]) << i;
        expect_journals_replay();
    }
}

// The steps of a watched playback are found by one re-play once the run records. An overlay
// changed since the playback laid it makes that re-play come elsewhere: undo then reaches back
// to the first recorded key only, and says so.
TEST_F(UndoTest, AFileChangedAfterThePlaybackKeepsUndoToTheRecordedKeys)
{
    // Alt-A, which does nothing, is the byte the playback holds back.
    const std::string played = std::string("x") + extended_key(scan_o) + "notes.txt\rN" + journal_keys::home +
                               "y" + extended_key(scan_a);
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        fresh_editor();
        const std::string blank = picture_bytes(' ', 0x07, 7, 0, 0);
        write_file("pic.8db", blank);
        write_file("pic.8j", played);
        write_file("notes.txt", "laid\r\nover\r\n");
        // The end prompt is the first key the run waits for.
        if (changed) run_keys.before_first_key = [] { write_file("notes.txt", "other\r\n"); };
        EXPECT_EQ(run("Az" + undo_key + undo_key + undo_key, blank, "/P"), -1);
        ASSERT_EQ(run_keys.moments.size(), 3u);
        if (!changed) {
            // "z" (and Alt-A before it), then Home and "y", then the overlay.
            EXPECT_EQ(run_keys.moments[0].journal, played.substr(0, played.size() - 2));
            EXPECT_EQ(run_keys.moments[1].journal, std::string("x") + extended_key(scan_o) + "notes.txt\rN");
            EXPECT_EQ(run_keys.moments[2].journal, "x");
            EXPECT_EQ(bell_count(), 1);  // the end prompt's
            expect_journals_replay({{"notes.txt", "laid\r\nover\r\n"}});
            continue;
        }
        EXPECT_STREQ(pc.status.message, "Undo starts here: notes.txt has changed since it was read");
        EXPECT_EQ(run_keys.moments[0].journal, played);
        EXPECT_EQ(run_keys.moments[2].journal, played);
        EXPECT_EQ(row_text(1, 1, 4), "yaid");
        EXPECT_EQ(bell_count(), 3);  // the end prompt's, then two undos refused
    }
}

// With room for two states only, every undo and redo here re-plays Alt-S, Alt-Q or Alt-T: the
// files they wrote stay as the user left them.
TEST_F(UndoTest, UndoAndRedoTouchNoFile)
{
    undo_history.state_limit = 2;
    using namespace journal_keys;
    // A frame made with Alt-W, and its inside taken as the box by F4 for Alt-Q.
    const std::string frame =
        extended_key(scan_w) + down + down + right + right + right + "\r" + down + right + f4;
    const std::string keys = frame + "a" + extended_key(scan_s) + "\r" + "b" + extended_key(scan_q) + "3\r" +
                             "c" + extended_key(scan_t) + "shot.txt\r" + "d";
    const char* const files[] = {"pic.8d", "pic.w3", "shot.txt"};
    run_keys.before_history_keys = [&] {
        for (const char* file : files) {
            EXPECT_TRUE(file_exists(file)) << file;
            write_file(file, "mine");
        }
    };
    std::string history;
    for (int i = 0; i < 5; i++) history += undo_key;
    for (int i = 0; i < 5; i++) history += redo_key;
    EXPECT_EQ(run(keys + history), -1);
    ASSERT_EQ(run_keys.moments.size(), 10u);
    EXPECT_EQ(run_keys.moments[4].journal, "");
    EXPECT_EQ(run_keys.moments.back().journal, keys);
    EXPECT_EQ(bell_count(), 0);
    for (const char* file : files) EXPECT_EQ(read_file(file), "mine") << file;
    expect_journals_replay();
}

// An undo that must re-play an overlay refuses when the file is no longer what was laid.
TEST_F(UndoTest, AChangedOverlayFileRefusesAnUndoThatReplaysIt)
{
    const std::string keys =
        std::string("x") + extended_key(scan_o) + "notes.txt\rN" + journal_keys::home + "y";
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        fresh_editor();
        undo_history.state_limit = 2;
        write_file("notes.txt", "laid\r\nover\r\n");
        if (changed) run_keys.before_history_keys = [] { write_file("notes.txt", "other\r\n"); };
        EXPECT_EQ(run(keys + undo_key + undo_key), -1);
        ASSERT_EQ(run_keys.moments.size(), 2u);
        if (!changed) {
            EXPECT_EQ(run_keys.moments[0].journal, std::string("x") + extended_key(scan_o) + "notes.txt\rN");
            EXPECT_EQ(row_text(1, 1, 4), "x   ");
            EXPECT_EQ(bell_count(), 0);
            expect_journals_replay({{"notes.txt", "laid\r\nover\r\n"}});
            continue;
        }
        // Both undos refused: the picture and the journal as they were.
        EXPECT_EQ(run_keys.moments[1].journal, keys);
        EXPECT_EQ(row_text(1, 1, 4), "yaid");
        EXPECT_EQ(bell_count(), 2);
    }
}

// A journal left by a run that ended without Alt-X (killed, its terminal closed), next to a
// picture saved before it: start-up replays it quietly and asks before replacing it.
class RecoveryTest : public UndoTest {
protected:
    const std::string saved = picture_bytes(' ', 0x07, 7, 0, 0);
    // Saved with Alt-S after "ab", then "cd" typed and the editor killed.
    const std::string unfinished = "ab" + extended_key(scan_s) + "\r" + "cd";

    void SetUp() override
    {
        UndoTest::SetUp();
        std::string after_save = saved;
        after_save[cell_offset(1, 1)] = 'a';
        after_save[cell_offset(1, 2)] = 'b';
        write_file("pic.8db", saved);
        write_file("pic.8j", unfinished);
        write_file("pic.8d", after_save);
    }
};

TEST_F(RecoveryTest, RecoverGoesOnAfterTheReplayedWork)
{
    std::string asked;
    run_keys.before_first_key = [&asked] { asked = row_text(1, 1, 4) + "|" + row_text(3, 2, 13); };
    EXPECT_EQ(type_into_editor("Rx", {"pic"}), -1);
    // Asked over the replayed picture; the prompt's frame hides row 1.
    EXPECT_EQ(asked.substr(asked.find('|')), "|R)ecover it,");
    EXPECT_EQ(row_text(1, 1, 5), "abcdx");
    EXPECT_EQ(read_file("pic.8j"), unfinished + "x");
    EXPECT_EQ(read_file("pic.8db"), saved);
    EXPECT_FALSE(file_exists("pic.8j~"));
}

// Undo reaches into the recovered keys, as into any played back before Append.
TEST_F(RecoveryTest, UndoReachesIntoTheRecoveredRun)
{
    EXPECT_EQ(type_into_editor("Rx" + undo_key + undo_key, {"pic"}), -1);
    EXPECT_EQ(row_text(1, 1, 5), "     ");
    ASSERT_EQ(run_keys.moments.size(), 2u);
    EXPECT_EQ(run_keys.moments[0].journal, "ab");
    EXPECT_EQ(run_keys.moments[1].journal, "");
    expect_journals_replay();
}

TEST_F(RecoveryTest, StartAfreshKeepsTheRunBesideTheNewJournal)
{
    EXPECT_EQ(type_into_editor("Sz", {"pic"}), -1);
    EXPECT_EQ(read_file("pic.8j~"), unfinished);
    EXPECT_EQ(read_file("pic.8db~"), saved);
    EXPECT_EQ(read_file("pic.8j"), "z");
    EXPECT_EQ(row_text(1, 1, 5), "zb   ");
    EXPECT_EQ(cursor_position(), std::make_pair(1, 2));
}

// No question where the journal holds no unsaved work, or its run ended through Alt-X.
TEST_F(RecoveryTest, NothingIsAskedWithoutUnsavedWork)
{
    const struct {
        const char* name;
        std::string journal;
    } cases[] = {
        {"replays to the picture file", "ab" + extended_key(scan_s) + "\r"},
        {"ended through Alt-X", unfinished + extended_key(scan_x) + " y\r"},
        {"ended through Alt-X after a corrected answer", unfinished + extended_key(scan_x) + "n\by\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        write_file("pic.8j", c.journal);
        EXPECT_EQ(type_into_editor("z", {"pic"}), -1);
        EXPECT_EQ(read_file("pic.8j"), "z");
        EXPECT_EQ(row_text(1, 1, 3), "zb ");
        EXPECT_FALSE(file_exists("pic.8j~"));
    }
}

// A run killed inside a command: the recovered run goes on in that command, as Append does.
TEST_F(RecoveryTest, ARunKilledInsideACommandIsRecovered)
{
    const std::string journal = unfinished + extended_key(scan_c) + "A3";
    write_file("pic.8j", journal);
    EXPECT_EQ(type_into_editor("Rq", {"pic"}), -1);
    EXPECT_EQ(row_text(1, 1, 6), "abcdq ");
    EXPECT_EQ(cell_attr(1, 5), 0x03);
    EXPECT_EQ(read_file("pic.8j"), journal + "q");
}

// While the disk takes no key, the journal cannot be cut: undo refuses and changes nothing.
TEST_F(UndoTest, UndoWaitsForAJournalTheDiskTakes)
{
    const FileFaults full(FileFault::disk_full, "pic.8j", 2);
    EXPECT_EQ(run("ab" + journal_keys::down + "cd" + undo_key), -1);
    EXPECT_EQ(row_text(2, 3, 4), "cd");
    EXPECT_EQ(bell_count(), 1);
    EXPECT_EQ(undo_steps(), 2u);
}
