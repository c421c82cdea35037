#include "support/WidgetFixture.h"
#include "ui/common/DialogFixture.h"
#include "ui/sources/MergeCalendarsDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QList<CalendarMatch> twoMatches()
{
    return { { QStringLiteral("Family"), QStringLiteral("local-1"), QStringLiteral("remote-1"),
                 QStringLiteral("Family (phone)"), MergeAction::MergeIntoSynced },
        { QStringLiteral("<b>Work</b>"), QStringLiteral("local-2"), QStringLiteral("remote-2"),
            QStringLiteral("Work"), MergeAction::KeepSeparate } };
}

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
    WidgetFixture m_widgets;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_widgets.start()); }
    void entryChoicesAreSelected();
    void pickingChangesOnlyThatMatch();
    void cancelLeavesNoMatches();
    void emptyList();
    void screenshots();
};

void TestMergeCalendarsDialog::entryChoicesAreSelected()
{
    MergeCalendarsDialog dialog(twoMatches(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Calendars Found on Another Device"));
    QCOMPARE(groups(&dialog).size(), 2);
    QCOMPARE(groups(&dialog).at(0)->checkedId(), int(MergeAction::MergeIntoSynced));
    QCOMPARE(groups(&dialog).at(1)->checkedId(), int(MergeAction::KeepSeparate));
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
    QVERIFY(dialog.matches().isEmpty());
}

void TestMergeCalendarsDialog::emptyList()
{
    MergeCalendarsDialog dialog({}, nullptr);
    QVERIFY(groups(&dialog).isEmpty());
    QVERIFY(FormDriver::pushButton(&dialog, QStringLiteral("Apply")));
}

void TestMergeCalendarsDialog::screenshots()
{
    MergeCalendarsDialog dialog(twoMatches(), nullptr);
    dialog.show();
    QVERIFY(saveScreenshots(m_widgets.state->theme(), &dialog, QStringLiteral("mergecalendars")));
}

QTEST_MAIN(TestMergeCalendarsDialog)
#include "tst_mergecalendarsdialog.moc"
