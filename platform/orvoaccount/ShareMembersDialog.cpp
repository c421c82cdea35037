/*
 * Shows two lists of people and turns their buttons into backend calls. reload() asks the backend
 * for the calendar's members and the client for the group, and once both have answered, rebuild()
 * replaces the rows. A click on a row leads to share() or confirmRemoval(), which disable the row
 * buttons, send the change and reload whether it worked or not, so the rows show what the services
 * report rather than a local guess. Answers may come after the window is gone, so the callbacks
 * hold it through a QPointer.
 */
#include "platform/orvoaccount/ShareMembersDialog.h"

#include "platform/orvoaccount/Client.h"
#include "platform/orvoaccount/SharingBackend.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 20;
constexpr int kSpacing = 10;
// Points added to the label font: 10 becomes 13.
constexpr int kHeadingGrowth = 3;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 420;
constexpr int kWidth = 520;
constexpr int kHeight = 520;

// QLabel by default guesses whether a text is rich text. Names and emails come from a service, so
// they are pinned to plain text and shown literally.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Text in the palette's placeholder colour, which follows light and dark.
QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The first text that is not empty wins, so a person without a display name or email still shows
// up under an id.
QString nameOf(const QString& displayName, const QString& email, const QString& userId)
{
    return !displayName.isEmpty() ? displayName : !email.isEmpty() ? email : userId;
}

// Built by hand because the static QMessageBox functions offer no way to set the text format, and
// the text may come from the backend. exec() runs a nested event loop, so the parent may be gone
// when this returns; callers must check it again.
void warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

namespace OrvoAccount {

ShareMembersDialog::ShareMembersDialog(Client* client, SharingBackend* backend,
    const QString& calendarId, const Strings& strings, QWidget* parent)
    : QDialog(parent)
    , m_client(client)
    , m_backend(backend)
    , m_calendarId(calendarId)
    , m_strings(strings)
    , m_memberList(new QVBoxLayout)
    , m_groupList(new QVBoxLayout)
{
    setObjectName(QStringLiteral("shareMembersDialog"));
    setWindowTitle(strings.windowTitle);
    setModal(false);
    setMinimumSize(kMinWidth, kMinHeight);

    QLabel* heading = plainLabel(strings.heading, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + kHeadingGrowth);
    heading->setFont(headingFont);
    heading->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addWidget(heading);
    layout->addWidget(mutedLabel(strings.introduction, this));

    // The people scroll when the group is large.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* people = new QWidget(scroll);
    auto* sections = new QVBoxLayout(people);
    sections->setContentsMargins(0, kSpacing, 0, 0);
    sections->setSpacing(kSpacing);
    sections->addWidget(sectionLabel(strings.sharedWithLabel, people));
    m_memberList->setSpacing(4);
    // Both lists were created without a parent; adding them here hands them to the surrounding
    // layout, which owns them from then on.
    sections->addLayout(m_memberList);
    sections->addSpacing(kSpacing);
    sections->addWidget(sectionLabel(strings.addPeopleLabel, people));
    m_groupList->setSpacing(4);
    sections->addLayout(m_groupList);
    // Takes up the spare height, so that short lists stay at the top.
    sections->addStretch(1);
    scroll->setWidget(people);
    m_people = people;
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(strings.closeButton, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    // close() also deletes the window if the caller set Qt::WA_DeleteOnClose, even with requests
    // still pending.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(kWidth, kHeight);

    // Last, because the backend may answer at once, and rebuild() needs m_people and both list
    // layouts in place.
    reload();
}

void ShareMembersDialog::reload()
{
    // One count for each of the two reads below. It is set before either starts, since an answer
    // may arrive inside the call itself.
    m_loading = 2;
    setBusy(true);
    QPointer<ShareMembersDialog> self(this);
    // Runs after each answer has been stored. The first takes the count from 2 to 1 and changes
    // nothing on screen; the second reaches 0 and rebuilds, so candidates are never filtered
    // against a member list that is still on its way.
    const auto arrived = [self] {
        if (self && --self->m_loading == 0) {
            self->rebuild();
            self->setBusy(false);
        }
    };
    m_backend->listMembers(m_calendarId, [self, arrived](QList<ShareMember> members) {
        if (self)
            self->m_members = members;
        arrived();
    });
    m_client->listGroupMembers([self, arrived](bool, QList<GroupMember> members) {
        if (self)
            self->m_group = members;
        arrived();
    });
}

void ShareMembersDialog::rebuild()
{
    clear(m_memberList);
    clear(m_groupList);
    // Ids that already have access; the second loop uses them to leave those people out of the
    // candidates.
    QSet<QString> sharedWith;
    for (const ShareMember& member : std::as_const(m_members)) {
        sharedWith.insert(member.userId);
        // The second line never repeats the name. With a display name and role "editor" it reads
        // "<email> · editor"; without a display name the email already serves as the name, and
        // only "editor" is left.
        QString detail = !member.displayName.isEmpty() ? member.email : QString();
        if (!member.role.isEmpty())
            detail = detail.isEmpty() ? member.role : detail + QStringLiteral(" · ") + member.role;
        QWidget* row = personRow(nameOf(member.displayName, member.email, member.userId), detail,
            m_strings.removeButton, QStringLiteral("member:") + member.userId);
        // personRow() puts exactly one button in a row, so the untyped search by class finds the
        // right one. The member is captured by value because m_members is replaced on the next
        // reload.
        connect(row->findChild<QPushButton*>(), &QPushButton::clicked, this,
            [this, member] { confirmRemoval(member); });
        m_memberList->addWidget(row);
    }
    if (m_members.isEmpty())
        m_memberList->addWidget(mutedLabel(m_strings.notSharedYet, m_people));

    int offered = 0;
    for (const GroupMember& member : std::as_const(m_group)) {
        // Compared by the id that share() would send, not by the raw userId: a group member with
        // an empty userId and id "m7" is, by the backend's default rule, recognised when the
        // calendar lists "m7".
        const QString userId = m_backend->memberIdFor(member);
        if (sharedWith.contains(userId))
            continue;
        ++offered;
        QWidget* row = personRow(nameOf(member.displayName, member.email, userId),
            !member.displayName.isEmpty() ? member.email : QString(), m_strings.shareButton,
            QStringLiteral("candidate:") + userId);
        connect(row->findChild<QPushButton*>(), &QPushButton::clicked, this,
            [this, member] { share(member); });
        m_groupList->addWidget(row);
    }
    // Two different reasons for an empty list: the group has nobody in it, or, say, all 3 of its
    // people already have access and offered stayed 0.
    if (m_group.isEmpty())
        m_groupList->addWidget(mutedLabel(m_strings.nobodyToAdd, m_people));
    else if (offered == 0)
        m_groupList->addWidget(mutedLabel(m_strings.everyoneHasAccess, m_people));
}

// Builds a row as a child of m_people but leaves it out of any layout; rebuild() connects its
// button and adds it to a list. The object name carries the person's id, which tells rows apart.
QWidget* ShareMembersDialog::personRow(const QString& name, const QString& detail,
    const QString& buttonText, const QString& objectName)
{
    auto* row = new QFrame(m_people);
    row->setObjectName(objectName);
    row->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 6, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(plainLabel(name, row));
    if (!detail.isEmpty())
        texts->addWidget(mutedLabel(detail, row));
    layout->addLayout(texts, 1);
    auto* button = new QPushButton(buttonText, row);
    // Enter closes the window; it never shares or takes access away.
    button->setAutoDefault(false);
    layout->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

void ShareMembersDialog::share(const GroupMember& member)
{
    // Stays in force until the reload after the answer, so a second click cannot send another
    // request meanwhile.
    setBusy(true);
    QPointer<ShareMembersDialog> self(this);
    m_backend->shareWith(m_calendarId, m_backend->memberIdFor(member), m_strings.defaultRole,
        [self](bool ok, QString message) {
            // Checked here and again before reload(): a slot on sharingChanged() or the nested
            // loop in warn() may delete the window in between.
            if (!self)
                return;
            if (ok)
                Q_EMIT self->sharingChanged();
            else
                warn(self, self->m_strings.shareFailedTitle, message);
            if (self)
                self->reload();
        });
}

void ShareMembersDialog::confirmRemoval(const ShareMember& member)
{
    const QString who = nameOf(member.displayName, member.email, member.userId);
    QMessageBox ask(QMessageBox::Question, m_strings.confirmTitle, m_strings.confirmText.arg(who),
        QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName(QStringLiteral("confirmRemoval"));
    ask.setTextFormat(Qt::PlainText);
    // Enter therefore keeps the person's access; only an explicit Yes goes on.
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes)
        return;
    // Only after the Yes, so declining leaves the buttons usable without a reload.
    setBusy(true);
    QPointer<ShareMembersDialog> self(this);
    m_backend->removeShare(m_calendarId, member.userId, [self, who](bool ok) {
        if (!self)
            return;
        if (ok)
            Q_EMIT self->sharingChanged();
        else
            warn(self, self->m_strings.removeFailedTitle, who);
        if (self)
            self->reload();
    });
}

// Reaches only the rows now in the two layouts. Placeholder labels hold no buttons and pass
// through unchanged, and the close button is outside both lists, so the window can be closed while
// a request runs.
void ShareMembersDialog::setBusy(bool busy)
{
    for (QVBoxLayout* list : { m_memberList, m_groupList }) {
        for (int i = 0; i < list->count(); ++i) {
            if (QWidget* row = list->itemAt(i)->widget()) {
                for (QPushButton* button : row->findChildren<QPushButton*>())
                    button->setEnabled(!busy);
            }
        }
    }
}

void ShareMembersDialog::clear(QVBoxLayout* list)
{
    while (QLayoutItem* item = list->takeAt(0)) {
        // Deferred: the row whose button is being handled may be among them.
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, and until then the row is still a child of
            // m_people; hiding it keeps it from showing among the new rows.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives up ownership of the item, and deleting the item does not delete its
        // widget.
        delete item;
    }
}

} // namespace OrvoAccount
