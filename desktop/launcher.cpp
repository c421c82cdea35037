// The program's executable: hands the command line to the running window of
// this user and instance, or else becomes the full program (see app/Launcher.h).
#include "app/Launcher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const std::string line = Launcher::commandLine({ argv, argv + argc });
    if (!line.empty()) {
        const std::string socket = Launcher::socketPath();
        if (!socket.empty() && Launcher::handOver(socket, line))
            return 0;
    }
    // Same process, arguments and environment: to whoever started it, this is the program.
    const std::string program = Launcher::programPath();
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", Launcher::kLauncherFile, program.c_str(),
        std::strerror(errno));
    return 127;
}
