/*
 * Checks the dialog that asks what to do with each pair of matching calendars, by clicking its
 * real buttons and reading back the outcome. CalendarMatch values go in with a chosen action, each
 * card's button group shows it, and matches() and decisions() give the choices back. Apply keeps
 * them and Cancel empties both lists. The button ids are the MergeAction values, which is how the
 * tests find a radio button without knowing its text.
 */
#include "support/WidgetFixture.h"
#include "ui/common/DialogFixture.h"
#include "ui/sources/MergeCalendarsDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The two matches start with different actions, so a test can tell whether a card shows its own
// choice or its neighbour's. The second name holds markup on purpose, for the plain-text check.
QList<CalendarMatch> twoMatches()
{
    return { { QStringLiteral("Family"), QStringLiteral("local-1"), QStringLiteral("remote-1"),
                 QStringLiteral("Family (phone)"), MergeAction::MergeIntoSynced },
        { QStringLiteral("<b>Work</b>"), QStringLiteral("local-2"), QStringLiteral("remote-2"),
            QStringLiteral("Work"), MergeAction::KeepSeparate } };
}

// Keeps the order of the matches, so one comparison covers the count, the position and the value
// of the choices.
QList<MergeAction> actions(const QList<CalendarMatch>& matches)
{
    QList<MergeAction> chosen;
    for (const CalendarMatch& match : matches)
        chosen.append(match.chosenAction);
    return chosen;
}

// The option groups, one per card in card order.
QList<QButtonGroup*> groups(QDialog* dialog)
{
    return dialog->findChildren<QButtonGroup*>();
}

} // namespace

class TestMergeCalendarsDialog : public QObject
{
    Q_OBJECT

private:
    // Has to be started before a dialog is built, hence initTestCase(). screenshots() also takes
    // the theme from its state.
    WidgetFixture m_widgets;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_widgets.start()); }
    void entryChoicesAreSelected();
    void pickingChangesOnlyThatMatch();
    void cancelLeavesNoMatches();
    void emptyList();
    void reconcilerPairsAndChoices();
    void screenshots();
};

void TestMergeCalendarsDialog::entryChoicesAreSelected()
{
    MergeCalendarsDialog dialog(twoMatches(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Calendars Found on Another Device"));
    QCOMPARE(groups(&dialog).size(), 2);
    // checkedId() is -1 when no button is checked, so this also fails if a card opens without a
    // choice.
    QCOMPARE(groups(&dialog).at(0)->checkedId(), int(MergeAction::MergeIntoSynced));
    QCOMPARE(groups(&dialog).at(1)->checkedId(), int(MergeAction::KeepSeparate));
    // Text and format have to match on the same label. With another format Qt could render the
    // name as a bold "Work" instead of showing the tags the user typed.
    bool plainName = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        plainName
            = plainName || (label->text() == "<b>Work</b>" && label->textFormat() == Qt::PlainText);
    QVERIFY(plainName);
}

void TestMergeCalendarsDialog::pickingChangesOnlyThatMatch()
{
    MergeCalendarsDialog dialog(twoMatches(), nullptr);
    dialog.show();
    QTest::mouseClick(
        groups(&dialog).at(0)->button(int(MergeAction::DiscardLocal)), Qt::LeftButton);
    // The pick is visible in matches() before Apply. The first card went from MergeIntoSynced to
    // DiscardLocal and the second kept its KeepSeparate.
    QCOMPARE(actions(dialog.matches()),
        QList<MergeAction>({ MergeAction::DiscardLocal, MergeAction::KeepSeparate }));
    FormDriver::pushButton(&dialog, QStringLiteral("Apply"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.matches().at(0).localCalendarId, QStringLiteral("local-1"));
    QCOMPARE(dialog.matches().at(1).remoteCalendarId, QStringLiteral("remote-2"));
    QCOMPARE(actions(dialog.matches()),
        QList<MergeAction>({ MergeAction::DiscardLocal, MergeAction::KeepSeparate }));
}

void TestMergeCalendarsDialog::cancelLeavesNoMatches()
{
    MergeCalendarsDialog dialog(twoMatches(), nullptr);
    dialog.show();
    FormDriver::pushButton(&dialog, QStringLiteral("Cancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A caller that reads the matches without looking at the result therefore finds no action to
    // carry out.
    QVERIFY(dialog.matches().isEmpty());
}

void TestMergeCalendarsDialog::emptyList()
{
    MergeCalendarsDialog dialog({}, nullptr);
    QVERIFY(groups(&dialog).isEmpty());
    QVERIFY(FormDriver::pushButton(&dialog, QStringLiteral("Apply")));
}

// The reconciler's pairs come in with "Keep separate" chosen; the choices go
// back as its decisions, none after Cancel.
void TestMergeCalendarsDialog::reconcilerPairsAndChoices()
{
    using Choice = Orvessa::CalendarReconciler::Choice;
    const QList<Orvessa::CalendarReconciler::Match> pairs {
        { QStringLiteral("d1"), QStringLiteral("Work"), QStringLiteral("s1"),
            QStringLiteral("Work (synced)") },
        { QStringLiteral("d2"), QStringLiteral("Home"), QStringLiteral("s2"),
            QStringLiteral("Home") },
        { QStringLiteral("d3"), QStringLiteral("Trips"), QStringLiteral("s3"),
            QStringLiteral("Trips") },
    };
    const QList<CalendarMatch> matches = MergeCalendarsDialog::matchesFor(pairs);
    QCOMPARE(matches.size(), 3);
    // The pair's fields come in the order local id, local name, synced id, synced name: "d1" and
    // "Work" land on the local side, "s1" and "Work (synced)" on the remote side.
    QCOMPARE(matches[0].localName, QStringLiteral("Work"));
    QCOMPARE(matches[0].localCalendarId, QStringLiteral("d1"));
    QCOMPARE(matches[0].remoteCalendarId, QStringLiteral("s1"));
    QCOMPARE(matches[0].remoteName, QStringLiteral("Work (synced)"));
    QCOMPARE(actions(matches), QList<MergeAction>(3, MergeAction::KeepSeparate));

    MergeCalendarsDialog dialog(matches, nullptr);
    dialog.show();
    // Only cards 0 and 2 are clicked. The middle pair shows that an untouched card still yields a
    // decision, with the choice it came in with.
    QTest::mouseClick(
        groups(&dialog).at(0)->button(int(MergeAction::MergeIntoSynced)), Qt::LeftButton);
    QTest::mouseClick(
        groups(&dialog).at(2)->button(int(MergeAction::DiscardLocal)), Qt::LeftButton);
    FormDriver::pushButton(&dialog, QStringLiteral("Apply"))->click();
    QStringList decided;
    // Each decision becomes one string, such as "d2>s2:" followed by the number of the choice. The
    // local calendar is the duplicate and the synced one the survivor, also when both are kept.
    for (const Orvessa::CalendarReconciler::Decision& decision : dialog.decisions())
        decided.append(QStringLiteral("%1>%2:%3")
                           .arg(decision.duplicateId, decision.survivorId)
                           .arg(int(decision.choice)));
    QCOMPARE(decided,
        QStringList({ QStringLiteral("d1>s1:%1").arg(int(Choice::Merge)),
            QStringLiteral("d2>s2:%1").arg(int(Choice::KeepSeparate)),
            QStringLiteral("d3>s3:%1").arg(int(Choice::Discard)) }));

    // Starts again from the same const matches, which the picks in the first dialog did not touch.
    MergeCalendarsDialog cancelled(matches, nullptr);
    cancelled.show();
    FormDriver::pushButton(&cancelled, QStringLiteral("Cancel"))->click();
    QVERIFY(cancelled.decisions().isEmpty());
}

void TestMergeCalendarsDialog::screenshots()
{
    MergeCalendarsDialog dialog(twoMatches(), nullptr);
    dialog.show();
    QVERIFY(saveScreenshots(m_widgets.state->theme(), &dialog, QStringLiteral("mergecalendars")));
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestMergeCalendarsDialog)
#include "tst_mergecalendarsdialog.moc"
