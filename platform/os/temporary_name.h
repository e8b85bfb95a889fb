// Temporary files beside their targets: a name of this process's own, made only where nothing
// stands yet, written through its descriptor.
#pragma once

#include <filesystem>
#include <string_view>

namespace pc::os {

// This process's number, which no other running process has.
long ProcessId();

// "TARGET.part-PID" for attempt 0, "TARGET.part-PID-N" for attempt N.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt);

// A new, empty file open for writing bytes as they are, kept from programs this one starts; made
// only when nothing at all stands at `file` (a link is not followed). -1, with errno set, when not.
int CreateNewFile(const std::filesystem::path& file);

// Writes some of `data` to `descriptor`: how many bytes, or -1 with errno set.
long WriteSome(int descriptor, std::string_view data);

// Closes a descriptor of CreateNewFile's: 0, or -1 with errno set.
int CloseFile(int descriptor);

}  // namespace pc::os
