// upper_text, the string routine used on typed input.
#include <cstring>

#include "tests/harness.h"

TEST(ScreenStrings, CaseConversionTouchesOnlyTheTwentySixLetters)
{
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"Picture.8D", "PICTURE.8D"},
        {"", ""},
        {"@[`{ 09-_/", "@[`{ 09-_/"},  // the neighbours of the letter range
        {"\x80\x9a\xc9\xe1\xff", "\x80\x9a\xc9\xe1\xff"},
        {"aZ\x84Q", "AZ\x84Q"},
    };
    for (const Case& c : cases) {
        char upper[32];
        std::strcpy(upper, c.text);
        upper_text(upper);
        EXPECT_STREQ(upper, c.upper);
    }
}
