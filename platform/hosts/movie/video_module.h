// WebM and MP4 are written by FFmpeg's libraries and libvpx, which take about 40 ms to load (over a
// hundred shared libraries) and which most runs never use: they live in a module of their own,
// pcrun_video.so, loaded at the first such movie. The module's code is this project's, built with
// the program that loads it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/hosts/movie/recording.h"

namespace pc::movie {

// The module's one entry, found by this name: a movie of `file`, VP9 and Opus in WebM when `webm`,
// else H.264 and AAC in MP4, which the caller owns; null, with `error` set to why, when it cannot
// be written.
inline constexpr char kVideoModuleEntry[] = "zuvmeko_open_av_movie";
using OpenAvMovieFunction = Recording*(const std::filesystem::path& file, bool webm,
                                       std::string& error);

// Loads the module once, from VIDEO_MODULE_DIR beside the running program's folder (the build tree
// and an installation lay it out alike), and gives its entry; null, with `error` set to why, when
// it cannot be loaded.
OpenAvMovieFunction* LoadVideoModule(std::string& error);

}  // namespace pc::movie
