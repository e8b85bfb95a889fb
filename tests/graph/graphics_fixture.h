// A machine on a backend that does nothing, with the graphics mode open, and ways to look at the
// screen it draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/hosts/headless/null_backend.h"
#include "platform/machine/machine.h"
#include "platform/parts/video.h"

namespace pc::testing {

// Names parameterised cases by their `name` field.
struct CaseName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& test) const {
    return test.param.name;
  }
};

using QuietBackend = headless::NullBackend;

class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() {
    int16_t driver = Detect, mode = 0;
    g.InitGraph(driver, mode, "");
  }

  uint8_t At(int x, int y) const { return m.video.Pixel(x, y); }
  int Count(uint8_t colour) const {
    int n = 0;
    for (const uint8_t p : m.video.pixels) n += p == colour;
    return n;
  }
  int CountNot(uint8_t colour) const {
    return static_cast<int>(m.video.pixels.size()) - Count(colour);
  }
  std::vector<uint8_t> Screen() const { return {m.video.pixels.begin(), m.video.pixels.end()}; }
  void Fill(uint8_t colour) { m.video.pixels.fill(colour); }

  QuietBackend backend;
  Machine m{MachineConfig{}, backend};
  Graph& g = m.graph;
};

}  // namespace pc::testing
