// Several pictures in one run.
#include "converter/picture_batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "converter/vestroke_info.h"
#include "pc/dos_files.h"

namespace {

// Room for a folder and a file name in it, as the system allows a path.
constexpr int path_capacity = 4096;

// "DIR/NAME<extension>" for the picture file picture; false when it does not fit.
bool output_path(const char* folder, const char* picture, const char* extension, char* path)
{
    const char* slash = std::strrchr(picture, '/');
    const char* name = slash ? slash + 1 : picture;
    // The extension is the last dot's, unless the dot begins the name (".hidden" has none).
    const char* dot = std::strrchr(name, '.');
    const int name_length = static_cast<int>(dot && dot != name ? dot - name : std::strlen(name));
    const int length = std::snprintf(path, path_capacity, "%s/%.*s%s", folder, name_length, name, extension);
    return length > 0 && length < path_capacity;
}

// Reads, converts and writes one picture; false, with the message on standard error, when a
// step failed.
bool convert_into(const FormOption& form, const VestrokeOptions& options, const char* picture_name,
                  const char* path)
{
    uint8_t picture[picture_file_bytes];
    switch (read_picture_file(picture_name, picture)) {
    case PictureRead::done:
        break;
    case PictureRead::cannot_open:
        put_vestroke_error("Can't open file", picture_name, std::strerror(errno));
        return false;
    case PictureRead::invalid:
        put_vestroke_error("Invalid picture file", picture_name, "a picture file is 4000 or 4003 bytes long");
        return false;
    }
    std::FILE* file = dos_open_file(path, open_create);
    if (!file) {
        put_vestroke_error("Can't create file", path, dos_error_text());
        return false;
    }
    // Unbuffered: the converted picture leaves the output buffer in one write.
    std::setvbuf(file, nullptr, _IONBF, 0);
    ansi_output_reset(file);
    const char* reason = form.convert(picture, options);
    const bool written = !reason && ansi_flush();
    const char* write_error = written ? nullptr : std::strerror(errno);
    const bool closed = std::fclose(file) == 0;
    ansi_output_reset(nullptr);
    if (written && closed) return true;
    // Nothing half-written is left under the picture's name.
    dos_delete_file(path);
    if (reason)
        put_vestroke_error("Can't draw the picture", picture_name, reason);
    else
        put_vestroke_error("Can't write file", path, write_error ? write_error : std::strerror(errno));
    return false;
}

// A message on standard error, out at once so that it stands beside the picture it is about.
void report(bool converted)
{
    if (converted) return;
    ansi_flush();
    ansi_output_reset(nullptr);
}

}  // namespace

int run_batch(const VestrokeOptions& options)
{
    const char* folder = options.out_dir;
    if (!folder) {
        put_vestroke_error("No folder named after", out_dir_option, nullptr);
        ansi_put_text(vestroke_synopsis);
        return 1;
    }
    if (options.picture_count < 1) {
        put_vestroke_error("No picture file named after", folder, nullptr);
        ansi_put_text(vestroke_synopsis);
        return 1;
    }
    if (!dos_is_folder(folder)) {
        put_vestroke_error("No folder", folder, dos_error_text());
        return 1;
    }
    const FormOption& form = form_option(options.form);
    int status = 0;
    for (int i = 0; i < options.picture_count; i++) {
        const char* picture = options.pictures[i];
        char path[path_capacity];
        bool converted = false;
        if (output_path(folder, picture, form.extension, path))
            converted = convert_into(form, options, picture, path);
        else
            put_vestroke_error("Too long a name in the folder for", picture, nullptr);
        report(converted);
        if (!converted) status = 1;
    }
    return status;
}
