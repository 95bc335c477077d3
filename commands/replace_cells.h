// Alt-B, Alt-G and Alt-J: every cell of the box with one attribute, one character, or both,
// given another.
#pragma once

// Alt-B: one attribute replaced by another; the characters stay.
void change_attribute(int argc, char** argv);
// Alt-G: one character replaced by another; the attributes stay.
void replace_character(int argc, char** argv);
// Alt-J: the cells with both a character and an attribute given a new character and attribute.
void replace_cell(int argc, char** argv);
