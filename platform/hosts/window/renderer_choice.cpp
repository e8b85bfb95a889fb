#include "platform/hosts/window/renderer_choice.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace pc::window {
namespace {

// A GPU is reached through a DRM device (or NVIDIA's own); without one, any GL is the CPU's.
bool MayHaveAGpu() {
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error) ||
         std::filesystem::exists("/dev/nvidia0", error);
}

bool DrawnByTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2") return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* text = get != nullptr ? get(kGlRenderer) : nullptr;
  if (text == nullptr) return false;
  const std::string_view gl = reinterpret_cast<const char*>(text);
  return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos ||
         gl.find("Software Rasterizer") != gl.npos;
}

RendererHandle Software(SDL_Window* window) {
  // The software renderer then draws into the window's own memory, with no GL behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return RendererHandle(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

}  // namespace

bool ShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr &&
         (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

RendererHandle MakeRenderer(SDL_Window* window) {
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!named && (ShowsNothing() || !MayHaveAGpu())) return Software(window);
  RendererHandle renderer(SDL_CreateRenderer(window, -1, 0));
  // A renderer the player chose with SDL_RENDER_DRIVER stays.
  if (renderer != nullptr && !named && DrawnByTheCpu(renderer.get())) renderer.reset();
  return renderer != nullptr ? std::move(renderer) : Software(window);
}

}  // namespace pc::window
