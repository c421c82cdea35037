/*
 * Checks which scope the recurring-edit dialog reports for each way of leaving it, and that the
 * dialog provider passes the same answer on. The dialogs run through exec(), which blocks, so a
 * ModalDriver holding the user's action is set up beforehand and acts on the dialog while it is
 * shown. Scope buttons accept the dialog; Cancel, Escape and closing reject it and leave the scope
 * at None. Heading text and a screenshot are checked without a modal loop.
 */
#include "support/WidgetFixture.h"
#include "ui/common/EditorFixture.h"
#include "ui/editors/RecurringEditScopeDialog.h"
#include "ui/window/UiDialogProvider.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestRecurringEditScopeDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_fixture = std::make_unique<WidgetFixture>();
        QVERIFY(m_fixture->start());
    }

    void eachButtonAcceptsWithItsScope_data()
    {
        QTest::addColumn<QString>("button");
        // The scope is compared as a number, so these rows also pin the numeric values of the
        // enum.
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("toolTipStart");
        QTest::newRow("this") << "This event only" << 1 << "Only this occurrence";
        QTest::newRow("following") << "This and following events" << 2 << "This occurrence and";
        QTest::newRow("all") << "All events in the series" << 3 << "The master event shifts";
    }

    void eachButtonAcceptsWithItsScope()
    {
        QFETCH(QString, button);
        QFETCH(int, scope);
        QFETCH(QString, toolTipStart);
        RecurringEditScopeDialog dialog(QStringLiteral("Standup"));
        // Before a button is pressed the scope is 0, which sets "nothing chosen" apart from the
        // values 1 to 3.
        QCOMPARE(int(dialog.chosenScope()), 0);
        // Has to exist before exec() is called, since nothing after that call runs until the
        // dialog closes. Capturing the row's values by reference is fine because they outlive
        // exec().
        ModalDriver<RecurringEditScopeDialog> driver([&](RecurringEditScopeDialog* shown) {
            QPushButton* pushed = buttonWithText(shown, button);
            // A failure here leaves the lambda alone, not the test slot.
            QVERIFY(pushed);
            QVERIFY(pushed->toolTip().startsWith(toolTipStart));
            QVERIFY(pushed->height() >= 40);
            QTest::mouseClick(pushed, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.chosenScope()), scope);
    }

    void everyWayOutWithoutAChoiceIsNone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close") << "close";
    }

    void everyWayOutWithoutAChoiceIsNone()
    {
        QFETCH(QString, how);
        RecurringEditScopeDialog dialog(QStringLiteral("Standup"));
        ModalDriver<RecurringEditScopeDialog> driver([&](RecurringEditScopeDialog* shown) {
            // Cancel and Escape are named; the "close" row takes the final branch.
            if (how == QLatin1String("cancel"))
                QTest::mouseClick(
                    shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                    Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                shown->close();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.chosenScope(), RecurringEditScopeDialog::Scope::None);
    }

    void headingShowsTheTitleAsText()
    {
        // The braces matter: with parentheses around QString() this would declare a function.
        const RecurringEditScopeDialog untitled { QString() };
        const RecurringEditScopeDialog markup(QStringLiteral("<b>Review</b>"));
        QStringList headings;
        // Goes through pointers, as a dialog cannot be copied into a list.
        for (const RecurringEditScopeDialog* dialog : { &untitled, &markup })
            headings << dialog->findChildren<QLabel*>().first()->text();
        QCOMPARE(headings.at(0), QStringLiteral("Edit \"\""));
        // The tags appear literally in the heading; the plain text format checked next keeps the
        // label from rendering them as bold.
        QCOMPARE(headings.at(1), QStringLiteral("Edit \"<b>Review</b>\""));
        QCOMPARE(markup.findChildren<QLabel*>().first()->textFormat(), Qt::PlainText);
        QCOMPARE(markup.windowTitle(), QStringLiteral("Edit Recurring Event"));
    }

    // What the views call when an occurrence is moved.
    void providerReturnsTheChoice()
    {
        UiDialogProvider provider;
        ModalDriver<RecurringEditScopeDialog> choose([](RecurringEditScopeDialog* shown) {
            QTest::mouseClick(
                buttonWithText(shown, QStringLiteral("All events in the series")), Qt::LeftButton);
        });
        // The provider answers with an enum of its own, not the dialog's Scope, so the translation
        // between the two is tested as well.
        QCOMPARE(provider.chooseRecurringScope(QStringLiteral("Standup"), nullptr),
            RecurringEditScope::AllOccurrences);
        ModalDriver<RecurringEditScopeDialog> cancel(
            [](RecurringEditScopeDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        QCOMPARE(provider.chooseRecurringScope(QStringLiteral("Standup"), nullptr),
            RecurringEditScope::None);
    }

    void screenshot()
    {
        RecurringEditScopeDialog dialog(QStringLiteral("Weekly planning with the design team"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(
            saveScreenshots(m_fixture->state->theme(), &dialog, QStringLiteral("recurring-scope")));
    }

private:
    std::unique_ptr<WidgetFixture> m_fixture;
};

QTEST_MAIN(TestRecurringEditScopeDialog)
#include "tst_recurringeditscopedialog.moc"
