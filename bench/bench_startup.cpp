// Start-up to the first shown window: the program on a store of 100,000
// events shaped like a real user's (RealisticStore.h; BENCH_STORE_SIZES names
// another size first) and on an empty data
// folder (a first start, which creates the database) against a bare Qt
// Widgets program with one empty window, all started as whole processes on
// an X server (Xvfb, started here when no display is given). As on a
// desktop, every program finds a session bus (one of the benchmark's own,
// when none is given) and a runtime folder in memory. The clock stops when
// the window is mapped, and for the store once more when the window shows
// the week's events: their calendar's colour, which nothing else in the
// window has, appears on the screen; and once more when the sidebar's
// agenda, filled after the first frame, shows it too. BENCH_STARTUP_BEFORE
// names another build of the program, timed on a copy of the same store beside this
// one (run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving to take turns). BENCH_STORE_CACHE
// names a folder where the store is kept per size and day, so a later run
// of the same day copies it instead of generating it again.
#include "DesktopSession.h"
#include "RealisticStore.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

int storeSize()
{
    const int size = qEnvironmentVariable("BENCH_STORE_SIZES").split(u',').first().toInt();
    return size > 0 ? size : 100000;
}

constexpr int kTimeoutMs = 30000;
const char* const kTitle = "Orvessa Calendar";
// The events' calendar colour, as the event blocks paint their bars.
const char* const kCalendarColour = "#c0147a";
constexpr unsigned long kCalendarPixel = 0xc0147a;
// The sidebar's column at the left of a window of its default layout.
constexpr int kSidebarWidth = 360;

QTemporaryDir* g_folder = nullptr;
Display* g_display = nullptr;

bool prepareStore(const QString& path)
{
    Database database;
    if (!database.open(path) || !database.runMigrations())
        return false;
    QSqlQuery query(database.db());
    if (!query.exec("INSERT INTO accounts (id, name, type) VALUES ('acc', 'Work', 'caldav')")
        || !query.exec(QStringLiteral("INSERT INTO calendars (id, account_id, url, name, color) "
                                      "VALUES ('cal', 'acc', 'https://example.test/cal', 'Work', "
                                      "'%1')")
                           .arg(QLatin1String(kCalendarColour))))
        return false;
    EventRepository events(&database, nullptr);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!RealisticStore::fill(database, events, storeSize(), { QStringLiteral("cal") }, now))
        return false;
    // As a later start finds it: the welcome seen, the series' spans derived
    // by an earlier read.
    PreferencesRepository(&database, nullptr).setBool(QStringLiteral("ui/firstLaunchSeen"), true);
    events.getInRange(now, now.addDays(1), {});
    return true;
}

// The store at `path`, copied from the cache when it holds one of today's
// and kept there after it was made.
bool prepareCachedStore(const QString& path)
{
    const QString cache = qEnvironmentVariable("BENCH_STORE_CACHE");
    if (cache.isEmpty())
        return prepareStore(path);
    const QString kept = QDir(cache).filePath(QStringLiteral("startup-%1-%2.db")
                                                  .arg(storeSize())
                                                  .arg(QDate::currentDate().toString(Qt::ISODate)));
    if (QFile::exists(kept))
        return QFile::copy(kept, path);
    if (!prepareStore(path) || !QDir().mkpath(cache))
        return false;
    QFile::remove(kept + QStringLiteral(".part"));
    return QFile::copy(path, kept + QStringLiteral(".part"))
        && QFile::rename(kept + QStringLiteral(".part"), kept);
}

// The mapped window of that title below `window`, or 0.
Window mappedWindow(Window window, const char* title)
{
    XWindowAttributes attributes;
    char* name = nullptr;
    if (XFetchName(g_display, window, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match && XGetWindowAttributes(g_display, window, &attributes)
            && attributes.map_state == IsViewable)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(g_display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = mappedWindow(children[i], title);
    if (children)
        XFree(children);
    return found;
}

// The window's pixels through memory shared with the X server, where it has
// that: a copy of a whole window over the display's socket takes 10 to 30 ms
// on a busy machine, which the clock would count as the program's. One image,
// made again when the window's size or depth changes.
class WindowPixels
{
public:
    ~WindowPixels() { release(); }

    // The pixels of `window`, owned by this object; null when they could not be read.
    XImage* grab(Window window, const XWindowAttributes& attributes, int columns)
    {
        if (!XShmQueryExtension(g_display))
            return nullptr;
        if (!m_image || m_image->width != columns || m_image->height != attributes.height
            || m_image->depth != attributes.depth) {
            release();
            create(attributes, columns);
        }
        if (!m_image || !XShmGetImage(g_display, window, m_image, 0, 0, AllPlanes))
            return nullptr;
        return m_image;
    }

    // Before the display closes: the destructor of a static runs after it.
    void release()
    {
        if (!m_image)
            return;
        XShmDetach(g_display, &m_segment);
        XSync(g_display, False);
        shmdt(m_segment.shmaddr);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        m_image = nullptr;
    }

private:
    void create(const XWindowAttributes& attributes, int columns)
    {
        m_image = XShmCreateImage(g_display, attributes.visual, unsigned(attributes.depth), ZPixmap,
            nullptr, &m_segment, unsigned(columns), unsigned(attributes.height));
        if (!m_image)
            return;
        m_segment.shmid = shmget(IPC_PRIVATE,
            std::size_t(m_image->bytes_per_line) * std::size_t(m_image->height), IPC_CREAT | 0600);
        void* memory = m_segment.shmid < 0 ? reinterpret_cast<void*>(-1)
                                           : shmat(m_segment.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            XDestroyImage(m_image);
            m_image = nullptr;
            return;
        }
        m_segment.shmaddr = m_image->data = static_cast<char*>(memory);
        m_segment.readOnly = False;
        XShmAttach(g_display, &m_segment);
        XSync(g_display, False);
        // Gone once both sides have let go of it.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
    }

    XShmSegmentInfo m_segment {};
    XImage* m_image = nullptr;
};

WindowPixels& windowPixels()
{
    static WindowPixels shared;
    return shared;
}

// Whether the window shows a pixel of that colour, in its first `width`
// columns when given.
bool showsPixel(Window window, unsigned long pixel, int width = 0)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(g_display, window, &attributes))
        return false;
    const int columns = width > 0 ? std::min(width, attributes.width) : attributes.width;
    XImage* image = windowPixels().grab(window, attributes, columns);
    XImage* copied = image ? nullptr
                           : XGetImage(g_display, window, 0, 0, unsigned(columns),
                               unsigned(attributes.height), AllPlanes, ZPixmap);
    if (copied)
        image = copied;
    if (!image)
        return false;
    bool found = false;
    for (int y = 0; y < image->height && !found; ++y) {
        const auto* row
            = reinterpret_cast<const quint32*>(image->data + qsizetype(y) * image->bytes_per_line);
        for (int x = 0; x < image->width && !found && image->bits_per_pixel == 32; ++x)
            found = (row[x] & 0xffffff) == pixel;
    }
    if (copied)
        XDestroyImage(copied);
    return found;
}

using Shown = std::function<bool()>;

Shown windowMapped(const char* title)
{
    return [title] { return mappedWindow(DefaultRootWindow(g_display), title) != 0; };
}

Shown eventsPainted(const char* title)
{
    return [title] {
        const Window window = mappedWindow(DefaultRootWindow(g_display), title);
        return window && showsPixel(window, kCalendarPixel);
    };
}

Shown sidebarFilled(const char* title)
{
    return [title] {
        const Window window = mappedWindow(DefaultRootWindow(g_display), title);
        return window && showsPixel(window, kCalendarPixel, kSidebarWidth);
    };
}

// One start: the time from starting the process until `shown` holds.
// `prepare` runs before each start, off the clock.
void timeStart(benchmark::State& state, const QString& program, const Shown& shown,
    const QProcessEnvironment& environment, const std::function<void()>& prepare = {})
{
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        bool done = false;
        while (!done && clock.elapsed() < kTimeoutMs) {
            done = shown();
            if (!done)
                QThread::msleep(2);
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        process.terminate();
        process.waitForFinished(5000);
        if (!done) {
            state.SkipWithError("the window did not appear");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

QProcessEnvironment programEnvironment(const QString& instance, const QString& data = "data")
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("CALENDAR_INSTANCE", instance);
    environment.insert("CALENDAR_DATA_DIR", g_folder->filePath(data));
    environment.insert("XDG_DATA_HOME", g_folder->filePath("xdg-data"));
    environment.insert("XDG_CONFIG_HOME", g_folder->filePath("xdg-config"));
    return environment;
}

void BM_BareWindow(benchmark::State& state)
{
    timeStart(state, QStringLiteral(BARE_WINDOW_EXECUTABLE), windowMapped("Bare Window"),
        programEnvironment({}));
}

QProcessEnvironment storeEnvironment(const QString& data)
{
    return programEnvironment(
        QStringLiteral("bench-%1-%2").arg(data).arg(QCoreApplication::applicationPid()), data);
}

void BM_CalendarOnEmptyFolder(benchmark::State& state)
{
    const QString data = g_folder->filePath("empty");
    timeStart(state, QStringLiteral(CALENDAR_EXECUTABLE), windowMapped(kTitle),
        programEnvironment(QStringLiteral("bench-empty-%1").arg(QCoreApplication::applicationPid()),
            QStringLiteral("empty")),
        [data] { QDir(data).removeRecursively(); });
}

// The three stops on the store in the folder `data` for `program`, under
// names that end in `suffix`.
void registerStoreStarts(const QString& program, const QString& data, const std::string& suffix)
{
    const std::pair<const char*, Shown> stops[] = {
        { "BM_CalendarOnStore", windowMapped(kTitle) },
        { "BM_CalendarWeekPaintedOnStore", eventsPainted(kTitle) },
        { "BM_CalendarSidebarFilledOnStore", sidebarFilled(kTitle) },
    };
    for (const auto& [name, shown] : stops) {
        benchmark::RegisterBenchmark((name + suffix).c_str(),
            [program, data, shown](benchmark::State& state) {
                timeStart(state, program, shown, storeEnvironment(data));
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
}

} // namespace

BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CalendarOnEmptyFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    DesktopSession desktop;
    if (!desktop.start()) {
        std::fprintf(stderr, "could not start a session bus or Xvfb\n");
        return 1;
    }
    g_display = XOpenDisplay(nullptr);
    if (!g_display || !QDir().mkpath(folder.filePath("data"))
        || !prepareCachedStore(folder.filePath("data/calendar.db"))) {
        std::fprintf(
            stderr, "could not prepare the display or the store of %d events\n", storeSize());
        return 1;
    }
    registerStoreStarts(QStringLiteral(CALENDAR_EXECUTABLE), QStringLiteral("data"), {});
    // On a copy of its own: a build may bring the store up to its own schema,
    // which the other does not know.
    const QString before = qEnvironmentVariable("BENCH_STARTUP_BEFORE");
    if (!before.isEmpty()) {
        if (!QDir().mkpath(folder.filePath("before"))
            || !QFile::copy(
                folder.filePath("data/calendar.db"), folder.filePath("before/calendar.db"))) {
            std::fprintf(stderr, "could not copy the store for %s\n", qPrintable(before));
            return 1;
        }
        registerStoreStarts(before, QStringLiteral("before"), "/before");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windowPixels().release();
    XCloseDisplay(g_display);
    return 0;
}
