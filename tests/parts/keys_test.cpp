// The key table and typed characters.
#include "platform/parts/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pc::keys {
namespace {

TEST(KeysTest, NamesAndScanCodesFindTheirKey) {
  std::set<std::string_view> names;
  std::set<uint8_t> scans;
  for (const Key& key : All()) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    EXPECT_TRUE(scans.insert(key.scan).second) << key.name;
    EXPECT_EQ(ByName(key.name), &key);
    EXPECT_EQ(ByScanCode(key.scan), &key);
    // The unshifted word carries the key's own scan code; shifted ones may not (Shift+F1 is 84).
    EXPECT_EQ(key.words[0] >> 8, key.scan) << key.name;
  }
  EXPECT_EQ(ByName("f11"), nullptr);
  EXPECT_EQ(ByScanCode(0), nullptr);
}

struct CodesCase {
  const char* name;
  Shift shift;
  std::vector<uint8_t> codes;
};

TEST(KeysTest, EachShiftStateGivesTheBiosCodes) {
  const CodesCase cases[] = {
      {"a", Shift::None, {'a'}},
      {"a", Shift::Shift, {'A'}},
      {"a", Shift::Ctrl, {1}},
      {"a", Shift::Alt, {0, 30}},
      {"d", Shift::Alt, {0, 32}},
      {"m", Shift::Alt, {0, 50}},
      {"1", Shift::Shift, {'!'}},
      {"1", Shift::Alt, {0, 120}},
      {"2", Shift::Ctrl, {0, 3}},
      {"[", Shift::Ctrl, {27}},
      {";", Shift::Ctrl, {}},
      {"esc", Shift::None, {27}},
      {"enter", Shift::None, {13}},
      {"enter", Shift::Ctrl, {10}},
      {"backspace", Shift::Ctrl, {127}},
      {"tab", Shift::Shift, {0, 15}},
      {"space", Shift::Alt, {32}},
      {"f1", Shift::None, {0, 59}},
      {"f1", Shift::Shift, {0, 84}},
      {"f10", Shift::Alt, {0, 113}},
      {"up", Shift::None, {0, 72}},
      {"up", Shift::Shift, {0, 72}},
      {"up", Shift::Alt, {}},
      {"left", Shift::Ctrl, {0, 115}},
  };
  for (const CodesCase& c : cases) {
    const Key* key = ByName(c.name);
    ASSERT_NE(key, nullptr) << c.name;
    EXPECT_EQ(Codes(*key, c.shift), c.codes) << c.name << " " << static_cast<int>(c.shift);
  }
}

struct TextCase {
  std::string utf8;
  std::vector<uint8_t> codes;
};

TEST(KeysTest, TextBecomesCodePage437) {
  const TextCase cases[] = {
      {"a", {'a'}},
      {" ", {32}},
      {"N;3", {'N', ';', '3'}},
      {"\xC3\xBC", {0x81}},                              // ü
      {"\xC3\xA9", {0x82}},                              // é
      {"\xC3\xAF", {0x8B}},                              // ï
      {"\xC3\xB4\xC3\xB6", {0x93, 0x94}},                // ô ö
      {"\xC3\xBB", {0x96}},                              // û
      {"\xC3\xA1\xC3\xAD\xC3\xB3", {0xA0, 0xA1, 0xA2}},  // á í ó
      {"\xC3\x87", {0x80}},                              // Ç
      {"\xC3\x9F", {0xE1}},                              // ß
      {"\xC2\xA0", {0xFF}},                              // no-break space
      {"\xE2\x98\xBA", {1}},                             // ☺, the PC's glyph of code 1
      {"\xE2\x8C\x82", {127}},                           // ⌂, the PC's glyph of code 127
      {"\xC5\x91", {}},                                  // ő: not in code page 437
      {"\xE2\x82\xAC", {}},                              // €: not in code page 437
      {"a\xFF"
       "b",
       {'a', 'b'}},  // a broken byte is dropped
      {"\xC3", {}},  // cut short
  };
  for (const TextCase& c : cases) EXPECT_EQ(TypedCodes(c.utf8), c.codes) << c.utf8;
}

}  // namespace
}  // namespace pc::keys
