/*
 * Drives a date-and-time picker the way a user would, through its date edit and editable time box,
 * and checks the value, the shown text and the count of dateTimeChanged signals. Single pickers
 * cover parsing and reverting of typed times; pairs linked by setRelativeTo cover an end that
 * follows a start, with durations in its list and the start as its lower bound. Most tests build
 * their own pickers, while the screenshot and pop-up tests also switch or read the theme of one
 * shared fixture, which initTestCase must have started first.
 */
#include "support/WidgetFixture.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"
#include "ui/editors/DateTimePicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A fixed day keeps the expected values independent of when the tests run; tests about today's
// defaults use the current date instead.
const QDate kDay(2025, 3, 12);

// Local time matters here: QDateTime compares instants, so the same wall-clock time in another
// zone would not match the picker's value.
QDateTime at(QDate date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::LocalTime);
}

// Clears the field first, so the keys replace the old time rather than extend it, and commits with
// Return. An empty text therefore commits an empty field. The key events go straight to the line
// edit, so the picker need not be shown.
void typeTime(DateTimePicker& picker, const QString& text)
{
    QLineEdit* edit = picker.timeBox()->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Collects the list entries, which may carry a duration such as "10:30 AM  (1 hr 30 min)"; the
// field's own text is read with currentText() and shows the bare time.
QStringList items(const DateTimePicker& picker)
{
    QStringList out;
    for (int i = 0; i < picker.timeBox()->count(); ++i)
        out << picker.timeBox()->itemText(i);
    return out;
}

} // namespace

// QTest runs the private slots in the order they are declared, and typedTimes_data supplies the
// rows for typedTimes. A failed check in initTestCase stops the others from running.
class TestDateTimePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_fixture = std::make_unique<WidgetFixture>();
        QVERIFY(m_fixture->start());
    }

    void newPickerShowsTodayAtNine()
    {
        DateTimePicker picker(Qt::Monday);
        QCOMPARE(picker.date(), QDate::currentDate());
        QCOMPARE(picker.timeBox()->currentText(), QStringLiteral("9:00 AM"));
        QCOMPARE(picker.dateTime(), at(QDate::currentDate(), 9, 0));
        // One entry per quarter of an hour gives 24 * 4 = 96, and the last index, 95, is 95 * 15 =
        // 1425 minutes after midnight, 11:45 PM.
        QCOMPARE(picker.timeBox()->count(), 96);
        QCOMPARE(picker.timeBox()->itemText(0), QStringLiteral("12:00 AM"));
        QCOMPARE(picker.timeBox()->itemText(95), QStringLiteral("11:45 PM"));
        picker.setDateOnly(true);
        // isHidden() tells an explicit hide from a picker that was simply not shown yet;
        // isVisible() would be false in both cases here.
        QVERIFY(picker.timeBox()->isHidden());
        QCOMPARE(picker.dateTime(), at(QDate::currentDate(), 0, 0));
        // The time comes back with the time box.
        picker.setDateOnly(false);
        QCOMPARE(picker.dateTime(), at(QDate::currentDate(), 9, 0));
    }

    void typedTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("expected"); // invalid: the earlier time stays

        QTest::newRow("12-hour lower case") << "2:30 pm" << QTime(14, 30);
        QTest::newRow("24-hour") << "14:30" << QTime(14, 30);
        QTest::newRow("no blank") << "2:30PM" << QTime(14, 30);
        QTest::newRow("hour and meridiem") << "7 am" << QTime(7, 0);
        QTest::newRow("hour glued") << "11pm" << QTime(23, 0);
        QTest::newRow("bare hour") << "16" << QTime(16, 0);
        QTest::newRow("off the grid") << "9:10" << QTime(9, 10);
        // The text of a follower's list entry must parse as a time too, with the duration in
        // brackets ignored.
        QTest::newRow("chosen entry with its duration")
            << "10:30 AM  (1 hr 30 min)" << QTime(10, 30);
        QTest::newRow("hour out of range") << "25:00" << QTime();
        QTest::newRow("words") << "soon" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }

    void typedTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, expected);
        DateTimePicker picker(Qt::Monday);
        // Set before the spy exists, so that only the typed text is counted. The valid rows all
        // differ from 8:00, so each is a real change that must be announced exactly once.
        picker.setDateTime(at(kDay, 8, 0));
        QSignalSpy changed(&picker, &DateTimePicker::dateTimeChanged);
        typeTime(picker, typed);
        QCOMPARE(changed.count(), expected.isValid() ? 1 : 0);
        if (!expected.isValid()) {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(picker.dateTime(), at(kDay, 8, 0));
            QCOMPARE(picker.timeBox()->currentText(), QStringLiteral("8:00 AM"));
            return;
        }
        QCOMPARE(picker.dateTime(), QDateTime(kDay, expected, Qt::LocalTime));
        // The field shows the bare time, however it was typed.
        QCOMPARE(picker.timeBox()->currentText(), expected.toString(QStringLiteral("h:mm AP")));
        QCOMPARE(changed.first().at(0).toDateTime(), QDateTime(kDay, expected, Qt::LocalTime));
    }

    // Nothing presses Return here: losing the focus alone has to reject the text. That needs a
    // shown window and a second widget to take the focus.
    void leavingTheFieldRevertsABadTime()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* picker = new DateTimePicker(Qt::Monday, &window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(picker);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        picker->setDateTime(at(kDay, 8, 15));
        QSignalSpy changed(picker, &DateTimePicker::dateTimeChanged);
        QLineEdit* edit = picker->timeBox()->lineEdit();
        edit->setFocus();
        // With the old text selected, the first key replaces "8:15 AM".
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("25:00"));
        other->setFocus();
        QTRY_COMPARE(picker->timeBox()->currentText(), QStringLiteral("8:15 AM"));
        QCOMPARE(changed.count(), 0);
    }

    // A time between two entries changes the text but not the selection: 9:00 is entry 36 (540 /
    // 15), and 9:10 keeps that index. The current index alone therefore does not tell the picker's
    // time.
    void offGridTimeKeepsTheListItem()
    {
        DateTimePicker picker(Qt::Monday);
        picker.setDateTime(at(kDay, 9, 0));
        const int nineIndex = picker.timeBox()->currentIndex();
        picker.setDateTime(at(kDay, 9, 10));
        QCOMPARE(picker.dateTime(), at(kDay, 9, 10));
        QCOMPARE(picker.timeBox()->currentText(), QStringLiteral("9:10 AM"));
        QCOMPARE(picker.timeBox()->currentIndex(), nineIndex);
    }

    void followerListsDurationsFromItsReference()
    {
        DateTimePicker start(Qt::Monday);
        DateTimePicker end(Qt::Monday);
        start.setDateTime(at(kDay, 9, 0));
        end.setDateTime(at(kDay, 10, 0));
        end.setRelativeTo(&start);
        const QStringList sameDay = items(end);
        // On the reference's own day the list starts at the reference: 9:00 AM to 11:45 PM is 885
        // minutes, so 885 / 15 + 1 = 60 entries. Entry 6 is 6 * 15 = 90 minutes later, and the
        // first has no duration.
        QCOMPARE(sameDay.size(), 60);
        QCOMPARE(sameDay.first(), QStringLiteral("9:00 AM"));
        QCOMPARE(sameDay.at(1), QStringLiteral("9:15 AM  (15 min)"));
        QCOMPARE(sameDay.at(6), QStringLiteral("10:30 AM  (1 hr 30 min)"));
        QCOMPARE(sameDay.last(), QStringLiteral("11:45 PM  (14 hr 45 min)"));

        // A later date lifts the lower bound within the day, so the full 96 entries return, with
        // durations still counted from 9:00 the day before: midnight is 15 hours on, and entry 36,
        // 9:00 AM, is 24.
        end.dateEdit()->setDate(kDay.addDays(1));
        const QStringList nextDay = items(end);
        QCOMPARE(nextDay.size(), 96);
        QCOMPARE(nextDay.first(), QStringLiteral("12:00 AM  (15 hr)"));
        QCOMPARE(nextDay.at(36), QStringLiteral("9:00 AM  (24 hr)"));
    }

    void choosingAnEntryWithItsDuration()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* start = new DateTimePicker(Qt::Monday, &window);
        auto* end = new DateTimePicker(Qt::Monday, &window);
        layout->addWidget(start);
        layout->addWidget(end);
        start->setDateTime(at(kDay, 9, 0));
        end->setDateTime(at(kDay, 10, 0));
        end->setRelativeTo(start);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changed(end, &DateTimePicker::dateTimeChanged);

        QComboBox* box = end->timeBox();
        const int entry = box->findText(QStringLiteral("10:30 AM  (1 hr 30 min)"));
        QVERIFY(entry >= 0);
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        // The entry must be scrolled into view before visualRect() gives a point that can be
        // clicked; item views take mouse events on their viewport.
        list->scrollTo(list->model()->index(entry, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
            list->visualRect(list->model()->index(entry, 0)).center());
        QTRY_COMPARE(end->dateTime(), at(kDay, 10, 30));
        QCOMPARE(box->currentText(), QStringLiteral("10:30 AM"));
        // Choosing an entry also rewrites the field to the bare time, and that must not announce a
        // second change.
        QCOMPARE(changed.count(), 1);
    }

    void followerNeverGoesBeforeItsReference()
    {
        DateTimePicker start(Qt::Monday);
        DateTimePicker end(Qt::Monday);
        start.setDateTime(at(kDay, 9, 0));
        end.setDateTime(at(kDay, 10, 0));
        end.setRelativeTo(&start);

        // A typed time before the start becomes the start.
        typeTime(end, QStringLiteral("8:00"));
        QCOMPARE(end.dateTime(), at(kDay, 9, 0));

        // The start moved later on the same day drags the end along, silently.
        end.setDateTime(at(kDay, 10, 0));
        // Created after the end is set back to 10:00, so the count covers only what moving the
        // start causes.
        QSignalSpy endChanged(&end, &DateTimePicker::dateTimeChanged);
        typeTime(start, QStringLiteral("11:00"));
        QCOMPARE(end.dateTime(), at(kDay, 11, 0));
        QCOMPARE(endChanged.count(), 0);

        // Moved to a later day, the end's date must move: it says so, with
        // the value it ends with.
        start.dateEdit()->setDate(kDay.addDays(2));
        QCOMPARE(end.dateTime(), at(kDay.addDays(2), 11, 0));
        QCOMPARE(endChanged.count(), 1);
        QCOMPARE(endChanged.first().at(0).toDateTime(), at(kDay.addDays(2), 11, 0));

        // A start moved earlier leaves the end where it was.
        start.dateEdit()->setDate(kDay);
        // The bound works one way: the end is pushed forward when the start passes it, but is not
        // pulled back to keep the old duration.
        QCOMPARE(end.dateTime(), at(kDay.addDays(2), 11, 0));
    }

    void editingAnOldEventKeepsItsEnd()
    {
        // As the event form builds its pickers: today's start, end following.
        DateTimePicker start(Qt::Monday);
        DateTimePicker end(Qt::Monday);
        const QDate today = QDate::currentDate();
        start.setDateTime(at(today, 14, 0));
        end.setDateTime(at(today, 15, 0));
        end.setRelativeTo(&start);
        const QDate lastWeek = today.addDays(-7);
        // The start moves first, to a time before the current end, which leaves the end alone. The
        // end is then set 25 hours after the new start, so the bound has nothing to correct.
        start.setDateTime(at(lastWeek, 9, 0));
        end.setDateTime(at(lastWeek.addDays(1), 10, 0));
        QCOMPARE(end.dateTime(), at(lastWeek.addDays(1), 10, 0));
        QCOMPARE(start.dateTime(), at(lastWeek, 9, 0));
    }

    void releasingTheReference()
    {
        DateTimePicker start(Qt::Monday);
        DateTimePicker end(Qt::Monday);
        start.setDateTime(at(kDay, 9, 0));
        end.setRelativeTo(&start);
        end.setRelativeTo(nullptr);
        QCOMPARE(end.timeBox()->count(), 96);
        // Entry 40 is 10:00 AM; without a reference its text has no duration in brackets.
        QVERIFY(!end.timeBox()->itemText(40).contains(u'('));
        // Three years before the former start is accepted only if the lower bound went away with
        // the reference.
        end.setDateTime(at(kDay.addYears(-3), 9, 0));
        QCOMPARE(end.date(), kDay.addYears(-3));
    }

    // Puts the three forms in one picture: a plain picker, a follower and a date-only one.
    void screenshot()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* start = new DateTimePicker(Qt::Monday, &window);
        auto* end = new DateTimePicker(Qt::Monday, &window);
        auto* dateOnly = new DateTimePicker(Qt::Monday, &window);
        layout->addWidget(start);
        layout->addWidget(end);
        layout->addWidget(dateOnly);
        start->setDateTime(at(kDay, 9, 0));
        end->setDateTime(at(kDay, 10, 30));
        end->setRelativeTo(start);
        dateOnly->setDateOnly(true);
        window.resize(420, window.sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(
            saveScreenshots(m_fixture->state->theme(), &window, QStringLiteral("datetimepicker")));
    }

    // The date pop-up shows all six weeks whole and takes the theme's
    // colours, light and dark: weekends as every other day, the month
    // buttons as chevrons in the text colour.
    void popupShowsEveryWeekInTheThemesColours()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* picker = new DateTimePicker(Qt::Monday, &window);
        layout->addWidget(picker);
        picker->setDateTime(at(kDay, 9, 0));
        window.resize(420, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDateEdit* edit = picker->dateEdit();
        // Clicks six pixels in from the right edge, on the drop-down button, since a click on the
        // date text would only place the cursor.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
        QCalendarWidget* calendar = edit->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        auto* table = calendar->findChild<QTableView*>();
        QAbstractItemModel* cells = table->model();
        // Row 0 of the calendar's model holds the day names and rows 1 to 6 the weeks. The column
        // is looked up by name, as its position depends on the first day of the week; -1 means no
        // such heading.
        int saturday = -1;
        for (int column = 0; column < cells->columnCount(); ++column) {
            if (cells->data(cells->index(0, column)).toString() == QLatin1String("Sat"))
                saturday = column;
        }
        QVERIFY(saturday >= 0);
        // Qt's own object name for the button; the check below stops the test if the lookup finds
        // nothing.
        auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
        QVERIFY(previous);

        for (const char* mode : { "light", "dark" }) {
            m_fixture->state->theme()->setMode(QString::fromLatin1(mode));
            // Lets pending events from the mode change reach the open pop-up before it is
            // measured.
            QCoreApplication::processEvents();
            QWidget* popup = calendar->window();
            QVERIFY(popup->height() >= calendar->height());
            // The last week is whole only if its top plus its height ends inside the viewport. The
            // row heights are checked as well, so that squashing the rows below a line of text
            // does not pass.
            QVERIFY2(
                table->rowViewportPosition(6) + table->rowHeight(6) <= table->viewport()->height(),
                mode);
            for (int row = 1; row <= 6; ++row)
                QVERIFY(table->rowHeight(row) >= table->fontMetrics().height());
            const QColor text = calendar->palette().color(QPalette::Text);
            // QCalendarWidget paints weekends red by default, so a Saturday shows whether the
            // theme's colour replaced that.
            QCOMPARE(
                cells->data(cells->index(1, saturday), Qt::ForegroundRole).value<QBrush>().color(),
                text);
            const QImage arrow = previous->icon().pixmap(20).toImage();
            int inked = 0;
            for (int y = 0; y < arrow.height(); ++y) {
                for (int x = 0; x < arrow.width(); ++x) {
                    const QColor pixel = arrow.pixelColor(x, y);
                    // Skips the background and the soft edges of the arrow, leaving the nearly
                    // opaque pixels to carry the colour.
                    if (pixel.alpha() < 200)
                        continue;
                    ++inked;
                    QCOMPARE(pixel.rgb(), Theme::textPrimary().rgb());
                }
            }
            // Without this an empty icon would pass, since the loop would have no pixel to
            // compare. The mode is the failure message, telling which pass broke.
            QVERIFY2(inked > 0, mode);
        }
        QVERIFY(saveScreenshots(
            m_fixture->state->theme(), calendar->window(), QStringLiteral("datetimepicker-popup")));
        calendar->window()->close();
    }

private:
    std::unique_ptr<WidgetFixture> m_fixture;
};

// The class is declared in a source file, so its moc output has to be included after it, below.
QTEST_MAIN(TestDateTimePicker)
#include "tst_datetimepicker.moc"
