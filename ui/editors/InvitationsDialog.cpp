/*
 * Shows the invitations service's snapshot as two lists of cards and passes the user's answers
 * back to that service. The constructor builds the tabs once and wires the signals; rebuild() then
 * throws away all cards and makes new ones from a fresh snapshot. A card's buttons hold just the
 * event's id and the chosen answer, so respond() reads the event again from the store before
 * handing it to the service. Answering changes no card directly: the display follows when the
 * service reports a change.
 */
#include "ui/editors/InvitationsDialog.h"

#include "app/AppState.h"
#include "app/TimeFormat.h"
#include "model/Calendar.h"
#include "model/ShownText.h"
#include "services/invitations/Service.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"
#include "views/ViewPipeline.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kMutedStyle = QStringLiteral("color: %1;");

// Builds the time line of a card. A timed event from 14:00 to 15:30 on Monday, March 3 gives "Mon,
// Mar 3, " and then both times as TimeFormat writes them, joined by a dash; without an end time
// the line stops after the start. The date is taken from the start alone.
QString fmtRange(AppState* state, const Event& event)
{
    // An all-day date is a calendar date as stored; a timed start is local.
    const QDateTime start
        = event.is_all_day ? event.start_time : ViewPipeline::toLocal(event.start_time);
    // The C locale keeps day and month names in English whatever the system's language is.
    const QString date = QLocale::c().toString(start.date(), QStringLiteral("ddd, MMM d"));
    if (event.is_all_day)
        return InvitationsDialog::tr("%1 (all day)").arg(date);
    const QString from = TimeFormat::formatTime(state, start);
    if (!event.end_time)
        return QStringLiteral("%1, %2").arg(date, from);
    // Passing all three values to one arg() call fills the places in a single pass, so a value is
    // never searched for further place markers.
    return QStringLiteral("%1, %2 – %3")
        .arg(date, from, TimeFormat::formatTime(state, ViewPipeline::toLocal(*event.end_time)));
}

// Tries the organizer's name, then the organizer's address, then the first attendee whose role is
// "chair", again name before address. An empty result makes makeCard() leave the "Invited by" line
// out.
QString organizerLine(const Event& event)
{
    if (!event.organizer_name.isEmpty())
        return event.organizer_name;
    if (!event.organizer_email.isEmpty())
        return event.organizer_email;
    for (const Attendee& attendee : event.attendees) {
        if (attendee.role.toLower() == QLatin1String("chair"))
            return attendee.name.isEmpty() ? attendee.email : attendee.name;
    }
    return QString();
}

// The comparison ignores case, so "ACCEPTED" and "accepted" both give "Going". Whatever is not
// listed here ends as "No response", and so does the empty status makeCard() passes when no
// attendee is the user.
QString statusBadge(const QString& status)
{
    const QString lower = status.toLower();
    if (lower == QLatin1String("accepted"))
        return InvitationsDialog::tr("Going");
    if (lower == QLatin1String("declined"))
        return InvitationsDialog::tr("Declined");
    if (lower == QLatin1String("tentative"))
        return InvitationsDialog::tr("Maybe");
    if (lower == QLatin1String("delegated"))
        return InvitationsDialog::tr("Delegated");
    return InvitationsDialog::tr("No response");
}

// Names and places come from other people's servers: plain text only.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // By default a QLabel guesses the format from the text, and a title with HTML tags in it would
    // be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Keeps a card's row as tall as the card needs at the width the list gives
// it: the style sheets that size its labels and badge apply only once it is
// shown, and a wrapped location grows in a narrower row.
class CardRowSizer : public QObject
{
public:
    // The card is the parent, so the sizer is deleted together with it and the caller need not
    // keep a pointer. The first fit() gives the row a size before the card has received any event.
    CardRowSizer(QWidget* card, QAbstractItemModel* model, const QModelIndex& index)
        : QObject(card), m_card(card), m_model(model), m_index(index)
    {
        card->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A LayoutRequest arrives when something inside the card wants another size, a Resize when
        // the list gives the card another width. Both can change the height the row needs.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
            fit();
        // The event is only observed; returning true would keep it from the card, whose layout
        // needs it.
        return false;
    }

private:
    void fit()
    {
        // The list clears its rows before it deletes their cards.
        if (!m_index.isValid())
            return;
        const QSize hint = m_card->sizeHint();
        // Until the card has been given an explicit size, width() is just Qt's default and says
        // nothing about the row, so the width of the size hint stands in for it.
        const int width = m_card->testAttribute(Qt::WA_Resized) ? m_card->width() : hint.width();
        const int height
            = m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : hint.height();
        // Only the height follows the real width. With a hint of 300 x 90, a row 200 wide and
        // wrapped text that needs 120 there, the row asks for 300 x 120, or for more if the
        // minimum hint is taller.
        const QSize wanted(hint.width(), std::max(height, m_card->minimumSizeHint().height()));
        // A new size hint makes the list lay out its rows again, which can resize the card and
        // lead back here. Writing only a changed value ends that circle once the size has settled.
        if (m_model->data(m_index, Qt::SizeHintRole).toSize() != wanted)
            m_model->setData(m_index, wanted, Qt::SizeHintRole);
    }

    QWidget* m_card;
    QAbstractItemModel* m_model;
    // A persistent index follows its row when others come or go and turns invalid when the row is
    // removed, which is what fit() tests first.
    QPersistentModelIndex m_index;
};

// Puts the empty text and the list on one page; rebuild() shows one of the two and hides the
// other.
QWidget* listPage(QLabel* emptyLabel, QListWidget* list, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    emptyLabel->setAlignment(Qt::AlignCenter);
    list->setSpacing(4);
    // A card fills its whole row: no item padding around it, no item fill behind it.
    list->setStyleSheet(QStringLiteral("QListView::item { padding: 0; margin: 0; }"
                                       "QListView::item:hover, QListView::item:selected { "
                                       "background: transparent; }"));
    // Adding them to the layout makes both widgets children of the page, although the constructor
    // created them with the dialog as parent.
    layout->addWidget(emptyLabel);
    layout->addWidget(list);
    return page;
}

} // namespace

InvitationsDialog::InvitationsDialog(AppState* state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Invitations"));
    setModal(true);
    resize(640, 560);
    // The dialog also works without a state or service: no signal is connected and rebuild() shows
    // the two empty texts.
    Invitations::Service* service = m_state ? m_state->invitations() : nullptr;
    if (service) {
        connect(service, &Invitations::Service::respondFailed, this, [this](const QString& reason) {
            PlainMessage::show(
                this, QMessageBox::Warning, tr("Response not sent"), ShownText::cut(reason));
        });
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(12);
    m_tabs = new QTabWidget(this);
    m_newList = new QListWidget(this);
    m_pastList = new QListWidget(this);
    m_newList->setObjectName(QStringLiteral("newInvitations"));
    // The object names set in this class give each widget a fixed handle for lookups and style
    // sheets; the card's own sheet relies on "invitationCard".
    m_pastList->setObjectName(QStringLiteral("pastInvitations"));
    m_newEmpty = new QLabel(tr("No new invitations. You're all caught up."), this);
    m_pastEmpty = new QLabel(tr("Nothing in your history yet."), this);
    m_tabs->addTab(listPage(m_newEmpty, m_newList, m_tabs), tr("New"));
    m_tabs->addTab(listPage(m_pastEmpty, m_pastList, m_tabs), tr("Past"));
    outer->addWidget(m_tabs, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);

    if (service)
        connect(
            service, &Invitations::Service::invitationsChanged, this, &InvitationsDialog::rebuild);
    // The cards carry theme colours: a change of mode or accent rebuilds them.
    PaletteFollower::attach(this, [this] {
        for (QLabel* empty : { m_newEmpty, m_pastEmpty })
            empty->setStyleSheet(
                QStringLiteral("color: %1; padding: %2px;").arg(Theme::textMuted().name()).arg(16));
        rebuild();
    });
}

// Starts from nothing each time, so it may be called as often as needed; the rows and cards of the
// previous run go with the two clear() calls.
void InvitationsDialog::rebuild()
{
    m_newList->clear();
    m_pastList->clear();
    Invitations::Service* service = m_state ? m_state->invitations() : nullptr;
    if (!service) {
        m_newEmpty->show();
        m_pastEmpty->show();
        m_newList->hide();
        m_pastList->hide();
        return;
    }
    // Both tabs are filled from one snapshot, so they show the same moment. The local copy also
    // keeps the events alive while the cards are built.
    const Invitations::InvitationsData data = service->snapshot();
    const auto fill
        = [this](QListWidget* list, QLabel* empty, const QList<Event>& events, bool actionable) {
              empty->setVisible(events.isEmpty());
              list->setVisible(!events.isEmpty());
              for (const Event& event : events) {
                  QWidget* card = makeCard(event, actionable);
                  auto* item = new QListWidgetItem(list);
                  // The card was created without a parent; here the list takes it over and will
                  // delete it with its row.
                  list->setItemWidget(item, card);
                  // The item must already be in the list, or there would be no valid index to give
                  // to the sizer.
                  new CardRowSizer(card, list->model(), list->indexFromItem(item));
              }
          };
    fill(m_newList, m_newEmpty, data.pending, true);
    fill(m_pastList, m_pastEmpty, data.responded, false);
    // With nothing pending and three past invitations the dialog turns to "Past"; with both lists
    // empty the current tab stays. This runs on every rebuild, so it also applies when the last
    // pending invitation goes.
    if (data.pending.isEmpty() && !data.responded.isEmpty())
        m_tabs->setCurrentIndex(1);
}

// Returns a card without a parent, which the caller must hand to a list. It uses m_state and the
// invitations service unchecked, so it may be called only after rebuild() has found the service.
QWidget* InvitationsDialog::makeCard(const Event& event, bool actionable)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("invitationCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits fill and border to the card itself; a bare rule would also reach the
    // labels and buttons inside it.
    card->setStyleSheet(QStringLiteral("QWidget#invitationCard { background: %1; border: 1px "
                                       "solid %2; border-radius: 8px; }")
                            .arg(Theme::surface().name(), Theme::border().name()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    const QString muted = kMutedStyle.arg(Theme::textMuted().name());

    auto* header = new QHBoxLayout;
    auto* bar = new QLabel(card);
    bar->setFixedSize(4, 28);
    const std::optional<Calendar> calendar
        = m_state->calendars() ? m_state->calendars()->getById(event.calendar_id) : std::nullopt;
    QString colour = calendar ? calendar->color : QStringLiteral("#cccccc");
    // The colour goes into a style sheet as text, so one that Qt cannot parse is replaced by the
    // same grey that an unknown calendar gets.
    if (!QColor::fromString(colour).isValid())
        colour = QStringLiteral("#cccccc");
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour));
    header->addWidget(bar);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    QLabel* title = plainLabel(event.title.isEmpty() ? tr("(Untitled event)") : event.title, card);
    title->setObjectName(QStringLiteral("invitationTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QLabel* range = plainLabel(fmtRange(m_state, event), card);
    range->setObjectName(QStringLiteral("invitationTime"));
    range->setStyleSheet(muted);
    text->addWidget(title);
    text->addWidget(range);
    header->addLayout(text, 1);

    QString status;
    // The user's own answer is that of the first attendee with one of the user's addresses. Only
    // the attendee's side is lower-cased here, so the match needs userEmails() to hold lower-case
    // addresses.
    const QSet<QString> emails = m_state->invitations()->userEmails();
    for (const Attendee& attendee : event.attendees) {
        if (emails.contains(attendee.email.toLower())) {
            status = attendee.status;
            break;
        }
    }
    QLabel* badge = plainLabel(statusBadge(status), card);
    badge->setObjectName(QStringLiteral("invitationBadge"));
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 2px 8px; border: 1px solid "
                                        "%2; border-radius: 10px; }")
                             .arg(Theme::textMuted().name(), Theme::border().name()));
    header->addWidget(badge, 0, Qt::AlignTop);
    layout->addLayout(header);

    const QString organizer = organizerLine(event);
    if (!organizer.isEmpty()) {
        QLabel* invitedBy = plainLabel(tr("Invited by %1").arg(organizer), card);
        invitedBy->setObjectName(QStringLiteral("invitationOrganizer"));
        invitedBy->setStyleSheet(muted);
        layout->addWidget(invitedBy);
    }
    if (!event.location.isEmpty()) {
        QLabel* location = plainLabel(event.location, card);
        location->setObjectName(QStringLiteral("invitationLocation"));
        location->setWordWrap(true);
        location->setStyleSheet(muted);
        layout->addWidget(location);
    }
    // A read-only calendar's event cannot carry an answer.
    if (actionable && !(calendar && calendar->is_read_only)) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        // The id is copied because the buttons outlive the event, which belongs to the snapshot
        // local to rebuild().
        const QString id = event.id;
        const std::pair<QString, QString> answers[] = {
            { tr("Accept"), QStringLiteral("accepted") },
            { tr("Maybe"), QStringLiteral("tentative") },
            { tr("Decline"), QStringLiteral("declined") },
        };
        // The label is translated for display, while the answer is a fixed word that must stay the
        // same in every language.
        for (const auto& [label, answer] : answers) {
            auto* button = new QPushButton(label, card);
            connect(
                button, &QPushButton::clicked, this, [this, id, answer] { respond(id, answer); });
            buttons->addWidget(button);
        }
        buttons->addStretch();
        layout->addLayout(buttons);
    }
    return card;
}

// Sends nothing if the service, the store, the event or a matching attendee is not there; the
// event may have gone since the card was built.
void InvitationsDialog::respond(const QString& eventId, const QString& response)
{
    Invitations::Service* service = m_state ? m_state->invitations() : nullptr;
    if (!service || !m_state->events())
        return;
    const std::optional<Event> stored = m_state->events()->getById(eventId);
    if (!stored)
        return;
    const QSet<QString> emails = service->userEmails();
    for (const Attendee& attendee : stored->attendees) {
        if (emails.contains(attendee.email.toLower())) {
            // Uses the same match as the badge, but passes the address as the event spells it, not
            // the lower-cased form. Returning here sends one answer even if the user is listed
            // under two addresses.
            service->respond(*stored, attendee.email, response);
            return;
        }
    }
}
