// The virtual PC: the machine state that the BIOS, DOS and the adapter hardware hold for a
// text-mode program, and the services over it.
//
// Data model. One global PcState. Display memory is kept for both text segments (0xB800 colour,
// 0xB000 monochrome), page 0, 4000 bytes each; the adapter shows the one its video mode selects.
// The BIOS cursor is 0-based here, as the BIOS keeps it. Keys wait in a ring of
// (character, scan code) pairs. Time is a count of microseconds since midnight: the BIOS tick
// counter and the DOS clock are derived from it, so one source serves both.
//
// The outside world is reached only through the PcBinding hooks. pc_reset() installs the
// headless binding: no terminal, a virtual clock that jumps forward instead of waiting, console
// bytes to standard output. The terminal binding (term/) and the tests install their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/scan_codes.h"

constexpr int pc_rows = 25;
constexpr int pc_columns = 80;
constexpr int pc_cells = pc_rows * pc_columns;
constexpr int pc_row_bytes = pc_columns * 2;  // each cell a character and an attribute
constexpr int pc_screen_bytes = pc_rows * pc_row_bytes;

constexpr uint16_t colour_segment = 0xB800;
constexpr uint16_t mono_segment = 0xB000;

// Timer channel input clock and the BIOS tick it drives (65536 counts per tick).
constexpr uint32_t pit_clock_hz = 1193180;
constexpr uint64_t microseconds_per_day = 86400ULL * 1000000ULL;

struct PcKey {
    uint8_t character = 0;
    uint8_t scan = 0;
};

constexpr int pc_key_capacity = 8192;  // room for a test's whole script of keys

struct PcKeyboard {
    PcKey keys[pc_key_capacity] = {};
    int head = 0;               // next key to take
    int count = 0;              // keys waiting
    bool scan_pending = false;  // DOS 07h returned 0; the scan code comes next
    uint8_t pending_scan = 0;
};

// One tone of the speaker: the divisor latched in timer channel 2 and how long the gate was open.
struct PcTone {
    uint16_t divisor = 0;
    uint64_t start_us = 0;
    uint64_t length_us = 0;
};

constexpr int pc_tone_log_size = 64;
constexpr int pc_console_log_size = 4096;

struct PcSpeaker {
    uint8_t port61 = 0;         // gate (bit 0) and speaker data (bit 1)
    uint16_t divisor = 0;       // channel 2 reload value
    bool low_byte_next = true;  // channel 2 takes low byte, then high byte
    uint8_t mode = 0;           // last control word written to port 0x43
    uint64_t on_since_us = 0;
    PcTone tones[pc_tone_log_size] = {};
    int tone_count = 0;  // tones sounded since reset (the log keeps the last ones)
    int bells = 0;       // bell characters written to the console
};

struct PcAdapter {
    uint8_t video_mode = 3;              // BIOS data area 0040:0049
    uint16_t equipment = 0x0020;         // interrupt 0x11 result; bits 4-5 the initial video field
    uint8_t mode_control = 0x29;         // last value written to the mode control port
    uint16_t mode_control_port = 0x3D8;  // and the port it went to (0x3D8 colour, 0x3B8 mono)
    bool video_enabled = true;           // bit 3 of the mode control port
    uint8_t border = 0;
    bool retrace = false;       // status port bit 0, flips on every read of the status port
    uint32_t status_reads = 0;  // reads of 0x3DA and 0x3BA, so tests can see synchronised access
    bool interrupts_enabled = true;
    // The rows (bit n for row n, of either page) written since pc_take_rows_written: a film
    // looks at those alone.
    uint32_t rows_written = ~0u;
    // Rows are marked only once someone has taken the marks: a run that makes no film does not
    // pay for them at every write.
    bool marking = false;
};

struct PcCursor {
    int row = 0;  // 0-based, as the BIOS keeps it
    int column = 0;
    uint8_t start_line = 6;
    uint8_t end_line = 7;
};

// Playback pace: the keys of a watched playback come as if typed, keys_per_second of them.
constexpr uint32_t default_pace = 50;
constexpr uint32_t slowest_pace = 1;
constexpr uint32_t fastest_pace = 12800;

struct PcPace {
    bool on = false;               // a paced playback runs: + and - typed change its pace
    uint32_t keys_per_second = 0;  // 0: as fast as the machine goes
    uint32_t chosen = 0;           // the pace the playback started with
    int doublings = 0;             // + typed less - typed: the pace is chosen times 2 to this power
    uint64_t last_key_us = 0;      // when the last key was delivered (clock_us)
};

// What the editor shows of its state on the status line below the picture, where the
// terminal has room for one. It is no part of display memory.
enum PcRunMode : uint8_t { run_recording = 0, run_playing = 1, run_quiet = 2 };

// What the keys the editor asks for now go to: the command loop, a mode of a command, a
// prompt or a help screen. The status line names it and the mouse acts by it.
enum PcActivity : uint8_t {
    activity_editing,
    activity_paint,
    activity_draw,
    activity_move,         // F6
    activity_copy,         // F8
    activity_grow,         // F7
    activity_make_window,  // Alt-W's corner
    activity_temp_window,  // Alt-Y's corner
    activity_line_target,  // Alt-M's and Alt-N's target row
    activity_prompt,       // a question of the command named
    activity_help,         // a help screen or the status report
};

constexpr int status_message_size = 64;
// How long the status line keeps a message, from when it was given.
constexpr uint64_t status_message_us = 6000000;

struct PcStatus {
    bool published = false;        // the editor keeps this up to date (else no status line)
    uint8_t mode = run_recording;  // a PcRunMode
    uint32_t key = 0;              // playing: keys delivered so far, of keys
    uint32_t keys = 0;
    bool played_out = false;              // playing: the journal's end is reached
    uint8_t activity = activity_editing;  // a PcActivity
    uint8_t draw_character = 0;           // draw mode's character
    const char* name = nullptr;           // the command whose prompt is open (a lasting text)
    uint8_t cursor_row = 1;               // the picture's cursor, 1-based, also under a prompt
    uint8_t cursor_column = 1;
    char message[status_message_size] = {};  // the last message (empty: none), kept as the editing
    uint64_t message_us = 0;                 // state is published; when it was given (clock_us)
    bool insert = false;
    bool box_mode = false;
    uint8_t box_top = 0;  // the box's corners, 1-based
    uint8_t box_left = 0;
    uint8_t box_bottom = 0;
    uint8_t box_right = 0;
    bool double_line = false;     // the line style
    uint8_t attribute = 7;        // the current attribute
    bool not_journalled = false;  // the keys typed reach no journal
    bool read_only = false;       // another editor holds the picture: nothing is saved
    bool history = false;         // undo and redo are at hand: their steps are shown
    uint32_t undo_steps = 0;
    uint32_t redo_steps = 0;
};

// Every byte of it starts zero, so that the record (30 KB, most of it display memory and logs)
// takes no room in the program file: the records whose power-on state is not zero start zero
// here, and pc_reset gives them that state.
struct PcState {
    uint8_t colour_memory[pc_screen_bytes] = {};
    uint8_t mono_memory[pc_screen_bytes] = {};
    PcCursor cursor{.start_line = 0, .end_line = 0};
    PcAdapter adapter{.video_mode = 0,
                      .equipment = 0,
                      .mode_control = 0,
                      .mode_control_port = 0,
                      .video_enabled = false,
                      .interrupts_enabled = false,
                      .rows_written = 0};
    PcKeyboard keyboard;
    PcSpeaker speaker{.low_byte_next = false};
    PcPace pace;
    PcStatus status{.cursor_row = 0, .cursor_column = 0, .attribute = 0};
    uint64_t now_us = 0;                         // virtual clock: microseconds since midnight
    char console_log[pc_console_log_size] = {};  // the last bytes written to the console
    int console_log_length = 0;
    bool ended = false;
    int exit_code = 0;
    // A terminal is there but of a type (TERM, empty when unset) the binding cannot drive.
    bool terminal_type_unknown = false;
    char terminal_type[64] = {};
    // Why the last command could not be started (empty: it started, or none was run).
    char command_failure[160] = {};
};

extern PcState pc;

// The hooks through which the virtual PC meets the outside world.
struct PcBinding {
    // A person can type: false when no terminal is bound, so nothing that waits for a key
    // may start.
    bool interactive;
    // Show display memory. throttled: a caller polling in a loop; the binding may skip it.
    void (*present)(bool throttled);
    // Move keys from the outside world into the keyboard buffer; with block, wait until at least
    // one key is there. Returns false when no key can ever arrive.
    bool (*fetch_keys)(bool block);
    // Called when a key must be read and none can ever arrive. Must not return (the machine
    // stops the program if it does).
    void (*no_more_keys)();
    // Microseconds since midnight, and a wait until that time has come.
    uint64_t (*clock_us)();
    void (*sleep_until_us)(uint64_t when);
    // Like sleep_until_us, but ends as soon as a key arrives in the keyboard buffer.
    void (*wait_key_until_us)(uint64_t when);
    // A byte written by DOS to standard output (the console), after the display has taken it.
    void (*console_byte)(uint8_t byte);
    void (*bell)();
    // The speaker gate opened (divisor latched) or closed (divisor 0).
    void (*speaker)(uint16_t divisor);
    // Show text outside the picture, where the terminal has room for it (empty: nothing). False
    // when it cannot be seen there, so that the program must show it itself.
    bool (*show_warning)(const char* text);
    // Try to put the display into an 80x25 text mode; true on success.
    bool (*set_text_mode)();
    // Draw the whole terminal again from display memory, whatever it shows now (output from
    // another program may have scrambled it).
    void (*repaint)();
    // Run a command line through the command interpreter with the real terminal (nullptr: an
    // interactive shell), after showing the user the notice (nullptr: none) where the command
    // starts; returns its exit status.
    int (*run_command)(const char* command, const char* notice);
    // End the program. Must not return (the machine stops the program if it does).
    void (*end_program)(int code);
    // A playback's next key is due, watched or quiet: display memory shows the run up to the
    // keys played so far (pc.status.key). A replay made into a film takes its frames here.
    void (*key_due)();
};

extern PcBinding pc_binding;

// The program's last step when it is ended from outside (a terminating signal that the binding
// serves): the binding runs it before the program ends. nullptr: none.
extern void (*pc_ending_routine)();

// The program's routine that publishes its editing state for the status line, run before the
// status line is drawn: a playback's keys do not publish it one by one, since it is seen only
// as often as the terminal is drawn. nullptr: none.
extern void (*pc_status_routine)();

// Fresh machine, headless binding, colour adapter in mode 3, clock at 00:00:00, the system's
// own file calls, no ending routine.
void pc_reset();
void pc_use_headless_binding();
// Select the colour (mode 3) or the monochrome (mode 7) adapter, with its equipment field.
void pc_select_adapter(bool colour);
// The video mode in the BIOS data area, as a mode switch of the display leaves it.
void pc_set_video_mode(uint8_t mode);
// The run mode the status line shows, with the journal's keys to play (none when not counted);
// the count of keys played starts again from none.
void pc_set_run_mode(PcRunMode mode, uint32_t keys = 0);
// The playback has reached the journal's end.
void pc_playback_played_out();
// A message for the status line, given now.
void pc_status_message(const char* text);
// One more key of the journal played.
void pc_count_played_key();
// A person can type: false when no key can ever arrive, so nothing that waits for one may start.
bool pc_interactive();
// The time of day in microseconds, by the binding's clock.
uint64_t pc_clock_us();
// The terminal there is of a type the binding cannot drive: type is TERM's value (null: unset).
void pc_note_unknown_terminal(const char* type);

// Display memory of a segment: 0xB000 is the monochrome page, any other the colour page.
inline uint8_t* pc_segment_memory(uint16_t segment)
{
    return segment == mono_segment ? pc.mono_memory : pc.colour_memory;
}
// The memory the adapter shows now.
uint8_t* pc_display_memory();

constexpr uint32_t pc_all_rows = (1u << pc_rows) - 1;

// Marks the rows of count bytes of display memory from offset on as written.
void pc_mark_written_rows(uint32_t offset, uint32_t count);

// count bytes of display memory from offset on are written: their rows are marked. Every write
// to display memory marks its rows here (or all rows). Past the screen a mark only falls on a
// row too many, which costs a film a row's look. Only the test of marking is inline: the
// writes it sits in stay small enough to be inlined themselves.
inline void pc_mark_written(uint32_t offset, uint32_t count)
{
    if (pc.adapter.marking) pc_mark_written_rows(offset, count);
}

// Rows first to last (0-based, on the screen) are written.
inline void pc_mark_rows(int first, int last)
{
    if (pc.adapter.marking)
        pc_mark_written_rows(static_cast<uint32_t>(first * pc_row_bytes),
                             static_cast<uint32_t>((last - first + 1) * pc_row_bytes));
}

inline void pc_mark_written_byte(uint32_t offset)
{
    if (pc.adapter.marking) pc_mark_written_rows(offset, 1);
}

// The rows marked written since the last call (bit n for row n), the marks cleared; from the
// first call on, writes are marked.
inline uint32_t pc_take_rows_written()
{
    pc.adapter.marking = true;
    const uint32_t rows = pc.adapter.rows_written & pc_all_rows;
    pc.adapter.rows_written = 0;
    return rows;
}
uint16_t pc_display_segment();

// I/O ports: adapter status and mode control, timer channel 2, speaker gate.
uint8_t pc_in(uint16_t port);
void pc_out(uint16_t port, uint8_t value);
inline void pc_disable_interrupts() { pc.adapter.interrupts_enabled = false; }
inline void pc_enable_interrupts() { pc.adapter.interrupts_enabled = true; }
// Serves count retrace waits on status_port (0x3DA or 0x3BA) in a row at once, each a loop that
// reads until drawing shows, turns interrupts off and reads until a retrace begins: the status
// reads and the retrace state end as the loops leave them, interrupts off for the access after
// the last wait. Between the waits the accesses would turn interrupts on again. Inline, since
// every byte the editor writes to the colour display comes through here.
inline void pc_retrace_waits(uint16_t status_port, uint32_t count)
{
    if (count == 0 || (status_port != 0x3DA && status_port != 0x3BA)) return;
    // The first wait reads once more when the next read shows a retrace; every later one finds
    // the retrace of the access before it and reads twice.
    pc.adapter.status_reads += (pc.adapter.retrace ? 2u : 3u) + 2u * (count - 1);
    pc.adapter.retrace = true;
    pc.adapter.interrupts_enabled = false;
}

// Copies words 16-bit words to or from display memory, each inside a horizontal retrace of its
// own with interrupts off only for that word: the status reads, the retrace state and the
// interrupt flag end as a loop of retrace waits on status_port leaves them, but the adapter
// serves all the waits at once and the words move in one block.
void pc_retrace_copy(uint16_t status_port, uint8_t* destination, const uint8_t* source, int words);

// BIOS video services (interrupt 0x10) on page 0.
void bios_set_cursor_shape(uint8_t start_line, uint8_t end_line);  // 01h
void bios_set_cursor(int row, int column);                         // 02h, 0-based
void bios_get_cursor(int& row, int& column);                       // 03h, 0-based
void bios_scroll_up(int lines, uint8_t attribute, int top, int left, int bottom,
                    int right);                                         // 06h, 0-based
void bios_read_cell(uint8_t& character, uint8_t& attribute);            // 08h
void bios_write_cell(uint8_t character, uint8_t attribute, int count);  // 09h
void bios_set_border(uint8_t colour);                                   // 0Bh
void bios_teletype(uint8_t character);                                  // 0Eh
uint8_t bios_video_mode();                                              // 0040:0049
uint16_t bios_equipment();                                              // interrupt 0x11

// BIOS keyboard services (interrupt 0x16) and DOS console input.
bool bios_key_waiting();  // 01h
PcKey bios_take_key();    // 00h, waits
uint8_t dos_read_key();   // 21h/07h: character, or 0 then the scan code
// The key that repaints the terminal, Ctrl-F5: one that the editor gives no function anywhere
// (Ctrl-L is a character typed into the picture). It is the binding's, and never reaches the
// program or its journal.
constexpr uint8_t repaint_scan = scan_ctrl_f1 + 4;

// Put a key into the keyboard buffer as the keyboard interrupt would; false when it is full.
// While a paced playback runs, + and - change its pace instead; the repaint key repaints.
bool pc_push_key(uint8_t character, uint8_t scan);

// Paced playback: start with keys_per_second (0: unpaced, + and - still taken), stop, and
// wait until the next key is due; a key typed ends the wait at once, so that it is seen.
// pc_pace_key is called before every key of a playback, quiet ones too (the binding's key_due).
void pc_pace_start(uint32_t keys_per_second);
void pc_pace_stop();
void pc_pace_key();

// Timer: the BIOS tick counter (0040:006C) and the DOS clock.
uint32_t bios_tick_count();
void pc_wait_next_tick();  // sleep until the tick counter changes
void dos_get_time(int& hours, int& minutes, int& seconds, int& hundredths);  // 21h/2Ch
// The date: the system's local date, or the UTC date of SOURCE_DATE_EPOCH where that is set
// (seconds since 1970), so that a file stamped with it can be made again byte for byte.
void dos_get_date(int& year, int& month, int& day);  // 21h/2Ah

// DOS standard output when it is the console.
void dos_console_write(uint8_t byte);
void dos_console_text(const char* text);

// The command interpreter and the end of the program. When the interpreter cannot be started,
// pc.command_failure says why.
int dos_run_command(const char* command, const char* notice = nullptr);
bool pc_set_text_mode();
[[noreturn]] void dos_exit(int code);
