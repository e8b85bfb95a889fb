// The game in a window.
#include "hunt/program.h"
#include "platform/window/window.h"

int main() {
  return pc::window::RunInWindow("hunt", hunt::Main);
}
