// The practice run on a record in a worker of the browser page, to make a video of it.
#include "aim/program.h"
#include "platform/hosts/web_video/video_run.h"

int main() {
  return pc::web_video::MakeVideo("aim", aim::Main);
}
