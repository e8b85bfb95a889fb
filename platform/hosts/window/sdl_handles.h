// SDL's objects, each owned by one handle that destroys it: the window's parts are made and remade
// (a texture at a change of size) without hand-written clean-up.
#pragma once

#include <SDL.h>

#include <memory>

namespace pc::window {

struct SdlDestroy {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDestroy>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDestroy>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDestroy>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDestroy>;

}  // namespace pc::window
