/*
 * Drives the settings dialog through its own widgets and checks what it leaves behind: rows in the
 * settings table, the live theme, autostart and the sync status label. Theme, font size and accent
 * take effect while the dialog is open, so those tests look before and after OK or Cancel; the
 * other choices are checked once OK has written them. init() gives each test a new fixture with
 * its own state, and cleanup() resets the process-wide theme before dropping it. Where a click
 * opens a second dialog, a ModalDriver is set up first to answer it.
 */
#include "app/Autostart.h"
#include "model/Clock.h"
#include "storage/PreferencesRepository.h"
#include "sync/cloud/ConfigSyncService.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"
#include "ui/common/ModalDriver.h"
#include "ui/sources/SettingsDialog.h"
#include "ui/sources/SourcesFixture.h"
#include "ui/sources/WeatherSettingsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

using namespace FormDriver;

namespace {

// The name has to be the box's object name. findChild returns null for an unknown one and callers
// use the result directly, so renaming a box in the dialog means renaming it here too.
QComboBox* combo(QDialog* dialog, const QString& name)
{
    return dialog->findChild<QComboBox*>(name);
}

QSpinBox* spin(QDialog* dialog, const QString& name)
{
    return dialog->findChild<QSpinBox*>(name);
}

void cancel(QDialog* dialog)
{
    // Goes through the button rather than calling reject(), so the test takes the same path as a
    // user who cancels.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
}

// A wheel notch (negative: down) with the pointer over `widget`'s centre,
// delivered as Qt delivers a mouse's: to the widget under the pointer, then
// to its parents in turn while none accepts it (Qt propagates only the
// window system's own wheel events, which a test cannot make).
void wheelOver(QWidget* widget, int delta)
{
    // childAt wants window coordinates, so the global point is mapped back. It returns the deepest
    // child there, which may lie inside `widget`, such as the line edit of a spin box. If the
    // point falls outside the window it returns null and no event is sent, so `widget` must be
    // scrolled into view first.
    QWidget* window = widget->window();
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    for (QWidget* target = window->childAt(window->mapFromGlobal(global)); target;
         target = target->parentWidget()) {
        // Each receiver gets a new event: the position must be in its own coordinates, and an
        // accepted or ignored flag must not carry over from the widget before it. A delta of 120
        // is one notch of an ordinary wheel.
        QWheelEvent event(target->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(),
            QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        if (QApplication::sendEvent(target, &event) && event.isAccepted())
            return;
        // A window ends the search, so a notch the dialog ignores does not travel on to a parent
        // window.
        if (target->isWindow())
            return;
    }
}

// Keeps the order of the list, so comparing the result checks sorting as well as content.
QStringList itemTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private:
    // Owns the state that the accessors below hand out, so they work only between init() and
    // cleanup(). Dialogs are locals of the tests and are gone before the fixture is.
    std::unique_ptr<SourcesFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    PreferencesRepository* preferences() const { return state()->preferences(); }
    // Reads the table by SQL instead of asking the preferences object, so it shows what was really
    // written. A missing row and an empty value both compare equal to QString(); tests that must
    // tell them apart count the rows.
    QString stored(const QString& key) const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT value FROM settings WHERE key = '%1';").arg(key));
    }
    // Picks `colour` in the accent's colour dialog.
    void pickAccent(SettingsDialog& dialog, const QColor& colour);

private Q_SLOTS:
    void init();
    void cleanup();
    void everyKeyIsWrittenAndReadBack();
    void absentKeysShowTheirDefaults();
    void workdayRule_data();
    void workdayRule();
    void unknownStoredValuesFallBack();
    void calendarChoicesLeaveOutReadOnly();
    void cancelRevertsThemeFontAndAccent();
    void okKeepsTheLiveChoices();
    void syncSwitchesWhenSignedOut();
    void weekStartChosenHereIsThisDevicesOwn();
    void weatherDialogDecidesTheSwitch_data();
    void weatherDialogDecidesTheSwitch();
    void syncStatusFollowsTheService_data();
    void syncStatusFollowsTheService();
    void wheelScrollsThePageUntilABoxIsClicked();
    void screenshots();
};

// The driver has to exist before the click, because the click opens the colour dialog and
// something must be ready to fill it in and accept it. The dialog's accent has changed by the time
// this returns, without OK having been pressed.
void TestSettingsDialog::pickAccent(SettingsDialog& dialog, const QColor& colour)
{
    ModalDriver<QColorDialog> driver([colour](QColorDialog* picker) {
        picker->setCurrentColor(colour);
        picker->accept();
    });
    dialog.findChild<QToolButton*>(QStringLiteral("accentSwatch"))->click();
    QTRY_VERIFY(driver.seen());
}

void TestSettingsDialog::init()
{
    // Runs before every test function and every data row, so no row sees settings another one
    // stored. If start() fails, QtTest does not run the test function itself.
    m_fixture = std::make_unique<SourcesFixture>();
    QVERIFY(m_fixture->start());
}

void TestSettingsDialog::cleanup()
{
    // The theme is the process's: leave it as the next test expects it.
    state()->theme()->setAccentOverride(QString());
    // These resets reach the theme through the fixture's state, so they have to come before
    // m_fixture.reset().
    state()->theme()->applyFontScalePercent(100, false);
    state()->theme()->setMode(QStringLiteral("light"));
    m_fixture.reset();
}

// Sets the choices away from their defaults, confirms, compares the rows, then opens a second
// dialog to see them read back. The five config/sync rows are expected although no sync box is
// touched, because OK writes those too. The setAt row is left out of the comparison since its
// value is the time of the run.
void TestSettingsDialog::everyKeyIsWrittenAndReadBack()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c1", "a1", "Team")));
    {
        // The block destroys the first dialog before the second is built, so the second can show
        // only what the state and the theme kept.
        SettingsDialog dialog(state(), state()->theme(), nullptr);
        dialog.show();
        // Choices are made by position here and checked by value below: theme 2 is stored as dark,
        // font size 3 as 130, week start 2 as 2 (Tuesday), time format 1 as 24 and task drop 3 as
        // due.
        combo(&dialog, "theme")->setCurrentIndex(2);
        combo(&dialog, "fontSize")->setCurrentIndex(3);
        pickAccent(dialog, QColor(QStringLiteral("#aa3366")));
        combo(&dialog, "weekStart")->setCurrentIndex(2);
        spin(&dialog, "workdayStart")->setValue(9);
        spin(&dialog, "workdayEnd")->setValue(17);
        checkBox(&dialog, "Show week numbers in mini-cal")->setChecked(true);
        // Entries 0 and 1 are the fixed choices, first available and last calendar, so 2 is the
        // first real calendar, c1. Entry 1, picked for tasks, is stored as the marker
        // __last_used__ and not as an id.
        combo(&dialog, "defaultCalendar")->setCurrentIndex(2);
        combo(&dialog, "defaultTaskCalendar")->setCurrentIndex(1);
        combo(&dialog, "timeFormat")->setCurrentIndex(1);
        checkBox(&dialog, "Show weather in calendar headers")->setChecked(true);
        checkBox(&dialog, "Open at login")->setChecked(true);
        checkBox(&dialog, "Close to tray")->setChecked(false);
        checkBox(&dialog, "Start minimized to tray")->setChecked(true);
        combo(&dialog, "taskDrop")->setCurrentIndex(3);
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The fixture's own first-launch mark is not the dialog's.
    QCOMPARE(
        m_fixture->sql("SELECT key, value FROM settings WHERE (key LIKE 'ui/%' OR key LIKE "
                       "'weather/%' OR key LIKE 'config/sync/%') AND key <> "
                       "'ui/firstLaunchSeen' AND key <> 'ui/weekStartDay/setAt' ORDER BY key;"),
        QStringLiteral("config/sync/accounts|1\nconfig/sync/filters|1\nconfig/sync/settings|1\n"
                       "config/sync/templates|1\nconfig/sync/views|1\nui/accentColor|#aa3366\n"
                       "ui/closeToTray|0\nui/defaultCalendarId|c1\n"
                       "ui/defaultTaskCalendarId|__last_used__\nui/fontScale|130\n"
                       "ui/showWeekNumbers|1\nui/startMinimized|1\nui/taskDropAction|due\n"
                       "ui/theme|dark\nui/timeFormat|24\nui/weekStartDay|2\n"
                       "ui/weekStartDay/customized|1\nui/workdayEnd|17\n"
                       "ui/workdayStart|9\nweather/enabled|1"));
    // Autostart has no row in the expected list above, so it is asked for directly.
    QVERIFY(Autostart::isEnabled());

    SettingsDialog again(state(), state()->theme(), nullptr);
    QCOMPARE(combo(&again, "theme")->currentText(), QStringLiteral("Dark"));
    QCOMPARE(combo(&again, "fontSize")->currentText(), QStringLiteral("Large"));
    QCOMPARE(combo(&again, "weekStart")->currentText(), QStringLiteral("Tuesday"));
    QCOMPARE(spin(&again, "workdayStart")->value(), 9);
    QCOMPARE(spin(&again, "workdayEnd")->value(), 17);
    QVERIFY(checkBox(&again, "Show week numbers in mini-cal")->isChecked());
    QCOMPARE(combo(&again, "defaultCalendar")->currentData().toString(), QStringLiteral("c1"));
    QCOMPARE(
        combo(&again, "defaultTaskCalendar")->currentText(), QStringLiteral("(use last calendar)"));
    QCOMPARE(combo(&again, "timeFormat")->currentData().toString(), QStringLiteral("24"));
    QVERIFY(checkBox(&again, "Show weather in calendar headers")->isChecked());
    QVERIFY(checkBox(&again, "Open at login")->isChecked());
    QVERIFY(!checkBox(&again, "Close to tray")->isChecked());
    QVERIFY(checkBox(&again, "Start minimized to tray")->isChecked());
    QCOMPARE(combo(&again, "taskDrop")->currentData().toString(), QStringLiteral("due"));
    // The other direction: confirming with the box cleared must turn autostart off again.
    checkBox(&again, "Open at login")->setChecked(false);
    pressOk(&again);
    QVERIFY(!Autostart::isEnabled());
}

// Nothing is stored for these keys in a new fixture, so each value seen here is the dialog's own
// default. Other tests build on them, such as the start hour of 8 and the 12-hour format.
void TestSettingsDialog::absentKeysShowTheirDefaults()
{
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    QCOMPARE(combo(&dialog, "weekStart")->currentText(), QStringLiteral("System default"));
    QCOMPARE(spin(&dialog, "workdayStart")->value(), 8);
    QCOMPARE(spin(&dialog, "workdayEnd")->value(), 18);
    QCOMPARE(combo(&dialog, "timeFormat")->currentData().toString(), QStringLiteral("12"));
    QCOMPARE(combo(&dialog, "taskDrop")->currentData().toString(), QStringLiteral("ask"));
    QVERIFY(checkBox(&dialog, "Close to tray")->isChecked());
    QVERIFY(!checkBox(&dialog, "Start minimized to tray")->isChecked());
    QVERIFY(checkBox(&dialog, "Filters")->isChecked());
    QCOMPARE(
        combo(&dialog, "defaultCalendar")->currentText(), QStringLiteral("(use first available)"));
    // The dialog is not shown, so isVisible() would be false whatever the button's state.
    // isVisibleTo() tells whether it would appear if the dialog were shown.
    QVERIFY(
        !dialog.findChild<QPushButton*>(QStringLiteral("useDefaultAccent"))->isVisibleTo(&dialog));
    // Only the start of the tooltip is compared, which leaves the default colour itself to the
    // theme.
    QVERIFY(dialog.findChild<QToolButton*>(QStringLiteral("accentSwatch"))
                ->toolTip()
                .startsWith(QLatin1String("Default accent (#")));
}

// The last column is the stored start and end joined by a bar. An end that is not after the start
// is stored as start plus one: 17 and 9 give 17|18, 10 and 10 give 10|11, and 23 and 5 give 23|24,
// so 24 is a valid end. A proper pair, 8 and 18, is kept.
void TestSettingsDialog::workdayRule_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("stored");
    QTest::newRow("end before start") << 17 << 9 << "17|18";
    QTest::newRow("late start") << 23 << 5 << "23|24";
    QTest::newRow("equal") << 10 << 10 << "10|11";
    QTest::newRow("ordinary") << 8 << 18 << "8|18";
}

void TestSettingsDialog::workdayRule()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, stored);
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    spin(&dialog, "workdayStart")->setValue(start);
    spin(&dialog, "workdayEnd")->setValue(end);
    // Created after the edits, so it counts only what OK emits. The signal is expected in the
    // ordinary row too, where the hours equal the defaults.
    QSignalSpy hours(state(), &AppState::workdayHoursChanged);
    pressOk(&dialog);
    // The fetched column hides the member function of the same name, hence this->.
    QCOMPARE(this->stored("ui/workdayStart") + "|" + this->stored("ui/workdayEnd"), stored);
    QVERIFY(!hours.isEmpty());
    // The correction is made to the stored value and not in the box: in the equal row the box
    // still shows 10 while 11 is stored.
    QCOMPARE(spin(&dialog, "workdayEnd")->value(), end);
}

void TestSettingsDialog::unknownStoredValuesFallBack()
{
    // Each value is one the dialog cannot offer: no such week day, time format or calendar, an
    // hour beyond the box's range, and a font scale of 90 that matches no entry in the list. The
    // hour is cut to the nearest limit, 30 to 23; the others show their default entry.
    preferences()->setInt(QStringLiteral("ui/weekStartDay"), 9);
    preferences()->set(QStringLiteral("ui/timeFormat"), QStringLiteral("36"));
    preferences()->set(QStringLiteral("ui/defaultCalendarId"), QStringLiteral("gone"));
    preferences()->setInt(QStringLiteral("ui/workdayStart"), 30);
    state()->theme()->applyFontScalePercent(90, true);
    {
        SettingsDialog dialog(state(), state()->theme(), nullptr);
        QCOMPARE(combo(&dialog, "weekStart")->currentText(), QStringLiteral("System default"));
        QCOMPARE(combo(&dialog, "timeFormat")->currentData().toString(), QStringLiteral("12"));
        QCOMPARE(spin(&dialog, "workdayStart")->value(), 23);
        QCOMPARE(combo(&dialog, "fontSize")->currentText(), QStringLiteral("Default"));
        pressOk(&dialog);
    }
    // OK replaces the unknown day with 0, the value of the system default.
    QCOMPARE(stored("ui/weekStartDay"), QStringLiteral("0"));
    QCOMPARE(stored("ui/defaultCalendarId"), QString());
    // The row exists but is empty. stored() alone would give the same answer if the row were
    // missing.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM settings WHERE key = 'ui/defaultCalendarId';"),
        QStringLiteral("1"));
    // The font box showed Default only for want of a 90 entry. As the user did not move it, OK
    // must leave the 90 alone.
    QCOMPARE(stored("ui/fontScale"), QStringLiteral("90"));

    // The dialog notes the scale of 90 when it is built. The row is then changed to 120 behind its
    // back, so finding 90 after Cancel proves that the starting value is written back.
    SettingsDialog cancelled(state(), state()->theme(), nullptr);
    preferences()->setInt(QStringLiteral("ui/fontScale"), 120);
    cancel(&cancelled);
    QCOMPARE(stored("ui/fontScale"), QStringLiteral("90"));
    QCOMPARE(state()->theme()->currentFontScalePercent(), 90);
}

// One calendar for each case: c1 is ordinary, c2 is hidden but still offered, c3 is read-only and
// left out, and c4 belongs to an account without a name, so it appears as plain "Books" with no
// account prefix. The list is ordered, since Archive comes before Team though Team was added
// first.
void TestSettingsDialog::calendarChoicesLeaveOutReadOnly()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    QVERIFY(m_fixture->add(SourcesFixture::account("a2", "", AccountType::Orvessa)));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c1", "a1", "Team")));
    Calendar hidden = SourcesFixture::calendar("c2", "a1", "Archive");
    hidden.is_visible = false;
    QVERIFY(m_fixture->add(hidden));
    Calendar feed = SourcesFixture::calendar("c3", "a1", "Holidays");
    feed.is_read_only = true;
    QVERIFY(m_fixture->add(feed));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c4", "a2", "Books")));
    preferences()->set(QStringLiteral("ui/defaultTaskCalendarId"), QStringLiteral("c3"));

    SettingsDialog dialog(state(), state()->theme(), nullptr);
    const QStringList offered { "(use first available)", "(use last calendar)", "Books",
        "Work / Archive", "Work / Team" };
    QCOMPARE(itemTexts(combo(&dialog, "defaultCalendar")), offered);
    QCOMPARE(itemTexts(combo(&dialog, "defaultTaskCalendar")), offered);
    // The stored c3 is not on offer, so the box falls back to its first entry, and OK then
    // overwrites the old id with an empty value.
    QCOMPARE(combo(&dialog, "defaultTaskCalendar")->currentIndex(), 0);
    pressOk(&dialog);
    QCOMPARE(stored("ui/defaultTaskCalendarId"), QString());
}

void TestSettingsDialog::cancelRevertsThemeFontAndAccent()
{
    // Sets a known mode before the dialog is built, because that is the mode Cancel has to return
    // to.
    state()->theme()->setMode(QStringLiteral("light"));
    const QString startAccent = Theme::accent().name();
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    dialog.show();
    combo(&dialog, "theme")->setCurrentText(QStringLiteral("Dark"));
    // Checked before any button is pressed: the choice is already live and already stored, so
    // Cancel has to undo both the theme and the rows.
    QCOMPARE(Theme::activeMode(), Theme::Mode::Dark);
    QCOMPARE(stored("ui/theme"), QStringLiteral("dark"));
    combo(&dialog, "fontSize")->setCurrentText(QStringLiteral("X-Large"));
    QCOMPARE(Theme::fontScalePercent(), 150);
    pickAccent(dialog, QColor(QStringLiteral("#118844")));
    QCOMPARE(Theme::accent().name(), QStringLiteral("#118844"));
    QCOMPARE(stored("ui/accentColor"), QStringLiteral("#118844"));

    cancel(&dialog);
    QCOMPARE(state()->theme()->mode(), QStringLiteral("light"));
    QCOMPARE(Theme::activeMode(), Theme::Mode::Light);
    QCOMPARE(stored("ui/theme"), QStringLiteral("light"));
    QCOMPARE(Theme::fontScalePercent(), 100);
    QCOMPARE(stored("ui/fontScale"), QStringLiteral("100"));
    QCOMPARE(Theme::accentOverride(), QString());
    QCOMPARE(Theme::accent().name(), startAccent);
    // There was no accent override at the start, so reverting must remove the row, not leave it
    // blank.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM settings WHERE key = 'ui/accentColor';"),
        QStringLiteral("0"));
}

void TestSettingsDialog::okKeepsTheLiveChoices()
{
    state()->theme()->setMode(QStringLiteral("light"));
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    dialog.show();
    combo(&dialog, "theme")->setCurrentText(QStringLiteral("Dark"));
    pickAccent(dialog, QColor(QStringLiteral("#118844")));
    auto* useDefault = dialog.findChild<QPushButton*>(QStringLiteral("useDefaultAccent"));
    // isVisible() is meaningful here because the dialog has been shown. The button appears once a
    // custom accent is set and goes away when the default is taken back.
    QVERIFY(useDefault->isVisible());
    QVERIFY(dialog.findChild<QToolButton*>(QStringLiteral("accentSwatch"))
                ->toolTip()
                .startsWith(QLatin1String("Custom accent (#118844)")));
    useDefault->click();
    QVERIFY(!useDefault->isVisible());
    // Starts after the live choices were made, so it records only the writes OK causes. The first
    // argument of each is the key, and ui/theme must not be among them, as it was stored when it
    // was picked.
    QSignalSpy writes(preferences(), &PreferencesRepository::changed);
    pressOk(&dialog);
    QCOMPARE(stored("ui/theme"), QStringLiteral("dark"));
    for (const QList<QVariant>& write : std::as_const(writes))
        QVERIFY(write.first().toString() != QLatin1String("ui/theme"));
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM settings WHERE key = 'ui/accentColor';"),
        QStringLiteral("0"));
    QCOMPARE(Theme::activeMode(), Theme::Mode::Dark);
}

void TestSettingsDialog::syncSwitchesWhenSignedOut()
{
    // Stored off beforehand, to show that a box disabled for want of a sign-in still displays the
    // stored value.
    preferences()->setBool(QStringLiteral("config/sync/filters"), false);
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    // checkBox finds a box by its label, so these texts must match the dialog's exactly. The text
    // is also the failure message, which tells which of the five was still enabled.
    for (const char* text : { "Filters", "Calendar groups", "Event templates",
             "App preferences (theme, time format, etc.)",
             "Accounts (CalDAV servers, feeds, Google and Microsoft)" })
        QVERIFY2(!checkBox(&dialog, text)->isEnabled(), text);
    QVERIFY(!checkBox(&dialog, "Filters")->isChecked());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("syncNow"))->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("syncStatus"))->text(),
        QStringLiteral("Sign in to your Orvessa account to start syncing."));
    QSignalSpy writes(preferences(), &PreferencesRepository::changed);
    pressOk(&dialog);
    QStringList syncKeys;
    for (const QList<QVariant>& write : std::as_const(writes)) {
        if (write.first().toString().startsWith(QLatin1String("config/sync/")))
            syncKeys << write.first().toString();
    }
    // OK writes the five switches even while they are disabled, each with the value it shows, so
    // the stored 0 for filters survives.
    QCOMPARE(syncKeys.size(), 5);
    QCOMPARE(stored("config/sync/filters"), QStringLiteral("0"));
}

// A week start another device sent is not this device's choice until the
// user picks one here: then it is marked, with the time it was picked.
void TestSettingsDialog::weekStartChosenHereIsThisDevicesOwn()
{
    // Writing the row directly plays the part of the other device. Pressing OK without touching
    // the box must then leave both marks unset.
    preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    {
        SettingsDialog dialog(state(), state()->theme(), nullptr);
        pressOk(&dialog);
    }
    QVERIFY(!preferences()->get(QStringLiteral("ui/weekStartDay/customized")));
    QVERIFY(!preferences()->get(QStringLiteral("ui/weekStartDay/setAt")));

    // Taken before the pick, so the stored time can be held between two readings of the same
    // clock, without a fixed tolerance.
    const qint64 before = Clock::now().toMSecsSinceEpoch();
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    // Entry 0 is the system default, so position and stored number agree, and entry 7 is stored as
    // 7.
    combo(&dialog, "weekStart")->setCurrentIndex(7);
    pressOk(&dialog);
    QCOMPARE(stored("ui/weekStartDay"), QStringLiteral("7"));
    QCOMPARE(stored("ui/weekStartDay/customized"), QStringLiteral("1"));
    const qint64 setAt = stored("ui/weekStartDay/setAt").toLongLong();
    QVERIFY(setAt >= before && setAt <= Clock::now().toMSecsSinceEpoch());
}

void TestSettingsDialog::weatherDialogDecidesTheSwitch_data()
{
    QTest::addColumn<bool>("enableThere");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("shown");
    // The box ticked here and not stored is replaced by what is stored.
    QTest::newRow("cancelled") << true << false << false;
    QTest::newRow("saved off") << false << true << false;
    QTest::newRow("saved on") << true << true << true;
}

void TestSettingsDialog::weatherDialogDecidesTheSwitch()
{
    QFETCH(bool, enableThere);
    QFETCH(bool, save);
    QFETCH(bool, shown);
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    // Ticked but not confirmed, so the state of the box and the stored value differ when the
    // weather dialog opens.
    QCheckBox* weather = checkBox(&dialog, "Show weather in calendar headers");
    weather->setChecked(true);
    ModalDriver<WeatherSettingsDialog> driver([enableThere, save](WeatherSettingsDialog* there) {
        there->findChild<QCheckBox*>(QStringLiteral("enabled"))->setChecked(enableThere);
        auto* buttons = there->findChild<QDialogButtonBox*>();
        buttons->button(save ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("configureWeather"))->click();
    QVERIFY(driver.seen());
    QCOMPARE(weather->isChecked(), shown);
    // The settings dialog is not confirmed in this test, so a row can come only from the weather
    // dialog's OK. Cancelling there leaves no row, which reads as empty.
    QCOMPARE(stored(QStringLiteral("weather/enabled")),
        save ? QString::fromLatin1(shown ? "1" : "0") : QString());
}

// The state travels as an int, which a test column can hold without registering the enum, and is
// cast back when used.
void TestSettingsDialog::syncStatusFollowsTheService_data()
{
    using State = Orvessa::ConfigSyncService::State;
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("idle") << int(State::Idle) << "Up to date";
    QTest::newRow("syncing") << int(State::Syncing) << "Syncing…";
    QTest::newRow("failed") << int(State::Failed) << "Sync failed; will retry.";
    QTest::newRow("signed out") << int(State::AuthRequired)
                                << "Sign-in expired. Please sign in again.";
    QTest::newRow("offline") << int(State::Offline) << "Offline. Will sync when reconnected.";
}

void TestSettingsDialog::syncStatusFollowsTheService()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QVERIFY(this->state()->configSync());
    SettingsDialog dialog(this->state(), this->state()->theme(), nullptr);
    // Emitting the service's signal from here puts the dialog in each state without a real sync or
    // account. The label is compared straight afterwards, so it has to be updated during the emit.
    Q_EMIT this->state()->configSync()->stateChanged(Orvessa::ConfigSyncService::State(state));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("syncStatus"))->text(), text);
}

// Scrolling the page past its combo and spin boxes changes none of them: the
// wheel scrolls the page until a box is clicked, and then steps that box.
void TestSettingsDialog::wheelScrollsThePageUntilABoxIsClicked()
{
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    // Small enough that the page does not fit. Without something to scroll the test would prove
    // nothing, which is why the bar's maximum is checked below.
    dialog.resize(640, 480);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* scroll = dialog.findChild<QScrollArea*>();
    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QList<QWidget*> boxes;
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        boxes.append(box);
    for (QAbstractSpinBox* box : dialog.findChildren<QAbstractSpinBox*>())
        boxes.append(box);
    // Seven combo boxes and two spin boxes. A box added to the dialog changes this count, a
    // reminder that it must follow the same wheel rule.
    QCOMPARE(boxes.size(), 9);
    const auto shown = [&boxes] {
        QStringList texts;
        for (QWidget* box : std::as_const(boxes)) {
            if (auto* combo = qobject_cast<QComboBox*>(box))
                texts << combo->currentText();
            else
                texts << qobject_cast<QAbstractSpinBox*>(box)->text();
        }
        return texts;
    };
    const QStringList before = shown();
    const QString mode = state()->theme()->mode();
    for (QWidget* box : std::as_const(boxes)) {
        // Going back to the top first makes each box start from the same place.
        // ensureWidgetVisible then scrolls just far enough to show it, with no margin.
        bar->setValue(0);
        scroll->ensureWidgetVisible(box, 0, 0);
        const int top = bar->value();
        wheelOver(box, -120);
        // The page must move down, unless showing the box had already taken it to the bottom,
        // where there is nowhere left to go. Nor may the wheel give the box focus, since a focused
        // box would take the next notch.
        QVERIFY2(bar->value() > top || top == bar->maximum(), qPrintable(box->objectName()));
        QVERIFY(!box->hasFocus());
    }
    QCOMPARE(shown(), before);
    // The theme box acts as soon as it changes, so the live mode is checked as well as the texts.
    QCOMPARE(state()->theme()->mode(), mode);

    // Clicked, a box takes the wheel.
    QComboBox* timeFormat = combo(&dialog, "timeFormat");
    scroll->ensureWidgetVisible(timeFormat);
    QTest::mouseClick(timeFormat, Qt::LeftButton);
    // The click also opens the list. It has to be closed so that the next notch goes to the box
    // itself.
    timeFormat->hidePopup();
    QVERIFY(timeFormat->hasFocus());
    wheelOver(timeFormat, -120);
    // One notch down moves one entry on, from the default 12 to 24.
    QCOMPARE(timeFormat->currentData().toString(), QStringLiteral("24"));
    QSpinBox* start = spin(&dialog, "workdayStart");
    scroll->ensureWidgetVisible(start);
    // A real click in a spin box lands on its inner line edit, so that is what is clicked. The
    // line edit passes its focus on to the spin box, which is why the box is the one asked about
    // focus.
    QTest::mouseClick(start->findChild<QLineEdit*>(), Qt::LeftButton);
    QVERIFY(start->hasFocus());
    // A positive delta is a notch up, which steps the default 8 to 9.
    wheelOver(start, 120);
    QCOMPARE(start->value(), 9);
}

void TestSettingsDialog::screenshots()
{
    // An account with a calendar gives the two default-calendar boxes a real entry beside their
    // fixed ones.
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c1", "a1", "Team")));
    SettingsDialog dialog(state(), state()->theme(), nullptr);
    dialog.show();
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("settings")));
    auto* scroll = dialog.findChild<QScrollArea*>();
    // The page is taller than its view, so a second set is taken from the bottom to cover the
    // lower settings.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("settings-end")));
}

// Supplies main() with an application object and runs the slots above. The test class is declared
// in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
