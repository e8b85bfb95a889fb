// Converts two gzipped PSF1 console fonts (8x8 and 8x16) into a C++ file that defines pc::kFont8x8
// and pc::kFont8x16 in code-page-437 order. Each code-page-437 character is looked up by its
// Unicode value in the font's Unicode table; where the font has no glyph for it, the glyph at the
// same index is taken.
//
// Usage: fontgen FONT8.psf.gz FONT16.psf.gz OUT.cpp
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The Unicode value of each code-page-437 character; 0x00 is shown blank, as a space.
constexpr std::array<uint16_t, 256> kCp437ToUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

struct Font {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // one byte a row
  std::map<uint16_t, int> by_unicode;        // Unicode value -> glyph index
};

std::optional<std::vector<uint8_t>> ReadGzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::vector<uint8_t> data;
  std::array<uint8_t, 4096> buffer;
  int n = 0;
  while ((n = gzread(f, buffer.data(), buffer.size())) > 0) {
    data.insert(data.end(), buffer.begin(), buffer.begin() + n);
  }
  const bool ok = n == 0;
  gzclose(f);
  if (!ok) return std::nullopt;
  return data;
}

// PSF1: magic 0x36 0x04, mode byte (bit 0: 512 glyphs, bit 1: Unicode table), glyph height; then
// the glyphs; then for each glyph its Unicode values (16-bit little-endian), where 0xFFFE starts a
// sequence and 0xFFFF ends the glyph's entry.
std::optional<Font> ParsePsf1(const std::vector<uint8_t>& data, std::string& error) {
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    error = "not a PSF1 font";
    return std::nullopt;
  }
  Font font;
  const int mode = data[2];
  font.height = data[3];
  const int count = (mode & 1) ? 512 : 256;
  size_t at = 4;
  if (data.size() < at + static_cast<size_t>(count) * font.height) {
    error = "the glyphs are cut short";
    return std::nullopt;
  }
  for (int g = 0; g < count; ++g) {
    font.glyphs.emplace_back(data.begin() + at, data.begin() + at + font.height);
    at += font.height;
  }
  if ((mode & 2) == 0) return font;
  int glyph = 0;
  bool in_sequence = false;
  while (at + 1 < data.size() && glyph < count) {
    const uint16_t u = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
    at += 2;
    if (u == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (u == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      font.by_unicode.emplace(u, glyph);
    }
  }
  return font;
}

// The glyphs in code-page-437 order; counts the characters the font had no glyph for.
std::vector<std::vector<uint8_t>> InCp437Order(const Font& font, int& missing) {
  std::vector<std::vector<uint8_t>> out;
  missing = 0;
  for (int c = 0; c < 256; ++c) {
    const auto found = font.by_unicode.find(kCp437ToUnicode[c]);
    if (found == font.by_unicode.end()) {
      ++missing;
      out.push_back(font.glyphs[c]);
    } else {
      out.push_back(font.glyphs[found->second]);
    }
  }
  return out;
}

void WriteTable(std::ostream& out, const char* name, const std::vector<std::vector<uint8_t>>& g) {
  const size_t height = g[0].size();
  out << "const uint8_t " << name << "[256][" << height << "] = {\n";
  char hex[8];
  for (size_t c = 0; c < g.size(); ++c) {
    out << "    {";
    for (size_t row = 0; row < height; ++row) {
      std::snprintf(hex, sizeof hex, "0x%02X", g[c][row]);
      out << (row ? ", " : "") << hex;
    }
    out << "},\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fontgen FONT8x8.psf.gz FONT8x16.psf.gz OUT.cpp\n";
    return 2;
  }
  const std::array<int, 2> heights = {8, 16};
  std::array<std::vector<std::vector<uint8_t>>, 2> tables;
  for (int i = 0; i < 2; ++i) {
    const std::string path = argv[1 + i];
    const auto data = ReadGzip(path);
    if (!data) {
      std::cerr << "fontgen: cannot read " << path
                << " (install the Debian package console-setup-linux)\n";
      return 1;
    }
    std::string error;
    const auto font = ParsePsf1(*data, error);
    if (!font) {
      std::cerr << "fontgen: " << path << ": " << error << "\n";
      return 1;
    }
    if (font->height != heights[i]) {
      std::cerr << "fontgen: " << path << ": glyphs are " << font->height << " rows, expected "
                << heights[i] << "\n";
      return 1;
    }
    int missing = 0;
    tables[i] = InCp437Order(*font, missing);
    std::cout << "fontgen: " << path << ": " << missing
              << " code-page-437 characters not in the font, taken by index\n";
  }
  std::ofstream out(argv[3]);
  out << "// Generated by fontgen from the VGA console fonts. Do not edit.\n"
         "#include \"platform/fonts.h\"\n\nnamespace pc {\n\n";
  WriteTable(out, "kFont8x8", tables[0]);
  WriteTable(out, "kFont8x16", tables[1]);
  out << "}  // namespace pc\n";
  out.close();
  if (!out) {
    std::cerr << "fontgen: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
