// The game in a window.
#include "hunt/program.h"
#include "platform/hosts/window/launcher.h"

int main(int argc, char** argv) {
  return pc::window::LaunchInWindow(argc, argv, "hunt", hunt::Main);
}
