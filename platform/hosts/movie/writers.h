// The movie writers behind OpenMovie, each in its own file and built when its library is there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/hosts/movie/recording.h"

namespace pc::movie {

std::unique_ptr<Recording> OpenGifMovie(const std::filesystem::path& file, std::string& error);
// `webm`: VP9 and Opus in WebM, else H.264 and AAC in MP4.
std::unique_ptr<Recording> OpenAvMovie(const std::filesystem::path& file, bool webm,
                                       std::string& error);

}  // namespace pc::movie
