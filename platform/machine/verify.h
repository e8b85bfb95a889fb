// VERIFY(condition): an invariant checked in every build, release included. The drawing paths write
// video memory through raw pointers once they have clipped; a broken precondition there would
// write outside it, so it stops the process instead, naming the condition and its place.
#pragma once

namespace pc {

[[noreturn, gnu::cold]] void VerifyFailed(const char* condition, const char* file, int line);

}  // namespace pc

#define VERIFY(condition) \
  ((condition) ? static_cast<void>(0) : ::pc::VerifyFailed(#condition, __FILE__, __LINE__))
