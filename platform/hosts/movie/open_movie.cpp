// Picks the movie writer by the file's ending. The build says which writers it has: giflib and
// FFmpeg's libraries are optional, and without them pcrun still runs, saying what it cannot write;
// the Windows build has neither.
#include <algorithm>
#include <cctype>

#include "platform/hosts/movie/video_module.h"
#include "platform/hosts/movie/writers.h"
#include "platform/os/path_text.h"

namespace pc::movie {

bool MoviesBuiltIn() {
  return MOVIE_GIF && MOVIE_AV;
}

std::unique_ptr<Recording> OpenMovie(const std::filesystem::path& name,
                                     const std::filesystem::path& file, std::string& error) {
  if constexpr (MOVIES_LINUX_ONLY) {
    error = "movies are made by pcrun on Linux only; this one writes the sound (--wav) and shots";
    return nullptr;
  }
  std::string ending = os::TextOf(name.extension());
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ending == ".gif") {
    if constexpr (MOVIE_GIF) return OpenGifMovie(file, error);
    error = "this pcrun was built without giflib: it writes no GIF movies";
  } else if (ending == ".webm" || ending == ".mp4") {
    if constexpr (MOVIE_AV) {
      OpenAvMovieFunction* open_av_movie = LoadVideoModule(error);
      if (open_av_movie == nullptr) return nullptr;
      return std::unique_ptr<Recording>(open_av_movie(file, ending == ".webm", error));
    }
    error = "this pcrun was built without FFmpeg's libraries: it writes no WebM or MP4 movies";
  } else {
    error = "a movie's name ends in .gif, .webm or .mp4";
  }
  return nullptr;
}

}  // namespace pc::movie
