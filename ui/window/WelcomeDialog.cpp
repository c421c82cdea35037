/*
 * Builds the whole dialog in its constructor: icon, heading, body text and two buttons in one
 * column. The buttons only end the dialog as accepted or rejected, and acting on that is left to
 * the caller. The text colour and the button icon are set in a callback, apart from the fixed
 * layout, because they depend on the theme.
 */
#include "ui/window/WelcomeDialog.h"

#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAppIcon = QStringLiteral(":/icons/app-icon.png");
constexpr int kIconSize = 96;
constexpr int kSpacing = 12;
constexpr int kMargin = 24;
constexpr int kBottomMargin = 16;
constexpr int kGetStartedWidth = 120;
constexpr int kAddAccountWidth = 160;
constexpr int kButtonGlyphSize = 16;
constexpr char16_t kPlusGlyph = 0xE145;
constexpr int kWidth = 540;
constexpr int kHeight = 480;

} // namespace

WelcomeDialog::WelcomeDialog(AppState*, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Welcome"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kBottomMargin);
    layout->setSpacing(kSpacing);

    auto* icon = new QLabel(this);
    icon->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(kAppIcon);
    // A missing image leaves the label empty. Otherwise it is fitted into 96 by 96 with its
    // proportions kept: 200 by 100 becomes 96 by 48.
    if (!pixmap.isNull())
        icon->setPixmap(
            pixmap.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(icon);

    auto* heading = new QLabel(tr("Welcome to Orvessa Calendar"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(Theme::FontSizeXl);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto* body = new QLabel(
        tr("We've set up a Personal calendar so you can start adding events right away. "
           "Everything you create stays on this device unless you choose to sync it.\n\n"
           "When you're ready, open Calendar Accounts to connect Google, Microsoft, or any CalDAV "
           "server (Synology, Nextcloud, Radicale, iCloud), or add another local calendar."),
        this);
    body->setObjectName(QStringLiteral("welcomeBody"));
    // Plain text keeps the blank line between the paragraphs; rich text would fold the line breaks
    // into a space.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The body may take the spare height, and its top alignment keeps the text under the heading.
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    layout->addWidget(body);
    layout->addSpacing(kSpacing);

    auto* buttons = new QDialogButtonBox(this);
    // The reject role gives this button the same result as Escape or closing the window.
    QPushButton* getStarted = buttons->addButton(tr("Get Started"), QDialogButtonBox::RejectRole);
    getStarted->setMinimumWidth(kGetStartedWidth);
    // Enter accepts, wherever the focus starts.
    getStarted->setAutoDefault(false);
    QPushButton* addAccount = buttons->addButton(tr("Add Account…"), QDialogButtonBox::AcceptRole);
    addAccount->setMinimumWidth(kAddAccountWidth);
    addAccount->setDefault(true);
    addAccount->setFocus();
    // The box only emits signals; without these connections its buttons would not close the
    // dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The colours follow the theme when it switches while the dialog is open.
    PaletteFollower::attach(this, [this, body, addAccount] {
        // The style sheet and the icon both hold a fixed colour, so both are made again from the
        // current theme.
        body->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textPrimary().name()));
        addAccount->setIcon(Theme::iconFromGlyph(
            kPlusGlyph, kButtonGlyphSize, palette().color(QPalette::ButtonText)));
    });

    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);
}
