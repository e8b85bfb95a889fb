/*
 * Prints the failed condition and its place to standard error, then aborts without unwinding.
 */
#include "platform/machine/verify.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

void VerifyFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: VERIFY(%s) failed\n", file, line, condition);
  std::abort();
}

}  // namespace pc
