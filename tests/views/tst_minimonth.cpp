#include "model/Clock.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "views/MiniMonthCalendar.h"
#include "views/ViewFixture.h"

#include <QTest>

// The mini-month: its cells, a click and the wheel, and which days carry a
// mark.
namespace {

bool addRule(AppState* state, const QString& id, const QString& title, const QString& action)
{
    FilterRule rule;
    rule.id = id;
    rule.name = id;
    rule.type = QLatin1String(FilterType::Pattern);
    rule.action = action;
    rule.conditions
        = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"%1\"]}").arg(title);
    rule.priority = 10;
    rule.created_at = QDateTime::currentDateTimeUtc();
    rule.updated_at = rule.created_at;
    return state->filterRules()->insert(rule);
}

void wheel(QWidget* widget, QPoint delta)
{
    QWheelEvent event(QPointF(100, 100), widget->mapToGlobal(QPointF(100, 100)), QPoint(), delta,
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestMiniMonth : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("cal"), QStringLiteral("#3366cc")));
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
        fixture.state->setCurrentDate(QDate(2024, 5, 15));
    }

    void cellsShareTheWidth()
    {
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, mini.sizeHint().height());
        QCOMPARE(mini.sizeHint(), QSize(240, 274));
        QCOMPARE(mini.cellRect(0, 0), QRect(4, 66, 34, 34));
        QCOMPARE(mini.cellRect(0, 1), QRect(38, 66, 33, 34));
        QCOMPARE(mini.cellRect(5, 6), QRect(4 + 6 * 33 + 1, 66 + 5 * 34, 33, 34));
        QCOMPARE(mini.gridStart(), QDate(2024, 4, 29));
        QCOMPARE(mini.dateAt(QPoint(4, 66)), QDate(2024, 4, 29));
        QCOMPARE(mini.dateAt(QPoint(235, 66 + 6 * 34 - 1)), QDate(2024, 6, 9));
        QVERIFY(!mini.dateAt(QPoint(236, 66 + 6 * 34 - 1)).isValid());
        QVERIFY(!mini.dateAt(QPoint(100, 50)).isValid());
    }

    void clickAndWheelNavigate()
    {
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        // A grey day of the next month becomes the current date and its month shows.
        sendMouse(&mini, QEvent::MouseButtonPress, mini.cellRect(5, 0).center());
        QCOMPARE(fixture.state->currentDate(), QDate(2024, 6, 3));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 6, 1));

        wheel(&mini, QPoint(0, 59));
        wheel(&mini, QPoint(0, -59));
        wheel(&mini, QPoint(40, 0));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 6, 1)); // small deltas never add up
        wheel(&mini, QPoint(0, 120));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 5, 1));
        wheel(&mini, QPoint(0, -60));
        wheel(&mini, QPoint(60, 0));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 7, 1));
        QCOMPARE(fixture.state->currentDate(), QDate(2024, 6, 3));
        fixture.state->setCurrentDate(QDate(2024, 5, 15));
        QCOMPARE(mini.displayedMonth(), QDate(2024, 5, 1));
    }

    // Every day an event covers is marked; hidden events leave none, dimmed
    // ones keep theirs; a missing View still marks the visible calendars.
    void marksCoverEveryDayOfAnEvent()
    {
        Event allDay = ViewFixture::event(QStringLiteral("trip"), QStringLiteral("cal"),
            QDateTime(QDate(2024, 5, 10), QTime(0, 0), Qt::LocalTime),
            QDateTime(QDate(2024, 5, 12), QTime(0, 0), Qt::LocalTime));
        allDay.is_all_day = true;
        QVERIFY(fixture.add(allDay));
        QVERIFY(fixture.addTimed(QStringLiteral("night"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 20), QTime(22, 0)), 180));
        QVERIFY(fixture.addTimed(QStringLiteral("to-midnight"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 24), QTime(23, 0)), 60));
        QVERIFY(fixture.addTimed(QStringLiteral("Secret"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 27), QTime(9, 0)), 60));
        QVERIFY(fixture.addTimed(QStringLiteral("Faint"), QStringLiteral("cal"),
            localTime(QDate(2024, 5, 29), QTime(9, 0)), 60));
        QVERIFY(addRule(fixture.state.get(), QStringLiteral("hide"), QStringLiteral("Secret"),
            QStringLiteral("hide")));
        QVERIFY(addRule(fixture.state.get(), QStringLiteral("dim"), QStringLiteral("Faint"),
            QStringLiteral("dim")));
        fixture.state->setActiveViewId(QStringLiteral("no-such-view"));

        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        mini.show();
        const QSet<QDate> expected { QDate(2024, 5, 10), QDate(2024, 5, 11), QDate(2024, 5, 20),
            QDate(2024, 5, 21), QDate(2024, 5, 24), QDate(2024, 5, 25), QDate(2024, 5, 29) };
        QCOMPARE(mini.eventDays(), expected);

        // The marks follow the filter rules and the active View.
        QVERIFY(fixture.state->filterRules()->setEnabled(QStringLiteral("hide"), false));
        QTRY_VERIFY(mini.eventDays().contains(QDate(2024, 5, 27)));
        QVERIFY(fixture.addView(QStringLiteral("empty-calendar"), QStringLiteral("[\"none\"]")));
        fixture.state->setActiveViewId(QStringLiteral("empty-calendar"));
        QVERIFY(mini.eventDays().isEmpty());
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    void screenshots()
    {
        Clock::setFixedNow(localTime(QDate(2024, 5, 22), QTime(10, 0)));
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        mini.show();
        QVERIFY(saveScreenshots(fixture.state->theme(), &mini, QStringLiteral("views-minimonth")));
        Clock::setFixedNow(std::nullopt);
    }
};

QTEST_MAIN(TestMiniMonth)
#include "tst_minimonth.moc"
