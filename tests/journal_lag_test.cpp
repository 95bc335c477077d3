// A journal the disk does not take: its keys are kept in order and written as soon as the disk
// takes them again, with a warning meanwhile; keys it still lacks at the exit are named.
#include <string>

#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"
#include "tests/file_faults.h"

namespace {

std::string shown_warning;
int warnings_shown = 0;

bool keep_warning(const char* text)
{
    shown_warning = text;
    warnings_shown++;
    return true;
}

class JournalLagTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        shown_warning.clear();
        warnings_shown = 0;
    }
};

const std::string exit_keys = extended_key(scan_x) + "y\r";

// The reproduction: the disk fills, A B C are typed, the disk takes keys again, 5 6 7 and the
// exit follow. The journal holds every key in order and replays to the same picture.
TEST_F(JournalLagTest, KeysTypedOnAFullDiskReachTheJournalInOrder)
{
    pc_binding.show_warning = keep_warning;
    {
        const FileFaults full(FileFault::disk_full, "pic.8j");
        type_text("ABC");
        EXPECT_EQ(run_editor({"pic"}), -1);
        EXPECT_EQ(read_file("pic.8j"), "");
        EXPECT_EQ(journal_keys_waiting(), 3u);
        EXPECT_EQ(shown_warning, "Journal pic.8j: 3 keys not written yet (No space left on device)");
    }
    type_text("567");
    type_journal(exit_keys);
    EXPECT_EQ(run_command_loop(), 0);
    EXPECT_EQ(shown_warning, "");
    EXPECT_EQ(read_file("pic.8j"), "ABC567" + exit_keys);
    fresh_editor();
    EXPECT_EQ(run_editor({"pic", "/N"}), 0);
    EXPECT_EQ(picture_rows(key_source.saved_screen, 1, 1).substr(0, 7), "ABC567 ");
}

struct LagCase {
    const char* name;
    FileFault fault;
    std::string on_disk;  // before the disk takes keys again
    uint32_t keys_waiting;
};

const LagCase lag_cases[] = {
    {"short write", FileFault::short_write, std::string("ab\0", 3), 3},
    {"full disk", FileFault::disk_full, "ab", 3},
    {"file too big", FileFault::too_big, "ab", 3},
};

// Whatever way the write fails, and wherever it stops (here after the first key, and in the
// middle of an extended key), nothing is lost, doubled or written out of order.
TEST_F(JournalLagTest, EveryWayAWriteFailsKeepsTheKeys)
{
    for (const LagCase& c : lag_cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        {
            const FileFaults failing(c.fault, "pic.8j", 2);
            type_text("ab");
            type_extended(scan_right);
            type_text("cd");
            EXPECT_EQ(run_editor({"pic"}), -1);
            EXPECT_EQ(read_file("pic.8j"), c.on_disk);
            EXPECT_EQ(journal_keys_waiting(), c.keys_waiting);
        }
        type_text("e");
        EXPECT_EQ(run_command_loop(), -1);
        EXPECT_EQ(journal_keys_waiting(), 0u);
        EXPECT_EQ(read_file("pic.8j"), "ab" + extended_key(scan_right) + "cde");
    }
}

// The keys the disk still does not take at the exit are named on the cleared screen, which
// the terminal shows after the program has ended.
TEST_F(JournalLagTest, KeysStillWaitingAtTheExitAreNamed)
{
    const FileFaults full(FileFault::disk_full, "pic.8j");
    type_text("AB");
    type_journal(exit_keys);
    EXPECT_EQ(run_editor({"pic"}), 0);
    EXPECT_EQ(row_text(2, 2, 53), "5 keys could not be written to the journal pic.8j   ");
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    EXPECT_EQ(read_file("pic.8j"), "");
}

// Without room outside the picture the warning is flashed once, when the journal first falls
// behind, not at every key.
TEST_F(JournalLagTest, WithoutRoomOutsideTheWarningIsFlashedOnce)
{
    const FileFaults full(FileFault::disk_full, "pic.8j");
    type_text("ABCD");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_GE(pc.now_us, 2000000u);
    EXPECT_LT(pc.now_us, 3000000u);
    EXPECT_EQ(row_text(1, 1, 5), "ABCD ");
}

// When the journal holds back as many keys as it can, the next key waits until the disk takes
// some: here the disk has room again after the first second of waiting.
TEST_F(JournalLagTest, AFullLagTakesNoKeyUntilTheDiskTakesSome)
{
    static bool waited = false;
    waited = false;
    const FileFaults full(FileFault::disk_full, "pic.8j");
    pc_binding.sleep_until_us = [](uint64_t when) {
        EXPECT_EQ(journal_keys_waiting(), journal_lag_capacity);
        waited = true;
        FileFaults::lift();
        pc.now_us = when;
    };
    pc_binding.show_warning = keep_warning;
    type_when_waiting(std::string(journal_lag_capacity, 'k') + "z");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_TRUE(waited);
    EXPECT_EQ(journal_keys_waiting(), 0u);
    EXPECT_EQ(read_file("pic.8j"), std::string(journal_lag_capacity, 'k') + "z");
}

// Append and Edit open the journal again; when that fails, the keys wait for it as for a
// full disk.
TEST_F(JournalLagTest, AJournalThatCannotBeOpenedAgainKeepsTheKeys)
{
    const std::string blank = picture_bytes(' ', 7, 7, 0, 0);
    write_file("pic.8d", blank);
    write_file("pic.8db", blank);
    write_file("pic.8j", "abc");
    pc_binding.show_warning = keep_warning;
    {
        const FileFaults refused(FileFault::create, "pic.8j");
        type_when_waiting("Axy");
        EXPECT_EQ(run_editor({"pic", "/P"}), -1);
        EXPECT_EQ(read_file("pic.8j"), "abc");
        EXPECT_EQ(journal_keys_waiting(), 2u);
    }
    type_text("z");
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(read_file("pic.8j"), "abcxyz");
    EXPECT_EQ(shown_warning, "");
}

}  // namespace
