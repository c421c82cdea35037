/*
 * Checks the dialog that sorts invitations into a tab of new ones and a tab of past ones and lets
 * the user answer them. Apart from the empty inbox, the tests store invites in a fresh state with
 * a CalDAV and a Google account, build the dialog, and read its cards, mostly through cards(),
 * which flattens each card into one line of text. The invites are stored before the dialog is
 * built, because its lists are read without waiting for a refresh. Answers are given by clicking
 * card buttons and checked both on screen and in the stored event.
 */
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/editors/InvitationsDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC);
const QString kMe = QStringLiteral("me@example.org");

// The role "chair" marks the organizer, the attendee a card names after "Invited by". The default
// "required" makes an ordinary guest.
Attendee attendee(const QString& email, const QString& status, const QString& name = QString(),
    const QString& role = QStringLiteral("required"))
{
    Attendee a;
    a.email = email;
    a.status = status;
    a.name = name;
    a.role = role;
    return a;
}

// The cards of a list as "title | time | badge | organizer | buttons".
QStringList cards(QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* card = list->itemWidget(list->item(i));
        const auto text = [card](const char* name) {
            auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
            // A label the card lacks becomes an empty field, so the fields after it keep their
            // positions.
            return label ? label->text() : QString();
        };
        QStringList buttons;
        for (QPushButton* button : card->findChildren<QPushButton*>())
            buttons.append(button->text());
        // The order is fixed, as tests pick a field by number with section(). A card without
        // buttons ends in " | ".
        lines.append(QStringList { text("invitationTitle"), text("invitationTime"),
            text("invitationBadge"), text("invitationOrganizer"), buttons.join(u'/') }
                         .join(QStringLiteral(" | ")));
    }
    return lines;
}

QListWidget* newList(QWidget& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("newInvitations"));
}

QListWidget* pastList(QWidget& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("pastInvitations"));
}

// Gives null when no button on that row has exactly this caption. Callers click the result at
// once, so the text must match.
QPushButton* cardButton(QListWidget* list, int row, const QString& text)
{
    for (QPushButton* button : list->itemWidget(list->item(row))->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class TestInvitationsDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> fixture;
    AppState* state() { return fixture->state(); }

    bool addAccount(const QString& id, const QString& type)
    {
        Account account;
        account.id = id;
        account.name = id;
        account.type = type;
        // The same address that the invites list as an attendee, which is what makes the user one
        // of the invited.
        account.username = kMe;
        account.created_at = account.updated_at = kNow;
        return state()->accounts()->insert(account);
    }
    bool addCalendar(const QString& id, const QString& accountId, bool readOnly = false)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = accountId;
        calendar.url = QStringLiteral("https://dav.example.org/") + id;
        calendar.name = id;
        calendar.color = QStringLiteral("#8e24aa");
        calendar.is_read_only = readOnly;
        calendar.created_at = calendar.updated_at = kNow;
        return state()->calendars()->insert(calendar);
    }
    // The id doubles as the uid, so each invite in a test needs its own. `end` is left unset for
    // an invite without an end, and an empty title shows as "(Untitled event)".
    bool addInvite(const QString& id, const QString& calendarId, const QDateTime& start,
        const std::optional<QDateTime>& end, const QList<Attendee>& attendees,
        const QString& title = QString(), bool allDay = false)
    {
        Event event;
        event.id = event.uid = id;
        event.calendar_id = calendarId;
        event.title = title;
        event.start_time = start;
        event.end_time = end;
        event.is_all_day = allDay;
        event.attendees = attendees;
        event.raw_icalendar = QStringLiteral("");
        return state()->events()->insert(event);
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<DialogFixture>();
        QVERIFY(fixture->start(kNow));
        QVERIFY(addAccount(QStringLiteral("dav"), QStringLiteral("caldav")));
        // Both kinds of account are needed: an answer on a "work" invite is stored and marked
        // pending, while one on a "gcal" invite brings up a message that it was not sent.
        QVERIFY(addAccount(QStringLiteral("google"), QStringLiteral("google")));
        QVERIFY(addCalendar(QStringLiteral("work"), QStringLiteral("dav")));
        QVERIFY(addCalendar(QStringLiteral("gcal"), QStringLiteral("google")));
    }
    void cleanup() { fixture.reset(); }

    void emptyInbox()
    {
        InvitationsDialog dialog(state());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Invitations"));
        auto* tabs = dialog.findChild<QTabWidget*>();
        QCOMPARE(tabs->currentIndex(), 0);
        QStringList shown;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // The dialog is never shown here, so isVisible() would be false for every label.
            // isHidden() on a child tells whether it was hidden explicitly.
            if (!label->isHidden())
                shown.append(label->text());
        }
        // Sorted so that the comparison does not depend on the order in which the dialog creates
        // its labels.
        shown.sort();
        QCOMPARE(shown,
            QStringList({ QStringLiteral("No new invitations. You're all caught up."),
                QStringLiteral("Nothing in your history yet.") }));
        // With nothing to list, each list gives way to its message.
        for (QListWidget* list : dialog.findChildren<QListWidget*>())
            QVERIFY(list->isHidden());
    }

    void pastOnlyOpensOnPast()
    {
        // Past by date: it ended nearly two days ago without an answer.
        QVERIFY(addInvite(QStringLiteral("old"), QStringLiteral("work"), kNow.addDays(-2),
            kNow.addDays(-2).addSecs(3600), { attendee(kMe, QStringLiteral("needs-action")) },
            QStringLiteral("Kick-off")));
        // Past by answer: it starts in three days, but the user has accepted. The address and the
        // status differ in letter case from the usual spelling, so both have to be matched without
        // regard to case.
        QVERIFY(
            addInvite(QStringLiteral("yes"), QStringLiteral("work"), kNow.addDays(3), std::nullopt,
                { attendee(QStringLiteral("ME@example.org"), QStringLiteral("ACCEPTED")),
                    attendee(QStringLiteral("lead@example.org"), QStringLiteral("accepted"),
                        QString(), QStringLiteral("chair")) }));
        InvitationsDialog dialog(state());
        // With no new invitation left to answer, the dialog opens on the second tab.
        QCOMPARE(dialog.findChild<QTabWidget*>()->currentIndex(), 1);
        const QStringList past = cards(pastList(dialog));
        QCOMPARE(past.size(), 2);
        // The invite of 13 June is listed ahead of the one of 8 June.
        QVERIFY(past[0].startsWith(QLatin1String("(Untitled event) | ")));
        // The chair has no name, so the card falls back to the address. The separator at the end
        // shows that there are no buttons.
        QVERIFY(past[0].endsWith(QLatin1String(" | Going | Invited by lead@example.org | ")));
        QVERIFY(past[1].startsWith(QLatin1String("Kick-off | ")));
        // This invite has no chair, which leaves the organizer field between the separators empty.
        QVERIFY(past[1].endsWith(QLatin1String(" | No response |  | ")));
    }

    void cardTimes_data()
    {
        QTest::addColumn<QDateTime>("start");
        // An invalid QDateTime in this column means no end; cardTimes() turns it into nullopt
        // before storing the invite.
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("expected");
        const QDate day(2024, 6, 14);
        // The end is the midnight after the day, yet the card names 14 June alone and not a range
        // up to the 15th.
        QTest::newRow("all day") << QDateTime(day, QTime(0, 0), Qt::LocalTime)
                                 << QDateTime(day.addDays(1), QTime(0, 0), Qt::LocalTime) << true
                                 << "Fri, Jun 14 (all day)";
        // The midnight is given in UTC here, and the card must still name 14 June.
        QTest::newRow("all day, stored in UTC") << QDateTime(day, QTime(0, 0), Qt::UTC)
                                                << QDateTime() << true << "Fri, Jun 14 (all day)";
        // Qt Test reads a plain literal for a QString column as UTF-8, which keeps the dash
        // intact.
        QTest::newRow("timed") << QDateTime(day, QTime(9, 0), Qt::LocalTime)
                               << QDateTime(day, QTime(10, 30), Qt::LocalTime) << false
                               << "Fri, Jun 14, 9:00 AM – 10:30 AM";
        QTest::newRow("no end") << QDateTime(day, QTime(9, 0), Qt::LocalTime) << QDateTime()
                                << false << "Fri, Jun 14, 9:00 AM";
    }
    void cardTimes()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, allDay);
        QFETCH(QString, expected);
        QVERIFY(addInvite(QStringLiteral("t"), QStringLiteral("work"), start,
            end.isValid() ? std::optional<QDateTime>(end) : std::nullopt,
            { attendee(kMe, QStringLiteral("needs-action")) }, QStringLiteral("T"), allDay));
        InvitationsDialog dialog(state());
        // Field 1 is the time. If no card was made, value(0) gives an empty string, so the test
        // fails on the comparison and not on a bad index.
        QCOMPARE(cards(newList(dialog)).value(0).section(QStringLiteral(" | "), 1, 1), expected);
    }

    void answersMoveTheCardToPast()
    {
        QVERIFY(addInvite(QStringLiteral("dav"), QStringLiteral("work"), kNow.addDays(1),
            kNow.addDays(1).addSecs(3600), { attendee(kMe, QStringLiteral("needs-action")) },
            QStringLiteral("<b>Budget</b>")));
        InvitationsDialog dialog(state());
        QListWidget* list = newList(dialog);
        // The tags have to come back unchanged as part of the title text.
        QCOMPARE(cards(list).value(0).section(QStringLiteral(" | "), 0, 0),
            QStringLiteral("<b>Budget</b>"));
        QVERIFY(cards(list).value(0).endsWith(QLatin1String("Accept/Maybe/Decline")));
        cardButton(list, 0, QStringLiteral("Maybe"))->click();
        // Checked without running the event loop in between, so the card has to leave the list
        // before click() returns.
        QCOMPARE(list->count(), 0);
        // The only new card is gone, so the dialog moves to the past tab by itself.
        QCOMPARE(dialog.findChild<QTabWidget*>()->currentIndex(), 1);
        QVERIFY(cards(pastList(dialog)).value(0).contains(QLatin1String(" | Maybe | ")));
        // Shows that the answer reached the stored event and did not change the cards alone.
        QCOMPARE(state()->events()->getById(QStringLiteral("dav"))->sync_status,
            QStringLiteral("pending"));
    }

    void undeliveredAnswerSaysSo()
    {
        QVERIFY(addInvite(QStringLiteral("g"), QStringLiteral("gcal"), kNow.addDays(1),
            kNow.addDays(1).addSecs(3600), { attendee(kMe, QStringLiteral("needs-action")) },
            QStringLiteral("Offsite")));
        InvitationsDialog dialog(state());
        dialog.show();
        QListWidget* list = newList(dialog);
        // Set up before the click, so the reply is ready when the message box opens. The check of
        // box->shown polls, since the box may open only after click() returns.
        auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        cardButton(list, 0, QStringLiteral("Accept"))->click();
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Response not sent"));
        QVERIFY(box->text.contains(QLatin1String("Google")));
        // An answer that was not sent must change nothing: the card stays among the new ones and
        // the stored status is still "needs-action".
        QCOMPARE(list->count(), 1);
        QCOMPARE(state()->events()->getById(QStringLiteral("g"))->attendees.first().status,
            QStringLiteral("needs-action"));
    }

    void readOnlyCalendarsTakeNoAnswers()
    {
        QVERIFY(addCalendar(QStringLiteral("shared"), QStringLiteral("dav"), true));
        QVERIFY(addInvite(QStringLiteral("s"), QStringLiteral("shared"), kNow.addDays(1),
            kNow.addDays(1).addSecs(3600), { attendee(kMe, QStringLiteral("needs-action")) },
            QStringLiteral("Theirs")));
        InvitationsDialog dialog(state());
        // The card is listed, but its button field is empty. A missing card would give an empty
        // string, which fails this check as well.
        QVERIFY(cards(newList(dialog)).value(0).endsWith(QLatin1String(" | ")));
    }

    void screenshots()
    {
        QVERIFY(addInvite(QStringLiteral("a"), QStringLiteral("work"), kNow.addDays(1),
            kNow.addDays(1).addSecs(3600), { attendee(kMe, QStringLiteral("needs-action")) },
            QStringLiteral("Quarterly budget review")));
        QVERIFY(addInvite(QStringLiteral("b"), QStringLiteral("gcal"), kNow.addDays(2),
            kNow.addDays(2).addSecs(1800),
            { attendee(kMe, QStringLiteral("needs-action")),
                attendee(QStringLiteral("ana@example.com"), QStringLiteral("accepted"),
                    QStringLiteral("Ana Lima"), QStringLiteral("chair")) },
            QStringLiteral("Design sync")));
        // addInvite() takes no location, so the event is read back and updated. The text is long
        // enough to wrap, which puts the height check below to the test.
        Event withPlace = *state()->events()->getById(QStringLiteral("b"));
        withPlace.location = QStringLiteral("Conference room Danube, third floor, Schottenring 30, "
                                            "1010 Vienna, entrance through the courtyard");
        QVERIFY(state()->events()->update(withPlace));
        InvitationsDialog dialog(state());
        dialog.show();
        // The heights below mean something only once the window is on screen and its layout has
        // given the children their sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("invitations-inbox")));
        // The cards are as tall as their styled labels, wrapped place and buttons need.
        for (int row = 0; row < newList(dialog)->count(); ++row) {
            QWidget* card = newList(dialog)->itemWidget(newList(dialog)->item(row));
            for (QWidget* child : card->findChildren<QWidget*>()) {
                // A wrapped label needs more height the narrower it is, so it is asked for the
                // height at its present width. Widgets without that dependence are held to their
                // size hint.
                const int wanted = child->hasHeightForWidth()
                    ? child->heightForWidth(child->width())
                    : child->sizeHint().height();
                // The object name in the failure message tells which part of the card is too
                // short.
                QVERIFY2(child->height() >= wanted, qPrintable(child->objectName()));
            }
        }
    }
};

QTEST_MAIN(TestInvitationsDialog)
#include "tst_invitationsdialog.moc"
