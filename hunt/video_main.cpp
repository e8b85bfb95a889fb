// The game run on a record in a worker of the browser page, to make a video of it.
#include "hunt/program.h"
#include "platform/hosts/web_video/video_run.h"

int main() {
  return pc::web_video::MakeVideo("hunt", hunt::Main);
}
