// Start-up: checks the display and the command line, loads or creates the picture, opens the
// journal for recording or playback, and hands over to the command loop.
#include "editor/startup.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "commands/commands_reset.h"
#include "editor/command_loop.h"
#include "editor/undo_redo.h"
#include "pc/dos_devices.h"
#include "pc/dos_file_sandbox.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/picture_guard.h"
#include "session/picture_name.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/session_reset.h"
#include "session/sounds.h"

namespace {

// The command line, for a start afresh after the question about an unfinished run.
struct Startup {
    int argc = 0;
    char** argv = nullptr;
};

Startup startup;

// Room for the picture name and the longest extension, ".8db".
constexpr int file_name_size = picture_name_size + 4;

// Like printf to standard output, which is the console.
void console_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_format(const char* format, ...)
{
    char text[256] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    dos_console_text(text);
}

// A start-up refusal: its message where the user sees it, and exit code 1.
[[noreturn]] void refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void refuse(const char* format, ...)
{
    char text[512] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    dos_refusal_text(text);
    dos_exit(1);
}

template <size_t size>
void file_name(char (&name)[size], const char* extension)
{
    picture_file_name(name, size, extension);
}

// Video mode 2, 3 or 7, or a display that can be put into 80x25 text: else start-up ends.
void check_display()
{
    const uint8_t mode = bios_video_mode();
    if (mode == 7) {
        video_segment = mono_segment;
        return;
    }
    if (mode == 2 || mode == 3 || pc_set_text_mode()) {
        video_segment = colour_segment;
        return;
    }
    refuse("%s%s%s", "\n\nColor Graphics card is not set to 80x25 alpha mode!\n",
           "Run the DOS MODE program as follows:\n\n  MODE  CO80\n\n", "Then restart this program!\n\n");
}

void check_arguments(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '\0') {
        refuse("\n%cFilename required", 7);
    }
    if (name_has_extension(argv[1])) {
        refuse("\n%cFilename extension not allowed", 7);
    }
    if (std::strlen(argv[1]) >= picture_name_size) {
        refuse("\n%cFilename too long (at most %d characters)", 7, picture_name_size - 1);
    }
}

// The picture, its journal and the journal's starting picture are regular files or absent:
// anything else (a directory, a FIFO, a device) is refused before any file is touched.
void check_regular_files()
{
    const char* const extensions[] = {".8d", ".8db", ".8j"};
    for (const char* extension : extensions) {
        char name[file_name_size] = {};
        file_name(name, extension);
        const FileKind kind = dos_file_kind(name);
        if (kind == file_special) refuse("\n%c%s is not a regular file", 7, name);
        if (kind == file_unreachable) refuse("\n%cCan't read %s: %s", 7, name, dos_error_text());
    }
}

bool quiet_switch(int argc, char** argv) { return argc > 2 && std::strstr(argv[2], "/N"); }

// Without a terminal nobody can answer a key: only a quiet playback of an existing picture's
// journal may run. Checked before any file is created or changed.
void check_keys_can_arrive(int argc, char** argv)
{
    if (pc_interactive()) return;
    char name[file_name_size] = {};
    file_name(name, ".8d");
    const bool picture_exists = dos_file_kind(name) == file_regular;
    file_name(name, ".8j");
    if (picture_exists && quiet_switch(argc, argv) && dos_file_kind(name) == file_regular) return;
    const char* const quiet_only =
        "only a quiet playback (second argument /N) of an existing picture's journal runs without one";
    if (!pc.terminal_type_unknown) refuse("\nNo terminal to read keys from: %s\n", quiet_only);
    const char* const known_types = "xterm-256color, screen-256color, tmux-256color or linux";
    if (pc.terminal_type[0] == '\0')
        refuse(
            "\nThe terminal's type is unknown: TERM is not set. Set it to the terminal's type, such as %s\n",
            known_types);
    refuse(
        "\nThe terminal type TERM=%s is unknown here or cannot place the cursor. Set TERM to the "
        "terminal's type, such as %s\n",
        pc.terminal_type, known_types);
}

// Asks a question on the console and waits for one of two letters, in either case, which it
// echoes and returns; any other key beeps. Keys typed ahead go before the question shows, so
// that an answer typed as soon as it shows is never thrown away with them.
uint8_t console_answer(const char* question, uint8_t first, uint8_t second)
{
    uint8_t character = 0;
    uint8_t scan = 0;
    while (poll_key(character, scan)) {}
    dos_console_text(question);
    for (;;) {
        const uint8_t key = read_key();
        if (key == 0) {
            read_key();
            continue;
        }
        const uint8_t answer = static_cast<uint8_t>(std::toupper(key));
        if (answer == first || answer == second) {
            console_format("%c\n", answer);
            return answer;
        }
        beep();
    }
}

// One editor per picture: a second one on the same picture is told who holds it and may look
// at it read-only (no journal, no save) or quit. A lock left by a process that has ended is
// taken over, and the user told so.
void take_picture_lock()
{
    char name[file_name_size] = {};
    file_name(name, ".8l");
    long holder = 0;
    const LockResult result = dos_lock_file(name, picture_mode(), holder);
    if (result == lock_taken_over) {
        console_format("\n%s.8d was left locked by process %ld, which has ended: taking it over\n",
                       picture_name, holder);
        wait_seconds(2);
    }
    if (result != lock_held) return;
    char who[40] = "another process";
    if (holder != 0) std::snprintf(who, sizeof who, "process %ld", holder);
    if (!pc_interactive()) {
        refuse("\n%c%s.8d is being edited by %s\n", 7, picture_name, who);
    }
    char question[file_name_size + sizeof who + 80] = {};
    std::snprintf(question, sizeof question, "\n\n%s.8d is being edited by %s -- (R)ead-only or (Q)uit? ==> ",
                  picture_name, who);
    if (console_answer(question, 'R', 'Q') == 'Q') dos_exit(1);
    picture_guard.read_only = true;
    picture_guard.holder = holder;
}

// A journal of this name exists: ask before it is replaced. The keys are not journalled.
void ask_overwrite()
{
    char question[file_name_size + 80] = {};
    std::snprintf(question, sizeof question,
                  "\n\nJournal file for \"%s\" already exists -- Overwrite? (Y/N) ==> ", picture_name);
    if (console_answer(question, 'Y', 'N') == 'N') dos_exit(1);
}

// A new picture: created blank once the user has agreed to lose the journal there is, so that
// an N leaves nothing behind (a blank picture left would make the next start empty the journal
// without asking).
void start_new_picture(const PictureColours& start)
{
    dos_console_text("\nNew File");
    key_source.recording = true;
    file_name(key_source.journal_name, ".8j");
    if (!picture_guard.read_only && dos_file_kind(key_source.journal_name) != file_absent) ask_overwrite();
    ScreenImage blank;
    for (uint32_t i = 0; i < picture_cells_bytes; i += 2) {
        blank.bytes[i] = 32;
        blank.bytes[i + 1] = colour_attribute(colour_light_grey, colour_black);
    }
    char name[file_name_size] = {};
    file_name(name, ".8d");
    if (!picture_guard.read_only) write_picture(name, blank, PictureColours{});
    note_picture_on_disk();
    set_colours(start.foreground, start.background, start.border);
    clear_screen();
}

// Playback start: the journal's starting picture on the screen, the journal open for reading;
// recording instead when the journal cannot be opened.
void start_playback(int argc, char** argv, PictureColours& loaded)
{
    key_source.quiet_playback = quiet_switch(argc, argv);
    char name[file_name_size] = {};
    file_name(name, ".8db");
    if (read_picture(name, screen_buffer, loaded) < 0) {
        refuse("%cCan't open file %s.8DB", 7, picture_name);
    }
    file_name(key_source.journal_name, ".8j");
    key_source.journal = dos_open_file(key_source.journal_name, open_read);
    if (key_source.journal) {
        key_source.journal_position = 0;
        key_source.journal_length = file_length(key_source.journal);
        if (key_source.journal_length == 0) {
            std::fclose(key_source.journal);
            key_source.journal = nullptr;
            normal_cursor();
            refuse("%cEmpty Journal", 7);
        }
        begin_playback(key_source.quiet_playback);
        return;
    }
    console_format("%cCan't open journal file %s.8j", 7, picture_name);
    key_source.recording = true;
    key_source.quiet_playback = false;
}

// This run's keys go nowhere, and the user is told why before any key is typed.
void record_nowhere(const char* warning)
{
    key_source.journal = std::fopen(dos_null_device, "wb");
    key_source.journal_elsewhere = true;
    picture_guard.keys_not_journalled = true;
    warn_about_journal(warning);
}

// The warning for a file that cannot be written, cut to one row.
void warn_cannot_write(const char* lead, const char* name, const char* reason, bool nowhere)
{
    // Room for the longest parts, then cut to one row.
    char warning[2 * pc_columns + file_name_size] = {};
    std::snprintf(warning, sizeof warning, "%s: can't write %s (%s)", lead, name, reason);
    warning[pc_columns] = '\0';
    if (nowhere)
        record_nowhere(warning);
    else
        warn_about_journal(warning);
}

// Recording begins. The journal is opened first, without emptying it: when it cannot be
// written, its starting picture is left as it is, so that the two still belong together. Then
// the picture on the screen goes beside it as its starting picture, and only then is the
// journal emptied. A starting picture that cannot be written must not leave an older one beside
// the new journal (a playback would replay the new keys over it): the older one is removed, or
// when even that cannot be done, the old journal is left with it and this run records nowhere.
// Either way the user is told before any key is recorded.
void begin_recording()
{
    file_name(key_source.journal_name, ".8j");
    if (picture_guard.read_only) {
        char warning[2 * pc_columns + file_name_size] = {};
        std::snprintf(warning, sizeof warning, "Read-only: %s.8d is being edited by process %ld",
                      picture_name, picture_guard.holder);
        warning[pc_columns] = '\0';
        record_nowhere(warning);
        return;
    }
    const int mode = picture_mode();
    std::FILE* opened = dos_open_own_file(key_source.journal_name, mode);
    if (!opened) {
        warn_cannot_write("Keys are not journalled", key_source.journal_name, dos_error_text(), true);
        return;
    }
    ScreenImage image;
    save_screen(image);
    char name[file_name_size] = {};
    file_name(name, ".8db");
    const PictureColours now{colours.foreground, colours.background, colours.border};
    const bool written = write_picture(name, image, now, WriteRule{true, mode}) == write_done;
    char reason[pc_columns + 1] = {};
    std::snprintf(reason, sizeof reason, "%s", dos_error_text());
    const bool none_left =
        written || (!dos_file_is_link(name) && (dos_file_kind(name) == file_absent || dos_delete_file(name)));
    if (none_left && dos_empty_file(opened, key_source.journal_name)) {
        key_source.journal = opened;
        if (!written) warn_cannot_write("This run's journal can't be replayed", name, reason, false);
        return;
    }
    if (none_left) {
        // The journal keeps its old keys: the starting picture just written is not theirs.
        std::snprintf(reason, sizeof reason, "%s", dos_error_text());
        if (written) dos_delete_file(name);
        std::fclose(opened);
        warn_cannot_write("Keys are not journalled", key_source.journal_name, reason, true);
        return;
    }
    std::fclose(opened);
    warn_cannot_write("Keys are not journalled", name, reason, true);
}

// The run of this journal ended through the exit command: its last keys are Alt-X (0, then 45;
// a 0 always begins a key) and an answer that begins with Y, ended by Enter.
bool journal_ended_by_exit(const char* name)
{
    std::FILE* file = dos_open_file(name, open_read);
    if (!file) return true;
    uint8_t tail[answer_size + 64] = {};
    const long length = file_length(file);
    const long from = length > static_cast<long>(sizeof tail) ? length - static_cast<long>(sizeof tail) : 0;
    size_t count = 0;
    if (std::fseek(file, from, SEEK_SET) == 0) count = std::fread(tail, 1, sizeof tail, file);
    std::fclose(file);
    if (count < 3 || tail[count - 1] != 13) return false;
    size_t exit_key = count;
    for (size_t i = count - 1; i-- > 0;)
        if (tail[i] == 0 && tail[i + 1] == scan_x) {
            exit_key = i;
            break;
        }
    if (exit_key == count) return false;
    // The answer as typed: Backspace takes a character back, extended keys type nothing.
    char answer[answer_size] = {};
    int typed = 0;
    for (size_t i = exit_key + 2; i + 1 < count; i++) {
        if (tail[i] == 13) return false;
        if (tail[i] == 0) {
            i++;
        } else if (tail[i] == 8) {
            if (typed > 0) typed--;
        } else if (tail[i] != ' ' && typed < answer_limit) {
            answer[typed++] = static_cast<char>(tail[i]);
        }
    }
    return typed > 0 && std::toupper(answer[0]) == 'Y';
}

// Editing starts from the picture file with a new journal, as for any existing picture.
[[noreturn]] void start_afresh()
{
    // What the replay of the unfinished run left goes; the picture name stays.
    key_source_reset();
    box_reset();
    insert_mode = false;
    select_line_style(1);
    PictureColours loaded{};
    char name[file_name_size] = {};
    file_name(name, ".8d");
    if (read_picture(name, screen_buffer, loaded) < 0) {
        console_format("\n%cCan't read %s: %s", 7, name, dos_error_text());
        dos_exit(1);
    }
    restore_screen(screen_buffer);
    set_colours(loaded.foreground, loaded.background, loaded.border);
    set_cursor(1, 1);
    normal_cursor();
    begin_recording();
    command_loop(startup.argc, startup.argv);
}

// The unfinished run replayed to the picture file as it is on disk: its work is saved.
bool replayed_to_picture_file()
{
    char name[file_name_size] = {};
    file_name(name, ".8d");
    ScreenImage image;
    PictureColours saved{colours.foreground, colours.background, colours.border};
    if (read_picture(name, image, saved) < 0) return false;
    for (int i = 0; i < pc_screen_bytes; i++)
        if (image.bytes[i] != key_source.saved_screen.bytes[i]) return false;
    return saved.foreground == colours.foreground && saved.background == colours.background &&
           saved.border == colours.border;
}

// Keeps the unfinished run's journal and starting picture beside the new ones, with a "~".
bool keep_unfinished_run()
{
    const char* const extensions[] = {".8j", ".8db"};
    for (const char* extension : extensions) {
        char name[file_name_size] = {};
        char kept[file_name_size + 1] = {};
        file_name(name, extension);
        std::snprintf(kept, sizeof kept, "%s~", name);
        if (!dos_rename_file(name, kept)) return false;
    }
    return true;
}

// The end of the unfinished run's replay: a run that saved its work starts afresh at once;
// otherwise the user recovers it (this returns, and editing goes on after its last key as
// Append does) or starts afresh with it kept.
void unfinished_run_ends()
{
    dos_sandbox_off();
    if (replayed_to_picture_file()) start_afresh();
    // The question is drawn: the terminal shows nothing of a quiet playback.
    key_source.quiet_playback = false;
    pc_set_run_mode(run_recording);
    prompt_frame(4, pc_columns, notice_colours);
    prompt_line(2, "\aThe last run ended without Alt-X and its work since Alt-S is not saved.");
    // Room for the longest name, then cut to the prompt's row.
    char question[pc_columns + file_name_size] = {};
    std::snprintf(question, sizeof question, "R)ecover it, S)tart afresh (it is kept as %s.8j~) ===> ",
                  picture_name);
    question[pc_columns - 2] = '\0';
    prompt_line(3, question);
    normal_cursor();
    for (;;) {
        const uint8_t key = read_key();
        if (key == 0) {
            read_key();
        } else if (std::toupper(key) == 'R') {
            return;
        } else if (std::toupper(key) == 'S') {
            if (keep_unfinished_run()) start_afresh();
            char failure[pc_columns + 1] = {};
            std::snprintf(failure, sizeof failure, "Can't keep the journal (%s): R)ecover it ===> ",
                          dos_error_text());
            prompt_line(3, failure);
        }
        beep();
    }
}

// A journal beside the picture whose run did not end through the exit command (a crash, a
// kill, a closed terminal) holds the work since the last Alt-S: before it is replaced, it is
// replayed quietly over its starting picture in the file sandbox, and at its end the user is
// asked (unfinished_run_ends). Nothing is asked where no one can answer.
void replay_unfinished_run()
{
    char journal[file_name_size] = {};
    file_name(journal, ".8j");
    // A second editor that only looks leaves the journal to the editor that holds the picture,
    // whose run is going on, not unfinished.
    char name[file_name_size] = {};
    file_name(name, ".8db");
    // Nor is a journal or starting picture planted as a symbolic link taken for this run's work.
    if (picture_guard.read_only || !pc_interactive() || dos_file_is_link(journal) || dos_file_is_link(name) ||
        dos_regular_file_length(journal) <= 0 || journal_ended_by_exit(journal))
        return;
    ScreenImage start;
    PictureColours start_colours;
    if (read_picture(name, start, start_colours) < 0) return;
    file_name(key_source.journal_name, ".8j");
    key_source.journal = dos_open_file(journal, open_read);
    if (!key_source.journal) return;
    key_source.journal_position = 0;
    key_source.journal_length = file_length(key_source.journal);
    restore_screen(start);
    set_colours(start_colours.foreground, start_colours.background, start_colours.border);
    set_cursor(1, 1);
    key_source.recovery_ends = unfinished_run_ends;
    begin_playback(true);
    dos_sandbox_on();
    command_loop(startup.argc, startup.argv);
}

}  // namespace

void start_editor(int argc, char** argv)
{
    startup.argc = argc;
    startup.argv = argv;
    key_source.in_alt_command = 0;
    check_display();
    key_source.space_substitute = 32;
    select_line_style(1);
    prompt_variables_reset();
    const PictureColours start{};
    buf_init();
    buf_set_colours(start.foreground, start.background, start.border);
    buf_clear();
    normal_cursor();
    check_arguments(argc, argv);
    std::snprintf(picture_name, sizeof picture_name, "%s", argv[1]);
    check_regular_files();
    check_keys_can_arrive(argc, argv);
    take_picture_lock();
    pc_ending_routine = write_waiting_keys;

    set_colours(colour_red, colour_black, colour_black);
    put_string(argc > 2 ? "\nPlayback Mode\n" : "\nUse F1 for help\n");

    PictureColours loaded = start;
    char name[file_name_size] = {};
    file_name(name, ".8d");
    const long length = read_picture(name, screen_buffer, loaded);
    if (length == picture_unreadable) {
        refuse("\n%cCan't read %s: %s", 7, name, dos_error_text());
    }
    if (length == picture_missing) {
        start_new_picture(start);
    } else {
        note_picture_on_disk();
        if (argc > 2) {
            start_playback(argc, argv, loaded);
        } else {
            key_source.recording = true;
            key_source.quiet_playback = false;
        }
        restore_screen(screen_buffer);
    }
    set_colours(loaded.foreground, loaded.background, loaded.border);
    set_cursor(1, 1);
    normal_cursor();
    if (argc <= 2 && length != picture_missing) replay_unfinished_run();
    if (is_recording()) begin_recording();
    command_loop(argc, argv);
}

void editor_reset()
{
    session_reset();
    undo_redo_reset();
    commands_reset();
}
