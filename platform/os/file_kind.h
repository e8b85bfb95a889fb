// What stands at a path, as the file system says without following a link: what may be
// replaced by a file written whole is only a regular file, or nothing.
#pragma once

#include <filesystem>

namespace pc::os {

enum class FileKind { None, Regular, Folder, Link, Fifo, Socket, Device, Other };

// Windows knows no FIFOs or sockets by name: its named pipes are Fifo, its devices' names (NUL,
// CON, COM1) Device, and its reparse points (links, junctions) Link. None also when the path
// cannot be looked at.
FileKind KindAt(const std::filesystem::path& file);

// What is never replaced by a file written whole, in the words a help text gives a user.
extern const char kNeverReplacedSaid[];

}  // namespace pc::os
