// pcrun: runs hunt or aim on the simulated PC without a window (see pcrun --help).
#include "aim/program.h"
#include "hunt/program.h"
#include "platform/hosts/headless/runner.h"

int main(int argc, char** argv) {
  return pc::headless::RunnerMain(argc, argv, {{"aim", aim::Main}, {"hunt", hunt::Main}});
}
