// The cursor movement and editing keys. All work inside the box and wrap around its edges.
#pragma once

// Typed characters open a gap instead of overwriting.
extern bool insert_mode;

void move_left();
void move_right();
void move_up();
void move_down();
void move_home();
void move_top_right();
void move_bottom_left();
void move_bottom_right();
void move_next_line();
void move_right_edge();
void move_left_edge();
void toggle_insert();
void delete_char();
void first_nonblank();
void last_nonblank();
void word_left();
void word_right();
void edit_cursor_shape();
