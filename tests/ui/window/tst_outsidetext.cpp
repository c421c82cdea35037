/*
 * Builds one iCalendar event around a FIFO, brings it into the store by file import, web feed or
 * CalDAV, then shows the stored row on one surface after another and compares the texts with what
 * ShownText makes of them. The clock is pinned and the trap made before the fixture starts, and
 * the fixture is torn down before the trap is asked a last time, so an opening during teardown
 * counts too. The bus, the notification daemon and the Radicale server are started once and shared
 * by the three routes, while the trap and the fixture are new for each. The editor comes last
 * because it writes the row that the other surfaces read.
 */
#include "app/AppState.h"
#include "app/IcsImport.h"
#include "app/NotificationDaemonMock.h"
#include "app/NotificationService.h"
#include "app/TrayMenu.h"
#include "ical/ICalParser.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/ShownText.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "support/FifoTrap.h"
#include "support/LocalHttpServer.h"
#include "support/RadicaleServer.h"
#include "support/WidgetFixture.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "sync/caldav/WebcalSyncClient.h"
#include "ui/common/EditorFixture.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/panes/AgendaCanvas.h"
#include "ui/panes/AgendaListWidget.h"
#include "ui/panes/AgendaRow.h"
#include "ui/panes/EventDetailsPopover.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// The collection path in bring() spells this user out as /alice/, so the two have to change
// together.
const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");
// The key by which bring() finds the stored row again on each route, and which it also passes to
// the CalDAV helper.
const QString kUid = QStringLiteral("hostile@example.org");
// The reminder of the event at 09:00 is due.
const QDateTime kNow(QDate(2025, 3, 3), QTime(8, 52), Qt::LocalTime);

// Keeps title and location as they should read once parsed, beside the escaped and folded text
// that carries them. The test compares the stored row with the first two.
struct Hostile
{
    QString title;
    QString location;
    QString text; // the iCalendar text of the event
};

// Lines longer than 75 octets folded as the format asks (the text is ASCII).
QString folded(const QString& line)
{
    // The first piece takes 75 characters. A later one takes 74, because the space that marks a
    // continuation counts towards its 75. A line of 200 characters becomes pieces of 75, 74 and
    // 51, and a line of 75 or fewer comes back unchanged.
    QString out = line.left(75);
    for (qsizetype at = 75; at < line.size(); at += 74)
        out += QStringLiteral("\r\n ") + line.mid(at, 74);
    return out;
}

// An event as a hostile server or file writes it: markup in its title,
// location and description that names a file, a title of 100,000
// characters, and a zone name that is a path to that file.
Hostile hostileEvent(const FifoTrap& trap)
{
    // One image tag is built from the trap's URL and used in title, location and description, so a
    // surface that loads images from any of the three would open the FIFO.
    Hostile event;
    const QString image = QStringLiteral("<img src=\"%1\">").arg(trap.url());
    event.title = image + QStringLiteral(" R&D <b>review</b> ") + QString(100000, u'x');
    event.location = QStringLiteral("<a href=\"https://evil.example/\">Tom & Jerry's</a> ") + image;
    const QString description
        = QStringLiteral("<p>See ") + image + QStringLiteral(" and https://example.org/agenda</p>");
    // The reminder trigger is ten minutes before the start: 08:50 for an event at 09:00, two
    // minutes before the pinned clock. Commas in title and location are escaped on copies, since
    // replace() changes the string it is called on and the unescaped originals are needed for the
    // comparisons.
    const QStringList lines {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Hostile//EN"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("UID:") + kUid,
        QStringLiteral("DTSTAMP:20250301T080000Z"),
        QStringLiteral("DTSTART;TZID=%1:20250303T090000").arg(trap.zoneName()),
        QStringLiteral("DTEND;TZID=%1:20250303T100000").arg(trap.zoneName()),
        QStringLiteral("SUMMARY:") + QString(event.title).replace(u',', QLatin1String("\\,")),
        QStringLiteral("LOCATION:") + QString(event.location).replace(u',', QLatin1String("\\,")),
        QStringLiteral("DESCRIPTION:") + description,
        QStringLiteral("BEGIN:VALARM"),
        QStringLiteral("ACTION:DISPLAY"),
        QStringLiteral("DESCRIPTION:Reminder"),
        QStringLiteral("TRIGGER:-PT10M"),
        QStringLiteral("END:VALARM"),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    // Folding comes after escaping, as the length limit applies to the line as it is written.
    // Lines end in CRLF, the line ending of the format.
    for (const QString& line : lines)
        event.text += folded(line) + QStringLiteral("\r\n");
    return event;
}

QStringList menuEntries(const QMenu& menu)
{
    // The raw action texts, in menu order. A doubled ampersand is still doubled here, which is
    // what the comparison with ShownText::menu() relies on.
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

} // namespace

// Titles, locations and zone names from a file, a CalDAV server and a feed
// reach the tray menu, a desktop notification, the agenda, the event card
// and the editor as text: nothing they name is opened (a FIFO tells), no
// markup is taken from them, and their long title is cut before any layout.
class TestOutsideText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hostileEventStaysText_data();
    void hostileEventStaysText();

private:
    // Returns nothing when a step of the route fails, so the test stops at its first check and not
    // at a later comparison.
    std::optional<Event> bring(const QString& route, const Hostile& event);

    NotificationDaemonMock m_mock;
    RadicaleServer m_radicale;
    std::unique_ptr<WidgetFixture> m_fixture;
    std::unique_ptr<FifoTrap> m_trap;
};

void TestOutsideText::initTestCase()
{
    // The bus has to run before the daemon can join it. The daemon announces body-markup, which
    // tells senders that the notification body is read as markup.
    QVERIFY(m_mock.startBus());
    QVERIFY(m_mock.startDaemon(QStringLiteral("body body-markup actions")));
    // The account is added before the server starts, and the server then stays up for the three
    // data rows.
    m_radicale.addUser(kUser, kPassword);
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
}

void TestOutsideText::init()
{
    // The clock is set before the fixture starts, so what the fixture creates already sees the
    // pinned time. The constant is in local time and is handed over as UTC.
    Clock::setFixedNow(kNow.toUTC());
    m_trap = std::make_unique<FifoTrap>();
    QVERIFY(m_trap->isValid());
    m_fixture = std::make_unique<WidgetFixture>();
    QVERIFY(m_fixture->start());
}

void TestOutsideText::cleanup()
{
    // Destroying the fixture while the trap still exists lets the check below cover whatever runs
    // during teardown. If that check fails, cleanup returns early, and the next init() replaces
    // the trap and the clock.
    m_fixture.reset();
    QVERIFY(!m_trap->opened());
    m_trap.reset();
    Clock::setFixedNow(std::nullopt);
}

// The stored row of the hostile event, brought in by `route`.
std::optional<Event> TestOutsideText::bring(const QString& route, const Hostile& event)
{
    AppState* state = m_fixture->state.get();
    const QString personal = QStringLiteral("orvessa-personal-default");
    // Import needs no account or calendar of its own: the event goes into the default personal
    // calendar. Exactly one event must be counted, so a skipped or doubled one ends the route
    // here.
    if (route == QLatin1String("import")) {
        const IcsImport::Outcome outcome
            = IcsImport::store(state, ICalParser::parse(event.text), personal);
        if (outcome.imported != 1)
            return std::nullopt;
        return state->events()->getByUid(kUid, personal);
    }

    // The two network routes share this account and calendar. Ids are derived from the route name,
    // and the calendar points to the account by id.
    Account account;
    account.id = QStringLiteral("account-") + route;
    account.name = route;
    account.type = QLatin1String(
        route == QLatin1String("caldav") ? AccountType::CalDAV : AccountType::Webcal);
    account.created_at = account.updated_at = Clock::now();
    Calendar calendar;
    calendar.id = QStringLiteral("calendar-") + route;
    calendar.account_id = account.id;
    calendar.name = route;
    calendar.supported_components = QStringLiteral("[\"VEVENT\"]");
    calendar.created_at = calendar.updated_at = Clock::now();
    if (route == QLatin1String("webcal")) {
        // The server is a local of this block and so outlives the sync, which fetches the feed
        // from it while the spy waits.
        LocalHttpServer feed;
        if (!feed.listen())
            return std::nullopt;
        feed.on("GET", QStringLiteral("/feed.ics"),
            LocalHttpServer::Response::text(200, event.text.toUtf8(), "text/calendar"));
        calendar.url = feed.url(QStringLiteral("/feed.ics")).toString();
        // The account goes in first, because the calendar row refers to it. If that insert fails,
        // the calendar is not tried.
        if (!state->accounts()->insert(account) || !state->calendars()->insert(calendar))
            return std::nullopt;
        Webcal::SyncClient client(state);
        // The spy is connected before the sync starts. Its wait() counts only signals that arrive
        // while it runs, so completion has to come through the event loop within ten seconds.
        QSignalSpy done(&client, &Webcal::SyncClient::calendarSyncCompleted);
        client.syncCalendar(calendar);
        if (!done.wait(10000))
            return std::nullopt;
        return state->events()->getByUid(kUid, calendar.id);
    }

    // The data tag names the collection, which gives /alice/caldav/ for this route.
    const QString path = QStringLiteral("/alice/%1/").arg(QTest::currentDataTag());
    if (!m_radicale.makeCalendar(kUser, kPassword, path, route, QString(), { "VEVENT" }))
        return std::nullopt;
    calendar.url = m_radicale.url(path).toString();
    account.server_url = m_radicale.url().toString();
    account.username = kUser;
    QProcess device;
    // A separate process plays another device and puts the event on the server. Line ends travel
    // as a backslash and an n, which keeps the text in one argument. Linux commonly limits a
    // single argument to 128 KiB; the title with its folds takes about 104,000 bytes, so a much
    // longer title would keep the process from starting.
    device.start(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
                + QStringLiteral("/sync/caldav/caldav_device.py"),
            QStringLiteral("put"), calendar.url, kUser, kPassword, kUid,
            QString(event.text).replace(QLatin1String("\r\n"), QLatin1String("\\n")) });
    // A start failure, a timeout and a non-zero exit end the route alike. The helper's error
    // output is logged, since the caller sees only an empty result.
    if (!device.waitForFinished(60000) || device.exitCode() != 0) {
        qWarning().noquote() << device.readAllStandardError();
        return std::nullopt;
    }
    if (!state->accounts()->insert(account) || !state->calendars()->insert(calendar))
        return std::nullopt;
    // The calendar is synced only after the helper has finished, so the event is on the server
    // when the client asks for it.
    CalDavSyncClient client(state);
    QSignalSpy done(&client, &CalDavSyncClient::calendarSyncCompleted);
    client.syncCalendar(calendar, account.server_url, kUser, kPassword, QString());
    if (!done.wait(30000))
        return std::nullopt;
    return state->events()->getByUid(kUid, calendar.id);
}

void TestOutsideText::hostileEventStaysText_data()
{
    // The route doubles as the data tag, from which bring() builds the CalDAV path.
    QTest::addColumn<QString>("route");
    QTest::newRow("import") << QStringLiteral("import");
    QTest::newRow("webcal") << QStringLiteral("webcal");
    QTest::newRow("caldav") << QStringLiteral("caldav");
}

void TestOutsideText::hostileEventStaysText()
{
    QFETCH(QString, route);
    const Hostile hostile = hostileEvent(*m_trap);
    const std::optional<Event> stored = bring(route, hostile);
    QVERIFY(stored);
    AppState* state = m_fixture->state.get();
    // Stored as it came; the zone name that is a path is kept, never used.
    QCOMPARE(stored->title, hostile.title);
    // The location holds an ampersand, an apostrophe and a link. Equality here shows that escaping
    // belongs to the surfaces and has not leaked into storage.
    QCOMPARE(stored->location, hostile.location);
    QCOMPARE(stored->timezone, m_trap->zoneName());
    QVERIFY(stored->start_time.isValid());
    // Checked before any surface is built, so a failure here points to parsing, sync or storage.
    QVERIFY(!m_trap->opened());

    // The tray menu: an ampersand marks no shortcut, the title is cut.
    {
        // The event at 09:00 is the next one at 08:52. On failure the entries are cut to 2000
        // characters, as a title left uncut would flood the log.
        TrayMenu menu(state, nullptr);
        QVERIFY2(
            menuEntries(menu).contains(
                QStringLiteral("Next: %1 · Today at 9:00 AM").arg(ShownText::menu(stored->title))),
            qPrintable(menuEntries(menu).join(u'\n').left(2000)));
    }

    // The notification: the service reads markup, so the body is escaped.
    {
        NotificationService service(state, nullptr, nullptr);
        // The mock keeps its calls across data rows, so the test expects one more than before and
        // not a total of one.
        const qsizetype before = m_mock.calls(QStringLiteral("Notify")).size();
        service.check();
        QList<QVariantList> calls;
        QTRY_COMPARE((calls = m_mock.calls(QStringLiteral("Notify"))).size(), before + 1);
        // Arguments 3 and 4 of Notify are the summary and the body. The summary is plain text by
        // the desktop standard, so it is cut but not escaped. The body names the trigger's 10
        // minutes, although 8 remain on the clock.
        QCOMPARE(calls.last().at(3).toString(), ShownText::cut(stored->title));
        QCOMPARE(calls.last().at(4).toString(),
            ShownText::html(QStringLiteral("In 10 minutes (9:00 AM) · ") + stored->location));
    }

    // The agenda's row holds the title cut.
    {
        AgendaListWidget agenda(state, false, 7, QString());
        agenda.resize(360, 480);
        agenda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&agenda));
        const AgendaCanvas* canvas = agenda.canvas();
        // Positions for which rowAt() gives no row are skipped. The comparison then demands
        // exactly one title, so a duplicate fails as well.
        QStringList titles;
        for (int i = 0; i < canvas->count(); ++i) {
            if (const AgendaRow* row = canvas->rowAt(i))
                titles.append(row->titleText());
        }
        QCOMPARE(titles, QStringList { ShownText::cut(stored->title) });
        // Grabbing renders the widget, so painting the row is also covered by the trap check at
        // the end.
        agenda.grab();
    }

    // The card: title and location as plain text, the description without
    // what it would load.
    {
        QWidget host;
        host.resize(800, 600);
        host.show();
        // The card is a child of the host, which is declared first and lives to the end of the
        // block.
        auto* card = new EventDetailsPopover(state, *stored, &host);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        card->grab();
        // The format checks run only for labels that match. Without these flags the test would
        // pass if no label showed the text at all.
        bool titleShown = false;
        bool locationShown = false;
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (label->text() == ShownText::cut(stored->title)) {
                titleShown = true;
                // A label left on Qt's automatic format treats text that looks like markup as rich
                // text, and this title begins with an image tag.
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
            // Compared by its end, so the label may put something before the location.
            if (label->text().endsWith(ShownText::cut(stored->location))) {
                locationShown = true;
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
        }
        QVERIFY(titleShown);
        QVERIFY(locationShown);
        EventDetailsPopover::dismissActive();
    }

    // The editor saves it as it is, its zone name kept and never opened.
    {
        // The form is filled from a fresh read of the row and saved without an edit, so any
        // difference afterwards comes from the editor. The title starts with a tag and ends in x,
        // so trimmed() takes nothing from it here.
        EventFormDialog dialog(state, *state->events()->getById(stored->id));
        dialog.show();
        QCOMPARE(pressOk(&dialog), QString());
        const Event saved = *state->events()->getById(stored->id);
        QCOMPARE(saved.title, hostile.title.trimmed());
        QCOMPARE(saved.timezone, m_trap->zoneName());
        // The start must survive too: a form that resolved the unknown zone differently from the
        // parser would move the event.
        QCOMPARE(saved.start_time, stored->start_time);
    }
    QVERIFY(!m_trap->opened());
}

QTEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
