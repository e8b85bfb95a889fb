// The words for a run's end: a run-time error in plain words with what the screen last said, any
// other end but a normal one by its code, and nothing for a normal end.
#include "platform/hosts/window/end_message.h"

#include <gtest/gtest.h>

namespace pc::window {
namespace {

TEST(EndWords, SayARunTimeErrorPlainlyWithTheScreensLastLines) {
  const struct {
    const char* program;
    int code;
    const char* transcript;  // code page 437
    const char* line;        // for standard error
    const char* message;     // for the message window
  } cases[] = {
      {"aim", 106, "\n-\r\nRuntime error 106 at 0000:006A.\n",
       "aim: run-time error 106 (invalid numeric format): what was typed is not a number",
       "aim stopped on run-time error 106 (invalid numeric format): what was typed is not a "
       "number.\n\nThe screen's last words:\n-\nRuntime error 106 at 0000:006A."},
      {"hunt", 100,
       "30\nA(z) s1.bmp nev\x96 f\xA0jl nem l\x82tezik!\nRuntime error 100 at 0000:0064.\n",
       "hunt: run-time error 100 (disk read error): a file ended before all of it was read: one of "
       "the game's pictures is damaged or cut short",
       "hunt stopped on run-time error 100 (disk read error): a file ended before all of it was "
       "read: one of the game's pictures is damaged or cut short.\n\nThe screen's last words:\n30\n"
       "A(z) s1.bmp nevû fájl nem létezik!\nRuntime error 100 at 0000:0064."},
      // A code that is no run-time error's, or one without its line, is said by its number.
      {"hunt", 1, "", "", "hunt ended with exit code 1."},
      {"hunt", 100, "1\n2\n3\n4\n5\n", "",
       "hunt ended with exit code 100.\n\nThe screen's last words:\n2\n3\n4\n5"},
      {"hunt", 0, "Runtime error 100 at 0000:0064.\n", "", ""},
  };
  for (const auto& c : cases) {
    const EndWords words = WordsForEnd(c.program, c.code, c.transcript);
    EXPECT_EQ(words.line, c.line) << c.transcript;
    EXPECT_EQ(words.message, c.message) << c.transcript;
  }
}

}  // namespace
}  // namespace pc::window
