// Which SDL renderer draws the window. GL drawn by the CPU (Mesa's llvmpipe, as on Xvfb or a
// machine without a GPU driver) costs four times what SDL's own software renderer does for one
// scaled picture, and its libraries (LLVM among them) take some 50 MB: where no GPU can be there,
// the software renderer is chosen without loading GL at all.
#pragma once

#include <SDL.h>

#include "platform/hosts/window/sdl_handles.h"

namespace pc::window {

// SDL's offscreen and dummy drivers: nothing shows, and SDL cannot wait for their events.
bool ShowsNothing();

// A renderer for `window`: the one named in SDL_RENDER_DRIVER, else GL where it runs on a GPU,
// else SDL's software renderer. Null when none can be made (SDL_GetError says why).
RendererHandle MakeRenderer(SDL_Window* window);

}  // namespace pc::window
