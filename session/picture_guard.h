// What keeps one editor per picture and a save from overwriting someone else's: the lock on the
// picture, the read-only run of a second editor, whether this run's keys reach a journal, and
// the picture file as this editor last saw it on the disk.
#pragma once

#include "pc/dos_files.h"

struct PictureGuard {
    bool read_only = false;            // another editor holds the picture: no journal, no save
    long holder = 0;                   // the process that holds it (0: not known)
    bool keys_not_journalled = false;  // this run's keys go to no journal
    FileStamp stamp;                   // the picture file as loaded, created or last saved
};

extern PictureGuard picture_guard;

void picture_guard_reset();

// The permission bits the editor's own files take: the picture file's, or the umask's when
// there is none.
int picture_mode();

// The picture file as it is on the disk now becomes the one this editor knows.
void note_picture_on_disk();

// The picture file has changed on the disk (written, replaced, created or removed by someone
// else) since this editor loaded or last saved it.
bool picture_changed_on_disk();
