/*
 * Turns a start's arguments into one JSON line and sends it to the socket of a window that is
 * already running. The socket's path is a private folder plus a name made from the home folder and
 * the instance, and both ends must arrive at it independently, so text checks, escaping and path
 * cleaning follow Qt's results. A step that cannot decide gives an empty string, nothing or -1,
 * which its caller passes on. No state is kept between calls; handOver opens and closes its own
 * connection, and programPath names the executable for the other case.
 */
#include "app/Launcher.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Goes into the microseconds field of a timeval with zero seconds, so it must stay below 1000000.
constexpr suseconds_t kWaitUs = 800000;
constexpr std::string_view kQuickAddPrefix = "--quick-add=";

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF): what
// Qt decodes without replacing a byte.
bool isUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The leads C0 and C1 could only begin overlong forms, so two-byte sequences start at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        // The smallest value that needs this length. E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong; E2 82 AC gives 0x20AC and passes. Two-byte forms were already
        // settled by their lead byte.
        const char32_t least = length == 3 ? 0x800 : 0x10000;
        if ((length > 2 && value < least) || (value >= 0xD800 && value <= 0xDFFF)
            || value > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// The text as a JSON string, escaped as Qt's compact writer does.
void appendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more is negative and would pass the test for
        // control characters below; unsigned, it is copied as it is.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

bool endsWithIcs(std::string_view argument)
{
    if (argument.size() < 4)
        return false;
    const std::string_view end = argument.substr(argument.size() - 4);
    // Setting bit 0x20 folds ASCII capitals to small letters, so ".ICS" matches too.
    return end[0] == '.' && (end[1] | 0x20) == 'i' && (end[2] | 0x20) == 'c'
        && (end[3] | 0x20) == 's';
}

bool isFile(const std::string& path)
{
    struct stat info
    {
    };
    // stat follows links, so a link to a regular file counts, while a folder named like a calendar
    // file does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A path with its empty and "." segments dropped and each ".." taking away
// the segment before it, as Qt cleans a path; nothing when a ".." would climb
// above the path's start.
std::optional<std::string> cleanPath(std::string_view path)
{
    // As an example, "/a/./b//../c" grows to "/a/b", drops back to "/a" at the ".." and ends as
    // "/a/c".
    const bool absolute = !path.empty() && path.front() == '/';
    std::string clean;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            const size_t last = clean.rfind('/');
            if (clean.empty() || clean.substr(last + 1) == "..")
                return std::nullopt;
            // Without a slash the only segment of a relative path goes, leaving it empty.
            clean.resize(last == std::string::npos ? 0 : last);
            continue;
        }
        // A relative path gets no slash before its first segment, or it would turn absolute.
        if (!clean.empty() || absolute)
            clean += '/';
        clean += segment;
    }
    // "/a/.." ends here as "/", and "a/.." as ".".
    if (clean.empty())
        return absolute ? std::string("/") : std::string(".");
    return clean;
}

// A relative iCalendar file as it travels to the running window: absolute,
// against this start's working folder. Nothing when that folder is not UTF-8.
std::optional<std::string> travelling(const std::string& path)
{
    // An absolute path, or a name that is no regular file here, travels exactly as it was typed.
    if (path.empty() || path.front() == '/' || !isFile(path))
        return path;
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof(folder)) || !isUtf8(folder))
        return std::nullopt;
    return cleanPath(std::string(folder) + '/' + path);
}

bool ownedAndClosed(const struct stat& info)
{
    // Mode 0700 passes; 0750 does not, since any bit for group or others is enough to refuse.
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// A variable of the environment, empty when unset; nothing when it is not UTF-8.
std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::string();
    if (!isUtf8(value))
        return std::nullopt;
    return std::string(value);
}

std::string privateFolder()
{
    struct stat info
    {
    };
    const std::optional<std::string> runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime)
        return {};
    // A runtime folder that is missing or open to others is passed over for the temporary folder,
    // whereas one that is not UTF-8 ends the search.
    if (!runtime->empty() && ::stat(runtime->c_str(), &info) == 0 && S_ISDIR(info.st_mode)
        && ownedAndClosed(info))
        return *runtime;

    // The temporary folder as Qt resolves it, links and all.
    std::optional<std::string> temporary = environment("TMPDIR");
    if (!temporary)
        return {};
    if (temporary->empty())
        temporary = "/tmp";
    // Cleaned as text before the links are resolved: where a ".." follows a link, the other order
    // could lead to a different folder.
    const std::optional<std::string> clean = cleanPath(*temporary);
    char resolved[PATH_MAX];
    if (!clean || !::realpath(clean->c_str(), resolved) || !isUtf8(resolved))
        return {};
    const std::string folder
        = std::string(resolved) + "/orvessa-calendar-runtime-" + std::to_string(::geteuid());
    // Not followed: a link planted under this name must lead nowhere. A folder
    // still open to others is the program's to close.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !ownedAndClosed(info))
        return {};
    return folder;
}

std::optional<std::string> socketName()
{
    const std::optional<std::string> home = environment("HOME");
    const std::optional<std::string> instance = environment("CALENDAR_INSTANCE");
    if (!home || !instance)
        return std::nullopt;
    const std::optional<std::string> clean = cleanPath(home->empty() ? "/" : *home);
    if (!clean)
        return std::nullopt;
    // With HOME=/home/user and CALENDAR_INSTANCE=test the name is "orvessa-calendar-user-test". A
    // home of "/" leaves the middle part empty, and an empty instance adds nothing, just like an
    // unset one.
    std::string name = "orvessa-calendar-" + clean->substr(clean->rfind('/') + 1);
    if (!instance->empty())
        name += '-' + *instance;
    return name;
}

} // namespace

namespace Launcher {

std::string commandLine(const std::vector<std::string>& arguments)
{
    std::string cmd = "focus";
    std::optional<std::string> text;
    std::optional<std::string> path;
    // Checked for all arguments first, the program name included, so no line is built from a
    // partly readable command.
    for (const std::string& argument : arguments) {
        if (!isUtf8(argument))
            return {};
    }
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "--quick-add" or "--ics" as the last argument has no value and is ignored.
        const bool hasNext = i + 1 < arguments.size();
        // The last command named wins, but a text or path found earlier stays in the line:
        // "--quick-add x --new-event" sends new-event along with the text.
        if (argument == "--show-today") {
            cmd = "show-today";
        } else if (argument == "--new-event") {
            cmd = "new-event";
        } else if (argument == "--quick-add" && hasNext) {
            cmd = "quick-add";
            // Steps over the value, so a text that looks like an option is not read as one.
            text = arguments[++i];
        } else if (argument.starts_with(kQuickAddPrefix)) {
            cmd = "quick-add";
            text = argument.substr(kQuickAddPrefix.size());
        } else if ((argument == "--ics" && hasNext)
            || (endsWithIcs(argument) && isFile(argument))) {
            cmd = "open-ics";
            path = travelling(argument == "--ics" ? arguments[++i] : argument);
            if (!path)
                return {};
        }
    }

    // The keys in the order Qt writes them, sorted.
    std::string line = "{\"cmd\":";
    appendJsonString(line, cmd);
    if (path) {
        line += ",\"path\":";
        appendJsonString(line, *path);
    }
    if (text) {
        line += ",\"text\":";
        appendJsonString(line, *text);
    }
    // Line feeds inside the values were escaped, so this one is the line's only one and marks its
    // end. An example is {"cmd":"open-ics","path":"/tmp/a.ics"}.
    return line + "}\n";
}

std::string socketPath()
{
    const std::string folder = privateFolder();
    const std::optional<std::string> name = socketName();
    return folder.empty() || !name ? std::string() : folder + '/' + *name;
}

int connectTo(const std::string& path)
{
    struct stat info
    {
    };
    sockaddr_un address {};
    // The path must be shorter than sun_path, as the copy below brings no terminating zero and
    // relies on the zeroed address for it. lstat does not follow a link, so a link to a socket is
    // refused.
    if (path.size() >= sizeof(address.sun_path) || ::lstat(path.c_str(), &info) != 0
        || !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    // Bounds both the wait for room in a busy listener's queue and the writes.
    const timeval limit { 0, kWaitUs };
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    ucred peer {};
    socklen_t length = sizeof(peer);
    // The file's owner does not tell who is listening, so the peer's user is asked for once
    // connected. The caller owns the descriptor returned and must close it.
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0
        && peer.uid == ::geteuid())
        return descriptor;
    ::close(descriptor);
    return -1;
}

// True means the system took every byte, not that the window acted on them. An empty line sends
// nothing and still gives true once connected, so the caller has to rule it out first.
bool handOver(const std::string& path, const std::string& line)
{
    const int descriptor = connectTo(path);
    bool delivered = descriptor >= 0;
    for (size_t sent = 0; delivered && sent < line.size();) {
        // One call may take only part of the line, and the next goes on from there. Without
        // MSG_NOSIGNAL a listener that closes early would end this process with SIGPIPE.
        const ssize_t written
            = ::send(descriptor, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (written > 0)
            sent += size_t(written);
        else if (written < 0 && errno != EINTR)
            delivered = false;
    }
    if (descriptor >= 0)
        ::close(descriptor);
    return delivered;
}

std::string programPath()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return {};
    // readlink writes no terminating zero, so the length bounds the text. From
    // /usr/bin/orvessa-calendar the result is /usr/bin/orvessa-calendar-gui.
    const std::string_view launcher(self, size_t(length));
    return std::string(launcher.substr(0, launcher.rfind('/') + 1)) + kProgramFile;
}

} // namespace Launcher
