// find_text, lower_text and upper_text, the string routines used on names and typed input.
#include <cstring>

#include "tests/harness.h"

TEST(ScreenStrings, FindTextGivesTheFirstMatchCountedFromTheTextStart)
{
    struct Case {
        int start;
        const char* text;
        const char* pattern;
        int result;
    };
    const Case cases[] = {
        {0, "picture.8j", ".8j", 7},
        {0, "abc", "abc", 0},
        {2, "abcd", "cd", 2},  // the pattern begins exactly at start
        {0, "abc", "", -1},    // empty pattern
        {0, "", "a", -1},
        {1, "abc", "abc", -1},    // longer than the rest of the text
        {0, "abcab", "abd", -1},  // partial match runs into the end
        {0, "abab", "abc", -1},
        {2, "xyQQQxy", "xy", 5},  // an occurrence at 0 is before start; 5, not 3
        {2, "xyQQQ", "xy", -1},
        {0, "aab", "ab", 1},  // a failed partial match does not hide the next one
        {0, "name /n /N", "/N", 8},
        {0, "100%", "%", 3},
        {0, "a b", " ", 1},
        {3, "abc", "c", -1},           // start at the terminating zero
        {0, "\xcd\xcd=", "\xcd=", 1},  // bytes above 127 match as themselves
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_text(c.start, c.text, c.pattern), c.result)
            << c.start << " \"" << c.text << "\" \"" << c.pattern << "\"";
    }
}

TEST(ScreenStrings, FindTextNeverReadsPastTheText)
{
    // A start beyond the end of the text finds nothing (ASan watches the reads).
    const char text[] = "ab";
    EXPECT_EQ(find_text(3, text, "a"), -1);
    EXPECT_EQ(find_text(200, text, "a"), -1);
    EXPECT_EQ(find_text(-1, text, "a"), -1);
}

TEST(ScreenStrings, CaseConversionTouchesOnlyTheTwentySixLetters)
{
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"Picture.8D", "picture.8d", "PICTURE.8D"},
        {"", "", ""},
        {"@[`{ 09-_/", "@[`{ 09-_/", "@[`{ 09-_/"},  // the neighbours of the letter ranges
        {"\x80\x9a\xc9\xe1\xff", "\x80\x9a\xc9\xe1\xff", "\x80\x9a\xc9\xe1\xff"},
        {"aZ\x84Q", "az\x84q", "AZ\x84Q"},
    };
    for (const Case& c : cases) {
        char lower[32];
        char upper[32];
        std::strcpy(lower, c.text);
        std::strcpy(upper, c.text);
        lower_text(lower);
        upper_text(upper);
        EXPECT_STREQ(lower, c.lower);
        EXPECT_STREQ(upper, c.upper);
    }
}
