/*
 * Finds the shared library that holds the WebM and MP4 writer, loads it and hands out its entry
 * function, which stays cached for later calls.
 */
#include <dlfcn.h>

#include <system_error>

#include "platform/hosts/movie/video_module.h"

namespace pc::movie {

OpenAvMovieFunction* LoadVideoModule(std::string& error) {
  // Found from the program's own file, never from the environment or the working folder.
  static OpenAvMovieFunction* entry = nullptr;
  // Only success is remembered: after a failure `entry` is still null, so the next call tries the
  // whole load again.
  if (entry != nullptr) return entry;
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    error = "cannot find pcrun's own file to load its WebM and MP4 writer: " + failed.message();
    return nullptr;
  }
  const std::filesystem::path module =
      (program.parent_path() / VIDEO_MODULE_DIR / "pcrun_video.so").lexically_normal();
  // RTLD_NOW resolves every function here, so a missing one fails the load, not a movie under way.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = std::string("cannot load the WebM and MP4 writer: ") + dlerror();
    return nullptr;
  }
  entry = reinterpret_cast<OpenAvMovieFunction*>(dlsym(handle, kVideoModuleEntry));
  if (entry == nullptr) error = module.string() + " has no " + kVideoModuleEntry;
  return entry;
}

}  // namespace pc::movie
