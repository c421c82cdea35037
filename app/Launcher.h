#pragma once

#include <string>
#include <vector>

// The program's executable is a small launcher: a start that finds a running
// window of this user and instance hands its command line over and ends,
// having loaded nothing but the C and C++ runtimes; every other start becomes
// the full program beside it, under the same process id, arguments and
// environment. Plain POSIX, so that the launcher links no Qt library.
//
// Whatever the launcher cannot decide exactly as the program would (an
// argument or a folder name that is not UTF-8, a home or temporary folder it
// would have to resolve differently), it leaves to the program, which then
// hands over itself.
namespace Launcher {

// File names of the two executables, which lie in one folder.
inline constexpr char kLauncherFile[] = "orvessa-calendar";
inline constexpr char kProgramFile[] = "orvessa-calendar-gui";

// The command line (program name first) as the channel's wire line, line feed
// included, with an iCalendar file named relative to the working folder made
// absolute, since the running window has a working folder of its own. Empty
// when an argument is not UTF-8.
std::string commandLine(const std::vector<std::string>& arguments);

// The running window's socket: in XDG_RUNTIME_DIR when that folder is the
// user's own and closed to everybody else, otherwise in the user's private
// folder below the temporary folder when that exists as such. Creates
// nothing; empty when there is no such folder or the name cannot be decided.
std::string socketPath();

// A connection to the window listening at path: only to a socket file of
// this user whose listener runs as this user, waiting at most 800 ms for room
// in a busy listener's queue. -1 when there is none.
int connectTo(const std::string& path);

// Writes the line over connectTo(path), waiting at most 800 ms for the write.
// False when nothing took the line.
bool handOver(const std::string& path, const std::string& line);

// The full program: beside the launcher's own executable.
std::string programPath();

} // namespace Launcher
