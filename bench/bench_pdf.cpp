// The agenda PDF of 5,000 events (about a year of a busy calendar: a few
// timed entries a day with locations and notes, an all-day entry a week),
// painted and written to a file as the export does; the target is under 2 s.
#include "app/Application.h"
#include "model/Event.h"
#include "ui/window/AgendaPdf.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

const QDate kFirst(2025, 1, 1);
constexpr int kCalendars = 4;

// Returns exactly count events in date order. Each day holds 13 timed entries and every seventh
// day an all-day entry as well, so a week has 92: 5,000 events fill 54 weeks and leave 32, which
// end on day 380, 16 January 2026.
QList<Event> agenda(int count)
{
    static const QTimeZone berlin("Europe/Berlin");
    QList<Event> events;
    events.reserve(count);
    int day = 0;
    while (events.size() < count) {
        const QDate date = kFirst.addDays(day);
        if (day % 7 == 3) {
            Event allDay;
            allDay.id = QStringLiteral("a%1").arg(day);
            allDay.calendar_id = QStringLiteral("cal-%1").arg(day % kCalendars);
            allDay.title = QStringLiteral("Conference day %1").arg(day);
            allDay.is_all_day = true;
            allDay.start_time = QDateTime(date, QTime(0, 0));
            allDay.end_time = allDay.start_time.addDays(1);
            events.append(allDay);
        }
        // Slots start from 08:00 to 20:00, so each 45-minute entry ends on its own day. The count
        // is checked again because it can be reached in the middle of a day or by the all-day
        // entry above.
        for (int slot = 0; slot < 13 && events.size() < count; ++slot) {
            Event event;
            const int n = int(events.size());
            event.id = QStringLiteral("e%1").arg(n);
            event.calendar_id = QStringLiteral("cal-%1").arg(n % kCalendars);
            event.title = QStringLiteral("Meeting %1 with the design team").arg(n % 500);
            event.location = QStringLiteral("Room %1, second floor").arg(n % 40);
            event.description = QStringLiteral(
                "Agenda: status of the roadmap, open questions, next steps. Dial-in details "
                "follow in the invitation.");
            event.start_time = QDateTime(date, QTime(8 + slot, 0), berlin);
            event.end_time = event.start_time.addSecs(45 * 60);
            events.append(event);
        }
        ++day;
    }
    return events;
}

void BM_AgendaPdf(benchmark::State& state)
{
    const QList<Event> events = agenda(int(state.range(0)));
    // The last event has the latest date because agenda appends day by day. The list must not be
    // empty here, so the benchmark's argument has to be positive.
    const QDate last = QDate(events.last().start_time.date());
    QHash<QString, QString> colours;
    QHash<QString, QString> names;
    // The keys follow the calendar_id pattern used in agenda, so each event's calendar has an
    // entry in both maps.
    for (int c = 0; c < kCalendars; ++c) {
        colours.insert(QStringLiteral("cal-%1").arg(c), QStringLiteral("#3b82f6"));
        names.insert(QStringLiteral("cal-%1").arg(c), QStringLiteral("Calendar %1").arg(c));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("agenda.pdf"));
    qint64 bytes = 0;
    for (auto _ : state) {
        // WriteOnly truncates the file, so each iteration writes it from scratch and bytes ends as
        // the size of one document, not a sum.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            break;
        }
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(QStringLiteral("Agenda"));
        writer.setCreator(QStringLiteral("Orvessa Calendar"));
        const std::optional<int> written = AgendaPdf::renderAgenda(
            writer, QStringLiteral("Agenda"), kFirst, last, events, colours, names);
        // Skipped events would make the run look faster, so an empty result or a different count
        // is reported as an error.
        if (!written || *written != events.size())
            state.SkipWithError("not every event was painted");
        file.close();
        bytes = file.size();
    }
    state.counters["bytes"] = double(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * events.size());
}

} // namespace

BENCHMARK(BM_AgendaPdf)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The application object must exist before fonts are loaded. It also takes Qt's own options
    // out of argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    Application::loadFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
