/*
 * Drives the recurrence dialog through its child widgets and compares the rule text it returns
 * with an expected string. Two directions are covered: controls set on a dialog opened with an
 * empty rule, and stored rules handed to the constructor and read back without input. Both are
 * tables: a _data slot fills the rows and Qt Test runs the slot of the same name once per row. The
 * anchor date is fixed, so defaults taken from it stay constant: TH for the weekday, 13 for the
 * day of the month. The fixture is started once, before the first dialog, and later supplies the
 * theme for the screenshots.
 */
#include "support/WidgetFixture.h"
#include "ui/editors/RecurrenceEditDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A Thursday.
const QDate kAnchor(2025, 3, 13);

// Finds a child by type and object name together. The names passed in must match those the dialog
// sets: findChild gives null on a miss, and the callers use the result directly.
template<typename T> T* child(const QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// Compares the whole text, since one label starts another: a prefix match for "On" could return
// "On day of the month" instead. Gives null when no button has the text.
QRadioButton* radio(const QDialog& dialog, const QString& text)
{
    for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// On its indicator: a radio button takes clicks on its indicator and text only.
void clickRadio(const QDialog& dialog, const QString& text)
{
    QRadioButton* button = radio(dialog, text);
    // A failing QVERIFY returns from this helper alone. The calling test is marked as failed but
    // runs on with its next statement.
    QVERIFY(button);
    // Eight pixels from the left edge and half way down lies on the indicator. Without a position
    // the click would go to the widget's centre, which is past the text when the layout stretches
    // the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    // Catches a click that missed, which would otherwise show up later as a puzzling difference in
    // the rule.
    QVERIFY(button->isChecked());
}

} // namespace

class TestRecurrenceEditDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the tests of the class share one fixture.
    void initTestCase()
    {
        m_fixture = std::make_unique<WidgetFixture>();
        QVERIFY(m_fixture->start());
    }

    // Controls set as a user sets them: frequency, interval, weekday
    // letters (Monday = 1), the monthly mode and its fields, the end.
    void controlsWriteTheRule_data()
    {
        // Each row below must stream its values in the order of these columns and with exactly
        // these types, as QFETCH looks a value up by name and type.
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("weekdays");
        QTest::addColumn<QString>("monthly"); // "day:15" or "nth:2:2"
        QTest::addColumn<QString>("end"); // "never", "after:5", "on:yyyyMMdd"
        QTest::addColumn<QString>("expected");

        QTest::newRow("daily") << "Daily" << 1 << QList<int> {} << ""
                               << "never"
                               << "FREQ=DAILY";
        // The comparison is textual, so the order of the parts counts: frequency, interval, the BY
        // part, then the end. An interval of 1 is left out, as the first row shows.
        QTest::newRow("every third day, five times") << "Daily" << 3 << QList<int> {} << ""
                                                     << "after:5"
                                                     << "FREQ=DAILY;INTERVAL=3;COUNT=5";
        QTest::newRow("weekdays") << "Weekly" << 1 << QList<int> { 1, 3, 5 } << ""
                                  << "never"
                                  << "FREQ=WEEKLY;BYDAY=MO,WE,FR";
        // An empty rule opens with the anchor's Thursday ticked. The test unticks it, and with no
        // day left the BYDAY part is omitted.
        QTest::newRow("no day ticked") << "Weekly" << 1 << QList<int> {} << ""
                                       << "never"
                                       << "FREQ=WEEKLY";
        QTest::newRow("fortnightly until") << "Weekly" << 2 << QList<int> { 2 } << ""
                                           << "on:20250630"
                                           << "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;UNTIL=20250630";
        QTest::newRow("day of the month") << "Monthly" << 1 << QList<int> {} << "day:15"
                                          << "never"
                                          << "FREQ=MONTHLY;BYMONTHDAY=15";
        // Read as ordinal 2, weekday 2: the second Tuesday, written 2TU.
        QTest::newRow("second Tuesday") << "Monthly" << 1 << QList<int> {} << "nth:2:2"
                                        << "never"
                                        << "FREQ=MONTHLY;BYDAY=2TU";
        // An ordinal of -1 counts from the end of the month, so weekday 5 gives -1FR.
        QTest::newRow("last Friday twelve times") << "Monthly" << 1 << QList<int> {} << "nth:-1:5"
                                                  << "after:12"
                                                  << "FREQ=MONTHLY;BYDAY=-1FR;COUNT=12";
        QTest::newRow("yearly ten times") << "Yearly" << 1 << QList<int> {} << ""
                                          << "after:10"
                                          << "FREQ=YEARLY;COUNT=10";
    }

    void controlsWriteTheRule()
    {
        QFETCH(QString, frequency);
        QFETCH(int, interval);
        QFETCH(QList<int>, weekdays);
        QFETCH(QString, monthly);
        QFETCH(QString, end);
        QFETCH(QString, expected);

        // The empty rule gives the starting state that the rows build on: weekly on the anchor's
        // weekday, without an end.
        RecurrenceEditDialog dialog(QString(), kAnchor, Qt::Monday);
        dialog.show();
        // The mouse clicks below are aimed by widget geometry, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* frequencyBox = child<QComboBox>(dialog, "frequency");
        frequencyBox->setCurrentIndex(frequencyBox->findText(frequency));
        QCoreApplication::processEvents(); // lays the page out
        child<QSpinBox>(dialog, "interval")->setValue(interval);
        // Clicks just the toggles whose state differs from the row, because a click inverts. For {
        // 1, 3, 5 } that is four clicks: Monday, Wednesday and Friday go on, the preset Thursday
        // goes off.
        for (int day = 1; day <= 7; ++day) {
            auto* toggle = dialog.findChild<QToolButton*>(QStringLiteral("weekday%1").arg(day));
            if (toggle->isChecked() != weekdays.contains(day))
                QTest::mouseClick(toggle, Qt::LeftButton);
        }
        // Splitting an empty string gives a list with one empty entry, so first() is valid for
        // rows without a monthly part and neither branch runs. "nth:-1:5" splits into "nth", "-1"
        // and "5".
        const QStringList month = monthly.split(u':');
        if (month.first() == QLatin1String("day")) {
            clickRadio(dialog, QStringLiteral("On day of the month"));
            child<QSpinBox>(dialog, "monthDay")->setValue(month.at(1).toInt());
        } else if (month.first() == QLatin1String("nth")) {
            clickRadio(dialog, QStringLiteral("On the nth weekday"));
            auto* ordinal = child<QComboBox>(dialog, "ordinal");
            // Selected by the item's data, not its position, so the rows can hold -1 for the last
            // one.
            ordinal->setCurrentIndex(ordinal->findData(month.at(1).toInt()));
            auto* weekday = child<QComboBox>(dialog, "weekday");
            weekday->setCurrentIndex(weekday->findData(month.at(2).toInt()));
        }
        // "never" matches neither branch and relies on the dialog opening without an end.
        const QStringList ends = end.split(u':');
        if (ends.first() == QLatin1String("after")) {
            clickRadio(dialog, QStringLiteral("After"));
            child<QSpinBox>(dialog, "count")->setValue(ends.at(1).toInt());
        } else if (ends.first() == QLatin1String("on")) {
            clickRadio(dialog, QStringLiteral("On"));
            child<QDateEdit>(dialog, "until")
                ->setDate(QDate::fromString(ends.at(1), QStringLiteral("yyyyMMdd")));
        }
        QCOMPARE(dialog.rrule(), expected);
        // The sentence under the controls follows them.
        QVERIFY(!child<QLabel>(dialog, "preview")->text().isEmpty());
    }

    // A stored rule opened and taken back at once with OK.
    void reopenedRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty: the anchor's weekday") << ""
                                                     << "FREQ=WEEKLY;BYDAY=TH";
        QTest::newRow("weekly without days") << "FREQ=WEEKLY"
                                             << "FREQ=WEEKLY;BYDAY=TH";
        // A BYDAY part that is present but holds no known code leaves the days unticked. That
        // differs from a missing BYDAY, which ticks the anchor's weekday.
        QTest::newRow("unknown day code") << "FREQ=WEEKLY;BYDAY=XX"
                                          << "FREQ=WEEKLY";
        QTest::newRow("weekly list") << "FREQ=WEEKLY;INTERVAL=2;BYDAY=mo, fr"
                                     << "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR";
        // The case of the FREQ value matters although day codes are accepted in lower case. With
        // the frequency unread, BYDAY=FR is ignored too and the anchor's Thursday takes its place.
        QTest::newRow("lower-case frequency is not read") << "FREQ=weekly;BYDAY=FR"
                                                          << "FREQ=WEEKLY;BYDAY=TH";
        QTest::newRow("lower-case daily opens weekly") << "FREQ=daily"
                                                       << "FREQ=WEEKLY;BYDAY=TH";
        // The first piece has the key "RRULE:FREQ", so no frequency is found and the dialog falls
        // back to weekly. COUNT is a piece of its own and still applies.
        QTest::newRow("property name in front") << "RRULE:FREQ=DAILY;COUNT=3"
                                                << "FREQ=WEEKLY;BYDAY=TH;COUNT=3";
        QTest::newRow("hourly opens weekly") << "FREQ=HOURLY;INTERVAL=4"
                                             << "FREQ=WEEKLY;INTERVAL=4;BYDAY=TH";
        // A missing ordinal becomes the first.
        QTest::newRow("monthly weekday without ordinal") << "FREQ=MONTHLY;BYDAY=MO"
                                                         << "FREQ=MONTHLY;BYDAY=1MO";
        // An ordinal of 5 falls back to 1 while the weekday is kept.
        QTest::newRow("monthly fifth Friday") << "FREQ=MONTHLY;BYDAY=5FR"
                                              << "FREQ=MONTHLY;BYDAY=1FR";
        // A plus sign is accepted, and the first entry of the list wins.
        QTest::newRow("monthly signed ordinal") << "FREQ=MONTHLY;BYDAY=+2SU,-1SU"
                                                << "FREQ=MONTHLY;BYDAY=2SU";
        // Days outside 1 to 31 give way to the anchor's day, the 13th.
        QTest::newRow("monthly negative day") << "FREQ=MONTHLY;BYMONTHDAY=-1"
                                              << "FREQ=MONTHLY;BYMONTHDAY=13";
        QTest::newRow("monthly day beyond 31") << "FREQ=MONTHLY;BYMONTHDAY=40"
                                               << "FREQ=MONTHLY;BYMONTHDAY=13";
        QTest::newRow("monthly day wins over weekday") << "FREQ=MONTHLY;BYMONTHDAY=20;BYDAY=2TU"
                                                       << "FREQ=MONTHLY;BYMONTHDAY=20";
        QTest::newRow("monthly without parts") << "FREQ=MONTHLY"
                                               << "FREQ=MONTHLY;BYMONTHDAY=13";
        QTest::newRow("count wins over until") << "FREQ=DAILY;COUNT=4;UNTIL=20250601"
                                               << "FREQ=DAILY;COUNT=4";
        // The presence of COUNT decides, not whether it can be read: UNTIL is passed over and the
        // rule has no end.
        QTest::newRow("unreadable count hides until") << "FREQ=DAILY;COUNT=x;UNTIL=20250601"
                                                      << "FREQ=DAILY";
        QTest::newRow("until as a date-time") << "FREQ=DAILY;UNTIL=20250601T215959Z"
                                              << "FREQ=DAILY;UNTIL=20250601";
        // The anchor sets no lower limit for the end date.
        QTest::newRow("until before the anchor") << "FREQ=DAILY;UNTIL=20240101"
                                                 << "FREQ=DAILY;UNTIL=20240101";
        QTest::newRow("invalid until") << "FREQ=DAILY;UNTIL=20251340"
                                       << "FREQ=DAILY";
        QTest::newRow("interval clamped") << "FREQ=DAILY;INTERVAL=1500"
                                          << "FREQ=DAILY;INTERVAL=999";
        // Zero becomes 1, which is then left out of the text.
        QTest::newRow("bad interval") << "FREQ=DAILY;INTERVAL=0"
                                      << "FREQ=DAILY";
        QTest::newRow("parts it does not model are dropped")
            << "FREQ=YEARLY;BYMONTH=3;BYDAY=2SU;WKST=SU"
            << "FREQ=YEARLY";
        // Keys are matched without regard to case and the last one wins, so freq=YEARLY replaces
        // DAILY. Pieces with no key or no equals sign are skipped.
        QTest::newRow("stray pieces") << ";=X;FREQ=DAILY;;NOPE;freq=YEARLY"
                                      << "FREQ=YEARLY";
    }

    void reopenedRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, expected);
        RecurrenceEditDialog dialog(rule, kAnchor, Qt::Monday);
        QCOMPARE(dialog.rrule(), expected);
    }

    void pagesKeepTheirSettings()
    {
        RecurrenceEditDialog dialog(QStringLiteral("FREQ=MONTHLY;BYDAY=-1FR"), kAnchor, Qt::Monday);
        auto* frequency = child<QComboBox>(dialog, "frequency");
        auto* pages = dialog.findChild<QStackedWidget*>();
        QCOMPARE(pages->currentIndex(), 2);
        frequency->setCurrentIndex(frequency->findText(QStringLiteral("Weekly")));
        QCOMPARE(pages->currentIndex(), 1);
        // The stored rule says nothing about weekly days, so that page holds its default from the
        // anchor.
        QCOMPARE(dialog.rrule(), QStringLiteral("FREQ=WEEKLY;BYDAY=TH"));
        frequency->setCurrentIndex(frequency->findText(QStringLiteral("Monthly")));
        QCOMPARE(dialog.rrule(), QStringLiteral("FREQ=MONTHLY;BYDAY=-1FR"));
    }

    void unitAndPreviewFollowTheControls()
    {
        RecurrenceEditDialog dialog(QStringLiteral("FREQ=DAILY"), kAnchor, Qt::Monday);
        // The unit label is found by its text, so the search has to come before the interval
        // changes and turns "day" into "days".
        QLabel* unit = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("day"))
                unit = label;
        }
        QVERIFY(unit);
        auto* preview = child<QLabel>(dialog, "preview");
        // Copied now, because the label's text is replaced when the interval changes.
        const QString daily = preview->text();
        child<QSpinBox>(dialog, "interval")->setValue(2);
        QCOMPARE(unit->text(), QStringLiteral("days"));
        QVERIFY(preview->text() != daily);
        QVERIFY(preview->property("muted").toBool());
    }

    void screenshots()
    {
        RecurrenceEditDialog weekly(
            QStringLiteral("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR;COUNT=8"), kAnchor, Qt::Monday);
        weekly.show();
        QVERIFY(QTest::qWaitForWindowExposed(&weekly));
        QVERIFY(saveScreenshots(
            m_fixture->state->theme(), &weekly, QStringLiteral("recurrence-weekly")));
        // Differs from the first picture in page, kind of end and first-day argument.
        RecurrenceEditDialog monthly(
            QStringLiteral("FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20261231"), kAnchor, Qt::Sunday);
        monthly.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monthly));
        QVERIFY(saveScreenshots(
            m_fixture->state->theme(), &monthly, QStringLiteral("recurrence-monthly")));
    }

private:
    std::unique_ptr<WidgetFixture> m_fixture;
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestRecurrenceEditDialog)
#include "tst_recurrenceeditdialog.moc"
