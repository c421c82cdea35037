/*
 * Shows the waiting window of a browser sign-in: icon, headline, body text and a Cancel button.
 * Nothing here follows the sign-in itself; the user's cancellation leaves through QDialog's
 * rejected signal, and the body can be changed from outside with setStatus(), which is why that
 * label alone is kept as a member.
 */
#include "ui/sources/OAuthProgressDialog.h"

#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIconSide = 64;
constexpr int kWidth = 440;
constexpr int kHeight = 280;

} // namespace

OAuthProgressDialog::OAuthProgressDialog(const QString& providerName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Sign in to %1").arg(providerName));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("appIcon"));
    icon->setAlignment(Qt::AlignCenter);
    const QPixmap image(QStringLiteral(":/icons/app-icon.png"));
    // A missing image leaves the label empty. The ratio is kept, so a 128 by 64 image would become
    // 64 by 32.
    if (!image.isNull())
        icon->setPixmap(
            image.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(icon);

    auto* headline = new QLabel(tr("Continue sign-in in your browser"), this);
    headline->setObjectName(QStringLiteral("headline"));
    QFont bold = headline->font();
    bold.setBold(true);
    bold.setPointSize(Theme::FontSizeLg);
    headline->setFont(bold);
    headline->setAlignment(Qt::AlignCenter);
    layout->addWidget(headline);

    m_body = new QLabel(
        tr("Orvessa Calendar opened your default browser to sign in to %1. Once you finish "
           "there, the app will pick up automatically.\n\nIf your browser didn't open, or you "
           "closed the tab by mistake, click Cancel and try again.")
            .arg(providerName),
        this);
    m_body->setObjectName(QStringLiteral("status"));
    // Holds for text set later through setStatus() too: it is shown literally even where it looks
    // like HTML.
    m_body->setTextFormat(Qt::PlainText);
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignCenter);
    QLabel* body = m_body;
    PaletteFollower::attach(body, [body] {
        body->setStyleSheet(
            QStringLiteral("color: %1;").arg(Theme::textMuted().name(QColor::HexRgb)));
    });
    layout->addWidget(m_body, 1);

    layout->addSpacing(12);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The wrapped body makes the needed height depend on the width. If the layout needs 330 pixels
    // at a width of 440, the window opens at 440 by 330; if it needs 250, it opens at 280.
    setMinimumSize(kWidth, kHeight);
    // Taller when the body needs it (larger fonts, longer translations):
    // the text is never cut.
    resize(kWidth, std::max(kHeight, layout->totalHeightForWidth(kWidth)));
}

void OAuthProgressDialog::setStatus(const QString& text)
{
    m_body->setText(text);
}
