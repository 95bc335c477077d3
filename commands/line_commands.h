// Alt-I, Alt-R, Alt-D, Alt-E, Alt-M and Alt-N: whole rows of the box inserted, repeated,
// deleted, erased, moved and copied, between the box's left and right columns.
#pragma once

// Alt-I: a blank row at the cursor; the rows below move down.
void insert_line(int argc, char** argv);
// Alt-R: the cursor row twice; the rows below move down.
void repeat_line(int argc, char** argv);
// Alt-D: the cursor row removed; the rows below move up and the bottom row becomes blank.
void delete_line(int argc, char** argv);
// Alt-E: the cursor row blank from the cursor to the box's right column.
void erase_to_end(int argc, char** argv);
// Alt-M: the cursor row moved to the row where Enter is pressed after steering with the arrows.
void move_line(int argc, char** argv);
// Alt-N: the cursor row copied to the row where Enter is pressed; the rows below move down.
void copy_line(int argc, char** argv);
