// The movie writers behind OpenMovie, each in its own file and built when its library is there;
// WebM and MP4 are in a module of their own (video_module.h).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/hosts/movie/recording.h"

namespace pc::movie {

std::unique_ptr<Recording> OpenGifMovie(const std::filesystem::path& file, std::string& error);

}  // namespace pc::movie
