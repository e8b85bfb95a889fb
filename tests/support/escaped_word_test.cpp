// Untrusted words as messages show them.
#include "platform/support/escaped_word.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

struct WordCase {
  std::string word, shown;
};

class EscapedWordTest : public ::testing::TestWithParam<WordCase> {};

// The limit of 80 applies to the word before escaping, so the text shown can be much longer than
// 80.
TEST_P(EscapedWordTest, ShowsNoControlCharacterAndNoMoreThan80) {
  EXPECT_EQ(EscapedWord(GetParam().word), GetParam().shown);
}

// The word with a NUL is given its length, 6, since a plain literal would end at the NUL.
// Printable UTF-8 passes unchanged, but a C1 control is escaped byte by byte although its encoding
// is valid.
INSTANTIATE_TEST_SUITE_P(
    Words, EscapedWordTest,
    ::testing::Values(WordCase{"plain", "plain"}, WordCase{"", ""},
                      WordCase{"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
                      WordCase{std::string("a\0b\r\n\x7f", 6), "a\\x00b\\x0D\\x0A\\x7F"},
                      WordCase{"Eg\xC3\xA9r \xE2\x82\xAC", "Eg\xC3\xA9r \xE2\x82\xAC"},
                      WordCase{"\xC2\x9B"
                               "2J",
                               "\\xC2\\x9B2J"},            // C1 CSI
                      WordCase{"\xFF\xC3", "\\xFF\\xC3"},  // not UTF-8
                      WordCase{std::string(80, 'x'), std::string(80, 'x')},
                      WordCase{std::string(10'000'000, 'x'), std::string(80, 'x') + "..."},
                      WordCase{std::string(100, '\x1b'), [] {
                                 // A hundred escape characters keep their first 80, each shown as
                                 // four characters: 320, and then the three dots.
                                 std::string shown;
                                 for (int i = 0; i < 80; ++i) shown += "\\x1B";
                                 return shown + "...";
                               }()}));

}  // namespace
}  // namespace pc
