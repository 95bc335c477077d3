// Films of a journal's replay: the frames come at the pace the keys are shown at, a frame in the
// middle is the picture of the journal cut there, the last one the final picture, each command
// is named as it starts, nothing on disk but the film changes, and the forms' own bytes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art/sauce.h"
#include "replay/ansimation_film.h"
#include "replay/cast_film.h"
#include "replay/command_names.h"
#include "replay/replay_export.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

const std::string pictures_dir = std::string(SOURCE_DIR) + "/pictures/";
constexpr uint32_t film_pace = 50;

struct Frame {
    double seconds;
    std::string cells;
};

// A film form that keeps what it is given.
struct KeptFilm {
    FilmHeader header;
    std::vector<Frame> frames;
    std::vector<std::pair<double, std::string>> markers;
    double end = -1;
};

KeptFilm kept;

const FilmForm kept_form = {
    ".kept",
    1.0 / 30,
    [](const FilmHeader& header, FilmBytes&) -> const char* {
        kept.header = header;
        return nullptr;
    },
    [](const uint8_t* cells, uint32_t rows, double seconds, FilmBytes& out) {
        const std::string picture(reinterpret_cast<const char*>(cells), pc_screen_bytes);
        // A film looks only at the rows marked written: every other row must be as it was.
        for (int row = 0; row < pc_rows && !kept.frames.empty(); row++) {
            if ((rows & (1u << row)) != 0) continue;
            EXPECT_EQ(picture.substr(row * pc_row_bytes, pc_row_bytes),
                      kept.frames.back().cells.substr(row * pc_row_bytes, pc_row_bytes))
                << "row " << row + 1 << " changed unmarked at " << seconds << " s";
        }
        if (!kept.frames.empty() && kept.frames.back().cells == picture) return false;
        kept.frames.push_back({seconds, picture});
        out += 'f';
        return true;
    },
    [](const char* name, double seconds, FilmBytes&) { kept.markers.emplace_back(seconds, name); },
    [](double seconds, FilmBytes&) -> const char* {
        kept.end = seconds;
        return nullptr;
    },
};

// Every file of the folder with its bytes.
std::map<std::string, std::string> folder()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files[entry.path().filename().string()] = read_file(entry.path().string());
    return files;
}

// The journal's first keys (an extended key is one), as bytes.
std::string first_keys(const std::string& journal, uint32_t keys)
{
    size_t at = 0;
    for (uint32_t key = 0; key < keys && at < journal.size(); key++) at += journal[at] == 0 ? 2 : 1;
    return journal.substr(0, at);
}

class ReplayFilmTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        kept = KeptFilm{};
        for (const char* extension : {".8d", ".8db", ".8j"})
            write_file(std::string("demo") + extension, read_file(pictures_dir + "demo" + extension));
    }

    // The film's run: its exit code.
    int film(const FilmForm& form, const std::string& film_name, std::vector<std::string> args,
             uint32_t pace = film_pace)
    {
        args.insert(args.begin(), "tessed");
        std::vector<char*> argv = argv_of(args);
        return run_until_keys_run_out(
            [&] { replay_film(form, film_name.c_str(), static_cast<int>(args.size()), argv.data(), pace); });
    }
};

TEST_F(ReplayFilmTest, FramesAtThePaceFromTheStartingToTheFinalPicture)
{
    const auto before = folder();
    ASSERT_EQ(film(kept_form, "demo.kept", {"demo"}), 0);
    const std::string journal = read_file("demo.8j");
    const uint32_t keys = 1917;
    EXPECT_STREQ(kept.header.title, "demo");
    EXPECT_DOUBLE_EQ(kept.header.duration, keys / 50.0);
    EXPECT_DOUBLE_EQ(kept.end, keys / 50.0);
    ASSERT_GT(kept.frames.size(), 100u);
    EXPECT_EQ(kept.frames.front().seconds, 0);
    EXPECT_EQ(kept.frames.front().cells, read_file("demo.8db").substr(0, pc_screen_bytes));
    EXPECT_EQ(kept.frames.back().cells, read_file("demo.8d").substr(0, pc_screen_bytes));
    for (size_t i = 1; i < kept.frames.size(); i++) {
        const double seconds = kept.frames[i].seconds;
        ASSERT_GE(seconds - kept.frames[i - 1].seconds, 1.0 / 30 - 1e-9) << i;
        ASSERT_NE(kept.frames[i].cells, kept.frames[i - 1].cells) << i;
        // At a key's own moment.
        ASSERT_NEAR(seconds * film_pace, std::round(seconds * film_pace), 1e-6) << i;
    }
    // Nothing changed on disk; the film alone is new.
    auto after = folder();
    EXPECT_EQ(after.count("demo.kept"), 1u);
    after.erase("demo.kept");
    EXPECT_EQ(after, before);

    // A frame in the middle is what a quiet replay of the journal cut there shows: the keys
    // up to it played, the next one held back as a journal's last key is.
    const Frame& middle = kept.frames[kept.frames.size() / 2];
    const uint32_t played = static_cast<uint32_t>(std::lround(middle.seconds * film_pace));
    fresh_editor();
    write_file("demo.8j", first_keys(journal, played + 1));
    ASSERT_EQ(run_editor({"demo", "/N"}), 0);
    ScreenImage expected;
    std::memcpy(expected.bytes, middle.cells.data(), pc_screen_bytes);
    EXPECT_TRUE(same_picture(expected, key_source.saved_screen)) << "after " << played << " keys";
}

TEST_F(ReplayFilmTest, EachCommandIsNamedWhereItStarts)
{
    ASSERT_EQ(film(kept_form, "demo.kept", {"demo"}), 0);
    ASSERT_GT(kept.markers.size(), 50u);
    // The demo's first keys: Alt-J, its answers, then Alt-C; its last: Alt-S and Alt-X.
    EXPECT_EQ(kept.markers[0], std::make_pair(1 / 50.0, std::string("Alt-J replace attributes")));
    EXPECT_EQ(kept.markers[1].second, "Alt-C colours");
    EXPECT_EQ(kept.markers[kept.markers.size() - 2].second, "Alt-S save picture");
    EXPECT_EQ(kept.markers.back().second, "Alt-X exit");
    bool typed = false;
    for (const auto& [seconds, name] : kept.markers)
        typed = typed || name == "typed \"text-mode picture designer\"";
    EXPECT_TRUE(typed);
}

TEST_F(ReplayFilmTest, CommandNames)
{
    struct Case {
        std::string journal;
        const char* name;
        uint32_t covered;  // bytes the name covers
    };
    const Case cases[] = {
        {extended_key(scan_f6) + "x", "F6 move box", 2},
        {extended_key(scan_j), "Alt-J replace attributes", 2},
        {"Hi \xdb!" + extended_key(scan_f4), "typed \"Hi █!\"", 5},
        {"\r" + journal_keys::up + journal_keys::left + "\ba", "cursor keys", 6},
        {extended_key(scan_pad_5), "", 2},
        {std::string(120, 'w'), "", 120},
    };
    for (const Case& c : cases) {
        char name[command_name_size];
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.journal.data());
        EXPECT_EQ(name_command(bytes, static_cast<uint32_t>(c.journal.size()), 0, name), c.covered) << c.name;
        if (c.journal[0] == 'w')
            EXPECT_EQ(std::string(name), "typed \"" + std::string(command_name_size - 12, 'w') + "...\"");
        else
            EXPECT_STREQ(name, c.name);
    }
}

// A journal that ends inside a command ends the film there, with the picture so far.
TEST_F(ReplayFilmTest, AJournalEndingInsideACommandEndsTheFilmThere)
{
    // Alt-J's questions answered half: the last key is held back, the film ends at the question.
    write_file("demo.8j", first_keys(read_file("demo.8j"), 3));
    ASSERT_EQ(film(kept_form, "demo.kept", {"demo"}), 0);
    EXPECT_DOUBLE_EQ(kept.end, 3 / 50.0);
    EXPECT_EQ(kept.frames.back().cells, read_file("demo.8db").substr(0, pc_screen_bytes));
}

TEST_F(ReplayFilmTest, RefusalsSayWhyAndWriteNothing)
{
    struct Case {
        std::string film;
        std::vector<std::string> args;
        uint32_t pace;
        const char* message;
    };
    const Case cases[] = {
        {"demo.mp4", {"demo"}, 50, "tessed: demo.mp4: a film's name ends in .cast, .ans or .gif\n"},
        {"demo.cast",
         {"demo", "/P"},
         50,
         "tessed: --replay-to FILM takes one picture's name, without extension\n"},
        {"demo.cast", {"demo"}, 0, "tessed: a film needs a pace of at least 1 key a second\n"},
        {"none.cast",
         {"none"},
         50,
         "tessed: none.8d: no such picture (a film replays the journal of an existing picture)\n"},
        {"nojournal.cast", {"nojournal"}, 50, "tessed: can't read nojournal.8j: No such file or directory\n"},
        {"a.b.cast", {"a.b"}, 50, "tessed: no film made: Filename extension not allowed\n"},
        {"empty.cast", {"empty"}, 50, "tessed: no film made: Empty Journal\n"},
    };
    write_file("empty.8d", read_file("demo.8d"));
    write_file("empty.8db", read_file("demo.8db"));
    write_file("empty.8j", "");
    write_file("nojournal.8d", read_file("demo.8d"));
    const auto before = folder();
    for (const Case& c : cases) {
        fresh_editor();
        testing::internal::CaptureStderr();
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "tessed");
        std::vector<char*> argv = argv_of(args);
        const int code = run_until_keys_run_out(
            [&] { replay_to(c.film.c_str(), static_cast<int>(args.size()), argv.data(), c.pace); });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(code, 1) << c.film;
        EXPECT_EQ(folder(), before) << c.film;
    }
}

// The asciicast's header and events are JSON lines; glyphs in UTF-8, controls escaped.
TEST_F(ReplayFilmTest, CastHeaderAndEvents)
{
    FilmBytes out;
    ASSERT_EQ(cast_film.start(FilmHeader{"a \"b\"", 2.5}, out), nullptr);
    EXPECT_EQ(
        out,
        "{\"version\": 2, \"width\": 80, \"height\": 25, \"duration\": 2.500000, \"title\": \"a \\\"b\\\"\", "
        "\"theme\": {\"fg\": \"#aaaaaa\", \"bg\": \"#000000\", \"palette\": "
        "\"#000000:#aa0000:#00aa00:#aa5500:#0000aa:#aa00aa:#00aaaa:#aaaaaa:"
        "#555555:#ff5555:#55ff55:#ffff55:#5555ff:#ff55ff:#55ffff:#ffffff\"}}\n");
    uint8_t cells[pc_screen_bytes];
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        cells[i] = ' ';
        cells[i + 1] = 0x07;
    }
    cast_film.frame(cells, pc_all_rows, 0, out);
    out.clear();
    cells[2 * (2 * pc_columns + 4)] = 1;
    cells[2 * (2 * pc_columns + 4) + 1] = 0x1E;
    cells[2 * (2 * pc_columns + 5)] = '\\';
    cells[2 * (2 * pc_columns + 5) + 1] = 0x1E;
    cast_film.frame(cells, pc_all_rows, 0.25, out);
    EXPECT_EQ(out, "[0.250000, \"o\", \"\\u001b[3;5H\\u001b[93m\\u001b[44m☺\\\\\"]\n");
    out.clear();
    cast_film.marker("typed \"x\"", 0.5, out);
    ASSERT_EQ(cast_film.finish(0.75, out), nullptr);
    EXPECT_EQ(out, "[0.500000, \"m\", \"typed \\\"x\\\"\"]\n[0.750000, \"o\", \"\"]\n");
}

// The ANSImation draws the changed cells only, each run of them reached with one move; bytes
// an ANSI driver acts on go out as blanks; the SAUCE record says what the file is.
TEST_F(ReplayFilmTest, AnsimationFramesAndRecord)
{
    FilmBytes out;
    ASSERT_EQ(ansimation_film.start(FilmHeader{"demo", 1}, out), nullptr);
    uint8_t cells[pc_screen_bytes];
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        cells[i] = 'a';
        cells[i + 1] = 0x07;
    }
    ansimation_film.frame(cells, pc_all_rows, 0, out);
    EXPECT_EQ(out.substr(0, 28), "\x1b[=7l\x1b[?7l\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;");
    EXPECT_EQ(std::count(out.begin(), out.end(), 'a'), pc_cells);
    out.clear();
    cells[2 * 5] = 27;
    cells[2 * 6] = 'b';
    cells[2 * 6 + 1] = 0x9C;  // blinking bright red on blue
    cells[2 * 7] = 'c';
    cells[2 * 7 + 1] = 0x94;  // the same, not bright
    cells[2 * (pc_cells - 1)] = 'z';
    ansimation_film.frame(cells, pc_all_rows, 0.5, out);
    EXPECT_EQ(out, "\x1b[1;6H \x1b[0;1;5;31;44mb\x1b[0;5;31;44mc\x1b[25;80H\x1b[0;37;40mz");
    out.clear();
    ASSERT_EQ(ansimation_film.finish(1, out), nullptr);
    ASSERT_EQ(out.size(), 4u + sauce_trailer_bytes);
    Sauce record;
    uint32_t content = 0;
    ASSERT_TRUE(sauce_read(reinterpret_cast<const uint8_t*>(out.data()), static_cast<uint32_t>(out.size()),
                           record, content));
    EXPECT_EQ(content, 4u);
    EXPECT_EQ(record.data_type, sauce_character);
    EXPECT_EQ(record.file_type, sauce_ansimation);
    EXPECT_EQ(record.tinfo[0], 80);
    EXPECT_EQ(record.tinfo[1], 25);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.title), 4), "demo");
}

}  // namespace
