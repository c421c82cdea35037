// The floor of the hand-over benchmark: a small client of plain POSIX calls
// that writes one line to a local socket, as a second start of the program
// does. Usage: bench_handover_client SOCKET LINE
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof(address.sun_path))
        return 2;
    std::strcpy(address.sun_path, argv[1]);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0
        || connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return 1;
    const size_t length = std::strlen(argv[2]);
    const bool written
        = write(descriptor, argv[2], length) == ssize_t(length) && write(descriptor, "\n", 1) == 1;
    close(descriptor);
    return written ? 0 : 1;
}
