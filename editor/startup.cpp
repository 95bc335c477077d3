// Start-up: checks the display and the command line, loads or creates the picture, opens the
// journal for recording or playback, and hands over to the command loop.
#include "editor/startup.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/command_loop.h"
#include "editor/undo_redo.h"
#include "pc/dos_devices.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/picture_name.h"
#include "session/prompt_input.h"
#include "session/session_reset.h"
#include "session/sounds.h"

namespace {

// Room for the picture name and the longest extension, ".8db".
constexpr int file_name_size = picture_name_size + 4;

[[noreturn]] void refuse(const char* message)
{
    dos_console_text(message);
    dos_exit(1);
}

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
    dos_console_text("\n\nColor Graphics card is not set to 80x25 alpha mode!\n");
    dos_console_text("Run the DOS MODE program as follows:\n\n  MODE  CO80\n\n");
    dos_console_text("Then restart this program!\n\n");
    dos_exit(1);
}

void check_arguments(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '\0') {
        console_format("\n%cFilename required", 7);
        dos_exit(1);
    }
    if (std::strchr(argv[1], '.')) {
        console_format("\n%cFilename extension not allowed", 7);
        dos_exit(1);
    }
    if (std::strlen(argv[1]) >= picture_name_size) {
        console_format("\n%cFilename too long (at most %d characters)", 7, picture_name_size - 1);
        dos_exit(1);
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
        if (kind == file_special) console_format("\n%c%s is not a regular file", 7, name);
        if (kind == file_unreachable) console_format("\n%cCan't read %s: %s", 7, name, dos_error_text());
        if (kind == file_special || kind == file_unreachable) dos_exit(1);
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
    refuse(
        "\nNo terminal to read keys from: only a quiet playback (second argument /N) of an "
        "existing picture's journal runs without one\n");
}

// Opens the journal for recording, or the null device when it cannot be created: the keys
// recorded there go nowhere.
void create_journal()
{
    key_source.journal = dos_open_file(key_source.journal_name, open_create);
    if (key_source.journal) return;
    key_source.journal = std::fopen(dos_null_device, "wb");
    key_source.journal_elsewhere = true;
}

// A journal of this name exists: ask before it is replaced. The keys are not journalled.
void ask_overwrite()
{
    console_format("\n\nJournal file for \"%s\" already exists -- Overwrite? (Y/N) ==> ", picture_name);
    uint8_t character = 0;
    uint8_t scan = 0;
    while (poll_key(character, scan)) {}
    for (;;) {
        const uint8_t key = read_key();
        if (key == 0) {
            read_key();
            continue;
        }
        const uint8_t answer = static_cast<uint8_t>(std::toupper(key));
        if (answer == 'Y' || answer == 'N') {
            console_format("%c\n", answer);
            if (answer == 'N') dos_exit(1);
            return;
        }
        beep();
    }
}

void start_new_picture(const PictureColours& start)
{
    dos_console_text("\nNew File");
    ScreenImage blank;
    for (uint32_t i = 0; i < picture_cells_bytes; i += 2) {
        blank.bytes[i] = 32;
        blank.bytes[i + 1] = colour_attribute(colour_light_grey, colour_black);
    }
    char name[file_name_size] = {};
    file_name(name, ".8d");
    write_picture(name, blank, PictureColours{});
    key_source.recording = true;
    file_name(key_source.journal_name, ".8j");
    if (dos_file_kind(key_source.journal_name) != file_absent) ask_overwrite();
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
        console_format("%cCan't open file %s.8DB", 7, picture_name);
        dos_exit(1);
    }
    file_name(key_source.journal_name, ".8j");
    key_source.journal = dos_open_file(key_source.journal_name, open_read);
    if (key_source.journal) {
        key_source.journal_position = 0;
        key_source.journal_length = file_length(key_source.journal);
        if (key_source.journal_length == 0) {
            std::fclose(key_source.journal);
            key_source.journal = nullptr;
            console_format("%cEmpty Journal", 7);
            normal_cursor();
            dos_exit(1);
        }
        begin_playback(key_source.quiet_playback);
        return;
    }
    console_format("%cCan't open journal file %s.8j", 7, picture_name);
    key_source.recording = true;
    key_source.quiet_playback = false;
}

// Recording begins: the picture on the screen goes beside the journal as its starting picture,
// then the journal is created. A starting picture that cannot be written must not leave an
// older one beside the new journal (a playback would replay the new keys over it): the older
// one is removed, or when even that cannot be done, the old journal is left with it and this
// run records nowhere. Either way the user is told before any key is recorded.
void begin_recording()
{
    file_name(key_source.journal_name, ".8j");
    ScreenImage image;
    save_screen(image);
    char name[file_name_size] = {};
    file_name(name, ".8db");
    if (write_picture(name, image, PictureColours{colours.foreground, colours.background, colours.border}) ==
        write_done) {
        create_journal();
        return;
    }
    char reason[pc_columns + 1] = {};
    std::snprintf(reason, sizeof reason, "%s", dos_error_text());
    const bool none_left = dos_file_kind(name) == file_absent || dos_delete_file(name);
    if (none_left) {
        create_journal();
    } else {
        key_source.journal = std::fopen(dos_null_device, "wb");
        key_source.journal_elsewhere = true;
    }
    // Room for the longest parts, then cut to one row.
    char warning[2 * pc_columns + file_name_size] = {};
    std::snprintf(warning, sizeof warning, "%s: can't write %s (%s)",
                  none_left ? "This run's journal can't be replayed" : "Keys are not journalled", name,
                  reason);
    warning[pc_columns] = '\0';
    warn_about_journal(warning);
}

}  // namespace

void start_editor(int argc, char** argv)
{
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
    pc_ending_routine = write_waiting_keys;

    set_colours(colour_red, colour_black, colour_black);
    put_string(argc > 2 ? "\nPlayback Mode\n" : "\nUse F1 for help\n");

    PictureColours loaded = start;
    char name[file_name_size] = {};
    file_name(name, ".8d");
    const long length = read_picture(name, screen_buffer, loaded);
    if (length == picture_unreadable) {
        console_format("\n%cCan't read %s: %s", 7, name, dos_error_text());
        dos_exit(1);
    }
    if (length == picture_missing) {
        start_new_picture(start);
    } else {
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
    if (is_recording()) begin_recording();
    command_loop(argc, argv);
}

void editor_reset()
{
    session_reset();
    undo_redo_reset();
}
