// The picture's lock, read-only runs and the picture file as last seen.
#include "session/picture_guard.h"

#include "session/picture_name.h"

PictureGuard picture_guard;

namespace {

// Room for the picture name and ".8d".
constexpr int picture_file_size = picture_name_size + 3;

FileStamp stamp_now()
{
    char name[picture_file_size] = {};
    picture_file_name(name, sizeof name, ".8d");
    return dos_file_stamp(name);
}

}  // namespace

void picture_guard_reset() { picture_guard = PictureGuard{}; }

int picture_mode()
{
    char name[picture_file_size] = {};
    picture_file_name(name, sizeof name, ".8d");
    const int mode = dos_file_mode(name);
    return mode < 0 ? mode_of_umask : mode;
}

void note_picture_on_disk() { picture_guard.stamp = stamp_now(); }

bool picture_changed_on_disk() { return !same_stamp(picture_guard.stamp, stamp_now()); }
