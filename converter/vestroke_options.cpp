// vestroke's command line.
#include "converter/vestroke_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "converter/vestroke_info.h"

namespace {

// The bounds of --width and --from-row; the refusal for --width spells out 1 to 65535, so that
// message changes with width_max.
constexpr long width_max = 65535;
constexpr long row_max = 1000000;

// Prints "vestroke: ", format filled with a and b (at most two %s), a line end and the synopsis on
// standard error when report is set; always false, so callers can return it directly.
bool refuse(bool report, const char* format, const char* a, const char* b = "")
{
    if (report) {
        std::fputs("vestroke: ", stderr);
        std::fprintf(stderr, format, a, b);
        std::fputs("\n", stderr);
        std::fputs(vestroke_synopsis, stderr);
    }
    return false;
}

bool number(const char* text, long low, long high, int& value)
{
    char* end = nullptr;
    // Cleared first because strtol only sets errno on failure; an errno left from earlier would
    // otherwise refuse a good number.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    // Refuses empty text (end == text), anything after the digits (as in "12x"), overflow and
    // values outside low to high; the range check keeps the cast to int exact.
    if (errno || end == text || *end || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Stores text into a fixed SAUCE field with sauce_set_text and turns each of its refusals into a
// message; size is the field's length, named in the too-long message.
bool sauce_text(const char* option, const char* text, uint8_t* field, int size, bool report)
{
    switch (sauce_set_text(field, size, text)) {
    case sauce_text_set:
        return true;
    case sauce_text_too_long: {
        char limit[48];
        std::snprintf(limit, sizeof limit, "%d characters", size);
        return refuse(report, "%s is longer than SAUCE keeps (%s)", option, limit);
    }
    case sauce_text_not_cp437:
        return refuse(report, "%s has a character code page 437 lacks (or a control character): %s", option,
                      text);
    case sauce_text_bad_utf8:
        return refuse(report, "%s is not UTF-8 text: %s", option, text);
    }
    return false;
}

}  // namespace

bool parse_vestroke_options(int argc, char** argv, VestrokeOptions& options, bool report)
{
    // Starts from defaults on every call, so the two parses of one run agree, then fills the three
    // texts with spaces so a text not given is blank in the record.
    options = VestrokeOptions{};
    std::memset(options.title, ' ', sizeof options.title);
    std::memset(options.author, ' ', sizeof options.author);
    std::memset(options.group, ' ', sizeof options.group);
    // Which option set each feature, for the checks after the loop and for naming that option in
    // their messages.
    const char* form_option = nullptr;
    const char* sauce_option = nullptr;
    const char* import_option = nullptr;
    const char* title_option = nullptr;
    int i = 1;
    for (; i < argc; i++) {
        const char* option = argv[i];
        // Options stop at the first argument not starting with '-', or at a lone "-", which
        // becomes the picture's name.
        if (option[0] != '-' || option[1] == '\0') break;
        // "--" ends the options, so a picture whose name starts with '-' can follow it.
        if (std::strcmp(option, "--") == 0) {
            i++;
            break;
        }
        bool known = false;
        // The DOS row has no option and is skipped.
        for (const FormOption& row : form_options) {
            if (!row.option || std::strcmp(option, row.option) != 0) continue;
            // A second form option is refused even when it repeats the first, as in "--png --png".
            if (form_option) return refuse(report, "%s and %s: one form at a time", form_option, option);
            form_option = option;
            options.form = row.form;
            known = true;
        }
        if (known) continue;
        if (std::strcmp(option, "--ice") == 0) {
            options.ice = true;
            continue;
        }
        if (std::strcmp(option, out_dir_option) == 0) {
            // A line that ends here names no folder: the run says so, as it does when no
            // picture follows the folder.
            options.batch = true;
            // The folder is taken as it stands, even when it starts with '-'.
            if (i + 1 < argc) options.out_dir = argv[++i];
            continue;
        }
        if (std::strcmp(option, "--sauce") == 0) {
            options.sauce = true;
            sauce_option = option;
            continue;
        }
        const bool takes_value =
            std::strcmp(option, "--title") == 0 || std::strcmp(option, "--author") == 0 ||
            std::strcmp(option, "--group") == 0 || std::strcmp(option, "--from-row") == 0 ||
            std::strcmp(option, "--width") == 0;
        if (!takes_value) {
            if (report)
                std::fprintf(stderr, "vestroke: unknown option %s (a picture named so: vestroke ./%s)\n%s",
                             option, option, vestroke_synopsis);
            return false;
        }
        if (i + 1 >= argc) return refuse(report, "%s needs a value", option);
        // The value is taken as it stands: "--title --sauce" titles the picture "--sauce" and sets
        // no --sauce.
        const char* value = argv[++i];
        if (std::strcmp(option, "--title") == 0 || std::strcmp(option, "--author") == 0 ||
            std::strcmp(option, "--group") == 0) {
            uint8_t* field = options.title;
            int size = sauce_title_size;
            // option[2] tells the three apart: 'a' for --author, 'g' for --group, otherwise
            // --title.
            if (option[2] == 'a') {
                field = options.author;
                size = sauce_author_size;
            } else if (option[2] == 'g') {
                field = options.group;
                size = sauce_group_size;
            }
            if (!sauce_text(option, value, field, size, report)) return false;
            // Any text option asks for a record, as --sauce does.
            options.sauce = true;
            sauce_option = option;
            if (field == options.title) title_option = option;
        } else if (std::strcmp(option, "--from-row") == 0) {
            if (!number(value, 0, row_max, options.from_row))
                return refuse(report, "%s takes a row count from 0: %s", option, value);
            import_option = option;
        } else {
            if (!number(value, 1, width_max, options.width))
                return refuse(report, "%s takes a width from 1 to 65535 columns: %s", option, value);
            import_option = option;
        }
    }
    // The first argument after the options is the name; in a single run any later ones are
    // ignored, in a batch they are all pictures.
    if (i < argc) options.name = argv[i];
    if (options.batch) {
        options.pictures = argv + i;
        options.picture_count = argc - i;
    }

    const PictureForm form = options.form;
    // These checks need the whole line, since a form may come after the options it restricts, as
    // in "--ice --png".
    if (import_option && form != PictureForm::import)
        return refuse(report, "%s goes with --import", import_option);
    if (sauce_option && form != PictureForm::ansi && form != PictureForm::bin && form != PictureForm::xbin)
        return refuse(report, "%s: a SAUCE record goes with the DOS stream, --bin and --xbin, not %s",
                      sauce_option, form_option);
    if (options.ice && form == PictureForm::import)
        return refuse(report, "--ice goes with the forms that draw or describe a picture, not %s",
                      form_option);
    // For the DOS stream and BIN the iCE flag lives only in SAUCE, so it needs a record; XBin
    // keeps it in its own flag, and --png and --utf8 draw it.
    if (options.ice && (form == PictureForm::ansi || form == PictureForm::bin) && !options.sauce)
        return refuse(
            report, "--ice: %s keeps it only in a SAUCE record; add --sauce (or --title, --author, --group)",
            form == PictureForm::bin ? "a BIN" : "the DOS stream");
    if (options.batch && form == PictureForm::import)
        return refuse(report,
                      "%s converts pictures into a folder and %s makes one picture of an art file: give one",
                      out_dir_option, form_option);
    if (options.batch && title_option)
        return refuse(report,
                      "%s names one picture, not each of %s's; give --sauce, --author or --group alone",
                      title_option, out_dir_option);
    return true;
}
