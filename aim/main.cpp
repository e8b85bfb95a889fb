// The practice program in a window.
#include "aim/program.h"
#include "platform/window/window.h"

int main() {
  return pc::window::RunInWindow("aim", aim::Main);
}
