// The practice program in a window.
#include "aim/program.h"
#include "platform/hosts/window/launcher.h"

int main(int argc, char** argv) {
  return pc::window::LaunchInWindow(argc, argv, "aim", aim::Main);
}
