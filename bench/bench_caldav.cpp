// The CalDAV wire layer and the feed refresh: reading a 5,000-resource
// multistatus against a bare pass of Qt's XML reader over the same bytes, and
// applying a 10,000-event feed against plain inserts of the same events.
#include "ical/ICalParser.h"
#include "platform/StateHub.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/TransactionGuard.h"
#include "sync/caldav/CalDavParse.h"
#include "sync/caldav/WebcalSyncClient.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kResources = 5000;
constexpr int kFeedEvents = 10000;

// Shaped like a server's calendar-query answer: href, etag and one event each.
QByteArray multistatusReply()
{
    QByteArray reply = "<?xml version='1.0' encoding='utf-8'?>\n<multistatus xmlns=\"DAV:\" "
                       "xmlns:C=\"urn:ietf:params:xml:ns:caldav\">";
    for (int n = 0; n < kResources; ++n) {
        const QByteArray uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
        reply += "<response><href>/alice/work/" + uid + ".ics</href><propstat><prop><getetag>\""
            + QByteArray::number(qHash(uid), 16)
            + "\"</getetag><C:calendar-data>BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other "
              "device//EN\r\nBEGIN:VEVENT\r\nUID:"
            + uid
            + "\r\nDTSTAMP:20240501T080000Z\r\nDTSTART;TZID=Europe/Berlin:20240502T090000\r\n"
              "DTEND;TZID=Europe/Berlin:20240502T100000\r\nSUMMARY:Planning &amp; review "
            + QByteArray::number(n)
            + "\r\nLOCATION:Room 4\r\nDESCRIPTION:Agenda: numbers\\, plans\\, next steps\r\n"
              "END:VEVENT\r\nEND:VCALENDAR\r\n</C:calendar-data></prop><status>HTTP/1.1 200 "
              "OK</status></propstat></response>";
    }
    return reply + "</multistatus>";
}

// Built at the first call and kept, so the parser and the bare reader pass go over the very same
// bytes.
const QByteArray& reply()
{
    static const QByteArray body = multistatusReply();
    return body;
}

// The hrefs in the reply are bare paths, so the parser is given a server address as their base. A
// listing counts only when it has all 5,000 resources and is reported complete; otherwise the
// benchmark ends with an error instead of a time.
void BM_ParseEventResources(benchmark::State& state)
{
    const QUrl base(QStringLiteral("https://dav.example.org"));
    for (auto _ : state) {
        bool complete = false;
        const auto resources = CalDavParse::parseEventResources(reply(), base, &complete);
        if (resources.size() != kResources || !complete)
            state.SkipWithError("unexpected listing");
        benchmark::DoNotOptimize(resources.data());
    }
    state.SetItemsProcessed(state.iterations() * kResources);
    state.SetBytesProcessed(state.iterations() * reply().size());
}

// The floor: every token read, every text taken, nothing kept.
void BM_XmlReaderPass(benchmark::State& state)
{
    for (auto _ : state) {
        // A reader goes through its input once, so each round needs a new one. atEnd also turns
        // true on an error, so the loop ends on malformed input too.
        QXmlStreamReader reader(reply());
        qsizetype characters = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters)
                characters += reader.text().size();
        }
        benchmark::DoNotOptimize(characters);
    }
    // The same items and bytes as in BM_ParseEventResources, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kResources);
    state.SetBytesProcessed(state.iterations() * reply().size());
}

// Sets only the database and the repositories a feed refresh works with here. They are children of
// the hub, while the database belongs to Store.
class FeedHub : public StateHub
{
public:
    explicit FeedHub(Database* database)
    {
        m_database = database;
        m_accounts = new AccountRepository(database, this);
        m_calendars = new CalendarRepository(database, this);
        m_events = new EventRepository(database, this);
    }
};

// The database and the parsed feed that the three feed benchmarks share. Members are destroyed
// from the bottom up, so the hub goes before the database it points to, and the folder goes last.
struct Store
{
    QTemporaryDir dir;
    Database database;
    std::unique_ptr<FeedHub> hub;
    QList<Event> feed;
    int calendars = 0;

    bool open()
    {
        if (!dir.isValid() || !database.open(dir.filePath(QStringLiteral("calendar.db")))
            || !database.runMigrations())
            return false;
        hub = std::make_unique<FeedHub>(&database);
        // The calendars made by newCalendar name this account, so it has to be there before the
        // first of them.
        Webcal::ensureSubscriptionsAccount(hub.get());
        // Parsed once here, so the feed benchmarks time the storing of events and not the reading
        // of text.
        feed = ICalParser::parse(feedText());
        return feed.size() == kFeedEvents;
    }

    // Each call makes another empty calendar, feed-1, feed-2 and so on, so a feed applied to it
    // finds no earlier events there.
    QString newCalendar()
    {
        Calendar calendar;
        calendar.id = QStringLiteral("feed-%1").arg(++calendars);
        calendar.account_id = QString::fromLatin1(Webcal::kSubscriptionsAccountId);
        calendar.url = QStringLiteral("https://feeds.example.org/%1.ics").arg(calendar.id);
        calendar.name = calendar.id;
        calendar.created_at = QDateTime::currentDateTimeUtc();
        calendar.updated_at = calendar.created_at;
        if (!hub->calendars()->insert(calendar))
            std::fprintf(stderr, "cannot store the calendar\n");
        return calendar.id;
    }

    // The days repeat after 730, from 2024-01-01 to 2025-12-30, so each has 13 or 14 events. The
    // uid carries the number and stays unique. There is no DTEND: an event with only a start date
    // lasts that one day.
    static QString feedText()
    {
        QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Feeds//EN\r\n");
        const QDate first(2024, 1, 1);
        for (int n = 0; n < kFeedEvents; ++n) {
            const QString day = first.addDays(n % 730).toString(QStringLiteral("yyyyMMdd"));
            text += QStringLiteral("BEGIN:VEVENT\r\nUID:holiday-%1@feeds.example.org\r\n"
                                   "DTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:%2\r\n"
                                   "SUMMARY:Day %1\r\nDESCRIPTION:Observed in several "
                                   "regions\r\nEND:VEVENT\r\n")
                        .arg(n)
                        .arg(day);
        }
        return text + QStringLiteral("END:VCALENDAR\r\n");
    }
};

// The store is made on the first call. The benchmarks call this before their loops, which keeps
// the set-up off the clock.
Store& store()
{
    static Store instance;
    static const bool opened = instance.open();
    if (!opened)
        std::fprintf(stderr, "cannot create the benchmark database\n");
    return instance;
}

// Every round gets a calendar of its own, made with the clock stopped; in a calendar used before,
// the feed would update events instead of adding them.
void BM_WebcalApplyFirst(benchmark::State& state)
{
    Store& s = store();
    for (auto _ : state) {
        state.PauseTiming();
        const QString calendarId = s.newCalendar();
        state.ResumeTiming();
        const Webcal::ApplyResult result = Webcal::applyFeed(s.hub.get(), calendarId, s.feed);
        if (result.written != kFeedEvents)
            state.SkipWithError("not every event was written");
    }
    state.SetItemsProcessed(state.iterations() * kFeedEvents);
}

void BM_WebcalApplyUnchanged(benchmark::State& state)
{
    Store& s = store();
    const QString calendarId = s.newCalendar();
    // The first apply fills the calendar off the clock, so each timed round meets all the events
    // already stored.
    Webcal::applyFeed(s.hub.get(), calendarId, s.feed);
    for (auto _ : state) {
        const Webcal::ApplyResult result = Webcal::applyFeed(s.hub.get(), calendarId, s.feed);
        // An unchanged event counts as written too, so 10,000 are expected again. None may be
        // deleted, since the feed still has every uid.
        if (result.written != kFeedEvents || result.deleted != 0)
            state.SkipWithError("the refresh did not update every event");
    }
    state.SetItemsProcessed(state.iterations() * kFeedEvents);
}

// The reference: the same events inserted in one transaction, nothing looked up.
void BM_PlainInsertOfTheFeed(benchmark::State& state)
{
    Store& s = store();
    for (auto _ : state) {
        state.PauseTiming();
        const QString calendarId = s.newCalendar();
        state.ResumeTiming();
        // Made after the clock resumes, so the begin, the inserts and the commit are all timed. A
        // single transaction keeps 10,000 separate commits out of the figure.
        TransactionGuard transaction(s.database.db());
        // A copy, because the ids are set on it and the shared feed must stay as parsed for the
        // other benchmarks.
        for (Event event : s.feed) {
            event.calendar_id = calendarId;
            event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            s.hub->events()->insert(event);
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * kFeedEvents);
}

} // namespace

BENCHMARK(BM_ParseEventResources)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlReaderPass)->Unit(benchmark::kMillisecond);
// The rounds are fixed because their rows stay in the shared store. With one repetition of each,
// the three feed benchmarks leave 30,000, 10,000 and 30,000 events, and a later one runs on the
// larger database.
BENCHMARK(BM_WebcalApplyFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebcalApplyUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainInsertOfTheFeed)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before anything is opened, so info messages of the default category stay out of the
    // output and the timed loops.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
