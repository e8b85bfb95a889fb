#include "tools/artgen/icons.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aim/program.h"
#include "platform/hosts/headless/session.h"
#include "platform/parts/video.h"
#include "platform/support/atomic_file.h"
#include "platform/support/png.h"
#include "tools/artgen/game_art.h"

namespace tools {
namespace {

// The game's icon is the title's square holding the word's first letter with its shadow and glow,
// on the sky; the practice's the logo's square around its first block letter, with what lies right
// of the letter (the next one's edge) left black.
struct IconSquare {
  int left, top, side;
  int right = 640;  // columns from here on count as colour 0
};
constexpr IconSquare kHuntIconSquare{31, 143, 87};
constexpr IconSquare kAimIconSquare{16, 84, 220, 198};

// The icon as RGBA rows of `size` pixels: each pixel the mean of a 4x4 grid of samples of the
// square, so that it scales down smoothly and up without seams.
std::vector<uint8_t> IconPixels(const pc::Video& screen, const IconSquare& square,
                                const std::function<pc::Rgb8(uint8_t)>& colour, int size) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(size) * size * 4);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const int px = square.left + (x * kSamples + sx) * square.side / (size * kSamples);
          const int py = square.top + (y * kSamples + sy) * square.side / (size * kSamples);
          const pc::Rgb8 c = colour(px < square.right ? screen.Pixel(px, py) & 15 : 0);
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      constexpr int kCount = kSamples * kSamples;
      for (int v : {r, g, b}) rgba.push_back(static_cast<uint8_t>((v + kCount / 2) / kCount));
      rgba.push_back(255);
    }
  }
  return rgba;
}

std::vector<uint8_t> HuntIcon(int size) {
  std::vector<uint8_t> rgba;
  pc::headless::Session session(pc::headless::Options{}, pc::script::Script{});
  session.Run([&](pc::Machine& machine) {
    DrawTitleScreen(machine);
    rgba = IconPixels(
        machine.video, kHuntIconSquare, [](uint8_t c) { return kTitlePalette[c]; }, size);
  });
  return rgba;
}

// The practice's logo, as the program draws it before it waits for its first key.
std::vector<uint8_t> AimIcon(int size) {
  std::string error;
  std::optional<pc::script::Script> script =
      pc::script::ParseScript("until keywait\nclose\n", error);
  pc::headless::Session session(pc::headless::Options{}, std::move(*script));
  session.Run(aim::Main);
  const pc::Video& screen = session.machine().video;
  return IconPixels(
      screen, kAimIconSquare, [&](uint8_t c) { return pc::ToRgb8(screen.Shown(c)); }, size);
}

// pcrun's icon, a tool's beside the game's: the game's icon as a text screen shows it, in shades of
// green on black, in a console window's grey frame with its title bar.
std::vector<uint8_t> PcrunIcon(int size) {
  std::vector<uint8_t> rgba = HuntIcon(size);
  const int frame = std::max(1, size / 16), bar = std::max(2, size / 6);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const bool edge = x < frame || x >= size - frame || y < bar || y >= size - frame;
      const int light = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
      p[0] = edge ? 192 : 0;
      p[1] = edge ? 192 : static_cast<uint8_t>(light);
      p[2] = edge ? 192 : 0;
    }
  }
  return rgba;
}

std::vector<uint8_t> ProgramIcon(std::string_view program, int size) {
  if (program == "aim") return AimIcon(size);
  if (program == "pcrun") return PcrunIcon(size);
  return HuntIcon(size);
}

// An icon is made once, at build time, so it is packed as small as it goes.
std::string EncodePng(const std::vector<uint8_t>& rgba, int size) {
  return pc::RgbaPng(size, size, rgba.data(), pc::Packing::kSmallest);
}

// The icons as a C++ source defining pc::window::kIconSize, kHuntIconRgba and kAimIconRgba.
std::string IconSource(const std::vector<uint8_t>& hunt, const std::vector<uint8_t>& aim,
                       int size) {
  std::string source =
      "// Made by artgen icon-source from the title art and the practice's logo; not to be "
      "edited.\n"
      "#include <cstdint>\n\n"
      "namespace pc::window {\n\n"
      "extern const int kIconSize = " +
      std::to_string(size) + ";\n";
  for (const auto& [name, rgba] :
       {std::pair{"kHuntIconRgba", &hunt}, std::pair{"kAimIconRgba", &aim}}) {
    source += "extern const uint8_t " + std::string(name) + "[] = {";
    for (size_t i = 0; i < rgba->size(); ++i) {
      source += (i % 16 == 0 ? "\n    " : " ") + std::to_string((*rgba)[i]) + ",";
    }
    source += "\n};\n";
  }
  return source + "\n}  // namespace pc::window\n";
}

// A Windows icon: one PNG-compressed image a size, so that Explorer, the task bar and the title
// bar each take the one that fits.
std::string IconFile(const std::vector<std::string>& pngs, const std::vector<int>& sizes) {
  const auto put16 = [](std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  const auto put32 = [&](std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
  };
  std::string out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon
  put16(out, static_cast<unsigned>(pngs.size()));
  uint32_t at = static_cast<uint32_t>(6 + 16 * pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    out.push_back(static_cast<char>(sizes[i] & 0xff));  // 256 is written as 0
    out.push_back(static_cast<char>(sizes[i] & 0xff));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, static_cast<uint32_t>(pngs[i].size()));
    put32(out, at);
    at += static_cast<uint32_t>(pngs[i].size());
  }
  for (const std::string& png : pngs) out += png;
  return out;
}

}  // namespace

int MakeWindowsIcon(const std::filesystem::path& file, std::string_view program) {
  const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
  std::vector<std::string> pngs;
  for (int size : sizes) {
    pngs.push_back(EncodePng(ProgramIcon(program, size), size));
    if (pngs.back().empty()) break;
  }
  if (pngs.back().empty() || !pc::WriteWholeFile(file, IconFile(pngs, sizes))) {
    std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}

int MakeIcon(std::string_view command, std::string_view size_text,
             const std::filesystem::path& file, std::string_view program) {
  int size = 0;
  const auto [end, ec] =
      std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
  if (ec != std::errc() || end != size_text.data() + size_text.size() || size < 16 || size > 1024) {
    std::fprintf(stderr, "artgen: the icon's size must be a number from 16 to 1024, not %.*s\n",
                 static_cast<int>(size_text.size()), size_text.data());
    return 2;
  }
  const std::string data = command == "icon-source"
                               ? IconSource(HuntIcon(size), AimIcon(size), size)
                               : EncodePng(ProgramIcon(program, size), size);
  if (data.empty() || !pc::WriteWholeFile(file, data)) {
    std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}

}  // namespace tools
