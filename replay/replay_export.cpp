// The replay behind a film: a quiet playback of the journal in the file sandbox, its frames
// taken as each key falls due, the film written whole once the playback has ended.
#include "replay/replay_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/command_loop.h"
#include "editor/startup.h"
#include "pc/dos_devices.h"
#include "pc/dos_file_sandbox.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "replay/command_names.h"
#include "replay/film.h"
#include "session/key_source.h"
#include "session/picture_name.h"

namespace {

constexpr int console_kept = 4096;

struct ReplayExport {
    const FilmForm* form = nullptr;
    const char* film_name = "";
    char picture[picture_name_size] = {};
    uint32_t pace = default_pace;
    double seconds_per_key = 1.0 / default_pace;
    std::string journal;  // the journal's bytes, for the names of its commands
    uint32_t keys = 0;    // the journal's keys (an extended key is one)
    FilmBytes bytes;
    bool started = false;
    double sent_at = 0;        // when the last frame shows
    double looked_at = 0;      // when the picture was last offered as a frame
    uint32_t frame_due = 0;    // the count of keys played at which a frame's time has come again
    uint32_t frame_gap = 0;    // the keys between the last two frames due
    uint32_t named_until = 0;  // the journal's bytes that markers have named
    bool progress = false;     // keys done are shown on standard error, a terminal
    uint32_t progress_shown = 0;
    std::string console;  // what the editor wrote to the console, shown when the replay fails
    // How the program ended before the replay took the binding's end over: the film's end
    // hands over to it.
    void (*end_program)(int code) = nullptr;
};

ReplayExport replay;

[[noreturn]] void fail(const char* format, const char* detail)
{
    dos_sandbox_off();
    if (replay.progress) std::fputc('\n', stderr);
    std::fprintf(stderr, "tessed: ");
    std::fprintf(stderr, format, detail);
    std::fputc('\n', stderr);
    replay.end_program(1);
    std::exit(1);
}

uint32_t count_keys(const std::string& journal)
{
    uint32_t keys = 0;
    for (size_t i = 0; i < journal.size(); i += journal[i] == 0 ? 2 : 1) keys++;
    return keys;
}

bool read_journal(const char* file_name, std::string& bytes)
{
    std::FILE* file = dos_open_file(file_name, open_read);
    if (!file) return false;
    char block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    const bool failed = dos_stream_failed(file);
    std::fclose(file);
    return !failed;
}

void show_progress(uint32_t done)
{
    if (!replay.progress || (done - replay.progress_shown < 64 && done < replay.keys)) return;
    replay.progress_shown = done;
    std::fprintf(stderr, "\r%s: %u of %u keys", replay.film_name, done, replay.keys);
}

void name_next_command()
{
    const uint32_t position = key_source.journal_position;
    if (!command_loop_asking() || position < replay.named_until) return;
    char name[command_name_size];
    replay.named_until = name_command(reinterpret_cast<const uint8_t*>(replay.journal.data()),
                                      static_cast<uint32_t>(replay.journal.size()), position, name);
    // The command's first key shows one key's time after the picture it starts from.
    if (name[0] != '\0')
        replay.form->marker(name, (pc.status.key + 1) / static_cast<double>(replay.pace), replay.bytes);
}

// A frame's time has come again once key keys have played.
bool frame_time(uint32_t key)
{
    return key / static_cast<double>(replay.pace) - replay.looked_at >= replay.form->frame_seconds - 1e-9;
}

// The same answer, through a multiplication where the time is plainly on one side: the product
// differs from the quotient by far less than the margin for any count of keys at any pace.
bool frame_time_soon(uint32_t key)
{
    constexpr double margin = 1e-4;
    const double past = key * replay.seconds_per_key - replay.looked_at - (replay.form->frame_seconds - 1e-9);
    if (past > margin) return true;
    if (past < -margin) return false;
    return frame_time(key);
}

// The first count of keys played at which frame_time holds, found once a frame rather than
// asked at every key. Frames come a steady number of keys apart, so the search starts that far
// on; frame_time only grows with the keys, so it ends at the first one from anywhere.
uint32_t next_frame_due(uint32_t from)
{
    uint32_t key = from + (replay.frame_gap > 1 ? replay.frame_gap : 1);
    while (key > from + 1 && frame_time_soon(key - 1)) key--;
    while (!frame_time_soon(key)) key++;
    replay.frame_gap = key - from;
    return key;
}

// A key falls due: the picture now is the one the keys played so far leave. It is looked at
// once a frame's time, and is a frame where it has changed.
void take_frame()
{
    const uint32_t key = pc.status.key;
    if (!replay.started) {
        const FilmHeader header{replay.picture, replay.keys / static_cast<double>(replay.pace)};
        if (const char* reason = replay.form->start(header, replay.bytes)) fail("%s", reason);
        replay.started = true;
        pc_take_rows_written();
        replay.form->frame(pc_display_memory(), pc_all_rows, 0, replay.bytes);
        replay.sent_at = 0;
        replay.frame_due = next_frame_due(key);
    } else if (key >= replay.frame_due) {
        const double seconds = key / static_cast<double>(replay.pace);
        replay.looked_at = seconds;
        if (replay.form->frame(pc_display_memory(), pc_take_rows_written(), seconds, replay.bytes))
            replay.sent_at = seconds;
        replay.frame_due = next_frame_due(key);
    }
    if (replay.form->marker) name_next_command();
    show_progress(pc.status.key);
}

void keep_console_byte(uint8_t byte)
{
    if (replay.console.size() < console_kept) replay.console += static_cast<char>(byte);
}

// The playback ended: at the journal's end (code 0) the film is finished with the final picture
// and written; else the editor's own message says why there is none. The quiet playback has
// cleared the screen on its way out; the final picture is the one it kept under its last
// question (the journal's end, or the exit command answered before it).
[[noreturn]] void end_replay(int code)
{
    if (code != 0 || !replay.started) {
        if (replay.progress) std::fputc('\n', stderr);
        replay.progress = false;
        // The editor's messages begin with a line feed and a bell.
        std::string message;
        for (char c : replay.console)
            if (c != '\a' && !(message.empty() && c == '\n')) message += c;
        fail("no film made: %s", message.empty() ? "the replay ended early" : message.c_str());
    }
    show_progress(replay.keys);
    double end = replay.keys / static_cast<double>(replay.pace);
    const double last = std::max(pc.status.key / static_cast<double>(replay.pace),
                                 replay.sent_at + replay.form->frame_seconds);
    if (replay.form->frame(key_source.saved_screen.bytes, pc_all_rows, last, replay.bytes))
        end = std::max(end, last);
    if (const char* reason = replay.form->finish(end, replay.bytes)) fail("%s", reason);
    dos_sandbox_off();
    if (replay.progress) std::fputc('\n', stderr);
    replay.progress = false;
    const WriteResult written =
        dos_write_whole_file(replay.film_name, reinterpret_cast<const uint8_t*>(replay.bytes.data()),
                             static_cast<uint32_t>(replay.bytes.size()));
    if (written != write_done) {
        std::string reason = std::string(replay.film_name) + ": " + dos_error_text();
        fail("can't write %s", reason.c_str());
    }
    replay.end_program(0);
    std::exit(0);
}

[[noreturn]] void keyboard_asked()
{
    fail("%s.8j: the replay left the journal and waited for a key", replay.picture);
}

}  // namespace

void replay_to(const char* film_name, int argc, char** argv, uint32_t keys_per_second)
{
    const FilmForm* form = film_form_of(film_name);
    if (!form) {
        replay = ReplayExport{};
        replay.end_program = pc_binding.end_program;
        fail("%s: a film's name ends in .cast, .ans or .gif", film_name);
    }
    replay_film(*form, film_name, argc, argv, keys_per_second);
}

void replay_film(const FilmForm& form, const char* film_name, int argc, char** argv, uint32_t keys_per_second)
{
    replay = ReplayExport{};
    replay.end_program = pc_binding.end_program;
    replay.film_name = film_name;
    replay.form = &form;
    if (argc != 2) fail("%s", "--replay-to FILM takes one picture's name, without extension");
    if (keys_per_second == 0) fail("%s", "a film needs a pace of at least 1 key a second");
    replay.pace = keys_per_second;
    replay.seconds_per_key = 1.0 / keys_per_second;
    std::snprintf(replay.picture, sizeof replay.picture, "%s", argv[1]);
    // A name the editor refuses is left to it, to say why.
    const bool plain_name = std::strchr(argv[1], '.') == nullptr;
    const std::string picture_file = std::string(argv[1]) + ".8d";
    if (plain_name && dos_file_kind(picture_file.c_str()) == file_absent)
        fail("%s: no such picture (a film replays the journal of an existing picture)", picture_file.c_str());
    const std::string journal_file = std::string(argv[1]) + ".8j";
    if (plain_name && !read_journal(journal_file.c_str(), replay.journal))
        fail("can't read %s", (journal_file + ": " + dos_error_text()).c_str());
    replay.keys = count_keys(replay.journal);
    replay.progress = dos_error_output_is_console();

    pc_binding.key_due = take_frame;
    pc_binding.end_program = end_replay;
    pc_binding.no_more_keys = keyboard_asked;
    pc_binding.console_byte = keep_console_byte;
    dos_sandbox_on();
    char quiet[] = "/N";
    char* replay_argv[] = {argv[0], argv[1], quiet, nullptr};
    start_editor(3, replay_argv);
}
