// Alt commands watched at every wait (a pause or a key read): each key typed only when the
// command waits for it, and what the display showed each time, so the prompts and messages
// that are gone again when the command returns can be checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/command_harness.h"

class SceneTest : public CommandTest {
protected:
    // CommandTest's display, colours and cursor, and the watch installed.
    void SetUp() override;
    // press_alt with each key typed when the command waits for it.
    bool press_alt_watched(uint8_t scan, const std::string& keys);
};

// Installs the watch (the binding's present hook) and forgets what was seen so far; again after
// fresh_editor, which puts the binding back.
void watch_waits();
// Some wait showed text at row, from column on; with attribute, in that attribute at its start.
bool shown_while_waiting(int row, const std::string& text, int column = 2);
bool shown_while_waiting(int row, const std::string& text, int column, uint8_t attribute);
// Every picture the waits showed so far, each once while it stayed the same.
const std::vector<ScreenImage>& pictures_while_waiting();

// An extended key as journal bytes.
std::string extended_key(uint8_t scan);
// A key n times over.
std::string repeated(const std::string& key, int n);
