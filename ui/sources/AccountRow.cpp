/*
 * Builds the row's widgets from the account once, in the constructor, and keeps no copy of the
 * account. The account's type and the caller's sign-in flag go through offerFor(), which decides
 * the menu entries. The same flag and the last sync error choose the status line. Menu choices
 * reach the dialog as queued calls that carry the account id, so nothing here changes the account,
 * and new account values need a newly built row.
 */
#include "ui/sources/AccountRow.h"

#include "app/SyncOrchestrator.h"
#include "model/Account.h"
#include "model/LocalDefaults.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/SourceRowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SourceRowParts;

namespace {

constexpr int kMinHeight = 64;
// The circle's style sheet writes its radius as a literal 20px, half of this side, so a change
// here needs the same change there.
constexpr int kCircleSide = 40;
constexpr int kCircleGlyphPixels = 22;
constexpr int kNameGrowth = 3;

bool isOneOf(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* candidate : types) {
        if (type == QLatin1String(candidate))
            return true;
    }
    return false;
}

// Which entries the menu offers for the account.
struct Offer
{
    bool signIn = false;
    bool sync = false;
    bool refresh = false;
    bool addCalendar = false;
    bool remove = true;
};

// Starts from the defaults in Offer, so a type that matches no branch, such as iCloud or Zoho,
// gets no sign-in, sync, refresh or add entry but can still be removed.
Offer offerFor(const Account& account, bool needsSignIn)
{
    Offer offer;
    const QString& type = account.type;
    if (type == QLatin1String(AccountType::CalDAV)) {
        offer.sync = offer.refresh = offer.addCalendar = true;
    } else if (type == QLatin1String(AccountType::Orvessa)) {
        offer.sync = offer.addCalendar = true;
        // Among accounts of this type, only the one with the fixed local id loses its remove
        // entry.
        offer.remove = account.id != QLatin1String(LocalDefaults::LocalAccountId);
    } else if (isOneOf(type, { AccountType::Google, AccountType::Microsoft })) {
        // These two exclude each other: with needsSignIn true the menu has "Sign in…" and no "Sync
        // now", with false the reverse.
        offer.signIn = needsSignIn;
        offer.sync = !needsSignIn;
    } else if (type == QLatin1String(AccountType::Webcal)) {
        offer.sync = true;
    }
    return offer;
}

} // namespace

AccountRow::AccountRow(
    const Account& account, bool needsSignIn, ManageSourcesDialog* dialog, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("accountRow-") + account.id);
    setMinimumHeight(kMinHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(14);

    auto* circle = new QLabel(QString(QChar(accountIconGlyph(account.type))), this);
    circle->setObjectName(QStringLiteral("accountIcon"));
    circle->setFixedSize(kCircleSide, kCircleSide);
    circle->setAlignment(Qt::AlignCenter);
    QFont iconFont(Theme::iconFamily());
    iconFont.setPixelSize(kCircleGlyphPixels);
    circle->setFont(iconFont);
    circle->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: "
                                         "20px; }")
                              .arg(colourOr4285F4(account.color).name(QColor::HexRgb)));
    row->addWidget(circle, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    auto* name = new QLabel(account.name, this);
    name->setObjectName(QStringLiteral("accountName"));
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSize(nameFont.pointSize() + kNameGrowth);
    name->setFont(nameFont);
    text->addWidget(name);

    const QString label = accountTypeLabel(account.type);
    // All three conditions must hold, and the error must equal the constant exactly. A disabled
    // account, or one with another sync error, shows just its type.
    const bool passwordMissing = account.enabled
        && isOneOf(account.type, { AccountType::CalDAV, AccountType::ICloud, AccountType::Zoho })
        && account.last_sync_error == QLatin1String(SyncOrchestrator::kPasswordMissing);
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("accountStatus"));
    status->setTextFormat(Qt::PlainText);
    // A missing sign-in is tested first, so it wins if both conditions are true. The texts use the
    // dialog's tr(), so their translations belong to the context of ManageSourcesDialog.
    if (needsSignIn) {
        status->setText(ManageSourcesDialog::tr("%1 · sign in needed").arg(label));
        status->setStyleSheet(QLatin1String(kAttentionStyle));
    } else if (passwordMissing) {
        status->setText(ManageSourcesDialog::tr("%1 · password needed").arg(label));
        status->setStyleSheet(QLatin1String(kAttentionStyle));
    } else {
        status->setText(label);
        status->setProperty("muted", true);
        // The colour is looked up inside the callback, not captured, so each run takes the muted
        // colour of that moment.
        PaletteFollower::attach(status, [status] {
            status->setStyleSheet(
                QStringLiteral("color: %1;").arg(Theme::textMuted().name(QColor::HexRgb)));
        });
    }
    text->addWidget(status);
    row->addLayout(text, 1);

    QToolButton* more = makeOverflowButton(this);
    more->setObjectName(QStringLiteral("accountMenu"));
    auto* menu = new QMenu(more);
    const QString id = account.id;
    // Captures the id by value because the account is a reference parameter that may be gone when
    // the user clicks. With the dialog as context object, the connection ends if the dialog is
    // destroyed.
    const auto entry = [menu, dialog, id](const QString& text, const char* action) {
        QObject::connect(
            menu->addAction(text), &QAction::triggered, dialog,
            [dialog, id, word = QString::fromLatin1(action)] { dialog->onAccountAction(word, id); },
            // After the menu has closed: the action may rebuild this row.
            Qt::QueuedConnection);
    };
    const Offer offer = offerFor(account, needsSignIn);
    if (offer.signIn) {
        QObject::connect(
            menu->addAction(ManageSourcesDialog::tr("Sign in…")), &QAction::triggered, dialog,
            [dialog, id] { dialog->reauthenticateAccount(id); }, Qt::QueuedConnection);
        menu->addSeparator();
    }
    if (offer.sync)
        entry(ManageSourcesDialog::tr("Sync now"), "sync");
    if (offer.refresh)
        entry(ManageSourcesDialog::tr("Refresh calendars"), "refresh");
    entry(ManageSourcesDialog::tr("Edit account…"), "edit");
    if (offer.addCalendar)
        entry(ManageSourcesDialog::tr("Add calendar…"), "addcal");
    menu->addSeparator();
    entry(ManageSourcesDialog::tr("Move up"), "up");
    entry(ManageSourcesDialog::tr("Move down"), "down");
    menu->addSeparator();
    // The separator above is added even without this entry; by default QMenu hides a separator at
    // the end of a menu.
    if (offer.remove)
        entry(ManageSourcesDialog::tr("Remove account…"), "remove");
    more->setMenu(menu);
    row->addWidget(more);
}
