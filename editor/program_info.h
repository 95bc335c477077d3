// The options of tessed: --help (-h) and --version, and --speed N, the pace of a watched
// playback.
#pragma once

// Prints the usage text or the version when argv[1] asks for one; true when it did.
bool print_program_info(int argc, char** argv);

// Takes "--speed N" out of the command line, wherever it stands before a "--", and makes N keys a second the
// pace of a playback with /P (0: as fast as the machine goes). False, with a message on
// standard error, when N is missing or no number of keys a second.
bool take_speed_option(int& argc, char** argv);

// False, with a message on standard error, when the first argument reads like an option (it
// begins with "-") but is none of tessed's: a mistyped option never becomes a picture's name.
bool known_option_only(int argc, char** argv);

// A first argument "--" ends the options: it is taken out of the command line, so that the next
// argument is the picture's name even when it reads like an option (tessed -- --help).
void end_options(int& argc, char** argv);

// Takes "--replay-to FILM" out of the command line as --speed is taken, and sets film to FILM
// (else nullptr). False, with a message on standard error, when FILM is missing.
bool take_replay_option(int& argc, char** argv, const char*& film);
