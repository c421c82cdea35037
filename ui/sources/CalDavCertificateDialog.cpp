/*
 * Lays out the facts of one refused certificate above a fixed warning and two buttons, all in the
 * constructor. The certificate data is only read while the labels are built, and nothing is stored
 * or pinned here. The answer leaves solely as the dialog's result code, so the caller has to act
 * on Accepted itself.
 */
#include "ui/sources/CalDavCertificateDialog.h"

#include "theme/Theme.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PaletteFollower.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 480;
constexpr int kHeadingGrowth = 3;

// Makes the muted caption of a form row. The colour is read inside the callback, so a later run
// picks up the theme's colour at that time.
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    PaletteFollower::attach(label, [label] {
        label->setStyleSheet(
            QStringLiteral("color: %1;").arg(Theme::textMuted().name(QColor::HexRgb)));
    });
    return label;
}

// Plain text format keeps markup inside a certificate field from being rendered, and mouse
// selection lets the user copy a value, for example to compare the fingerprint elsewhere.
QLabel* valueLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// Converts to local time before dropping the time of day, so the day can differ from the
// certificate's UTC date: 2025-03-01 23:30 UTC reads 2025-03-02 at UTC+2. An invalid moment gives
// an empty string, which leaves the row's value blank.
QString localDate(const QDateTime& moment)
{
    return moment.isValid() ? moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
                            : QString();
}

} // namespace

CalDavCertificateDialog::CalDavCertificateDialog(
    const CalDavClient::UntrustedCertInfo& info, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Untrusted certificate"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* heading = new QLabel(tr("Trust this certificate?"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + kHeadingGrowth);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* explanation = new QLabel(
        tr("%1:%2 presented a TLS certificate that doesn't chain to a trusted root. Compare the "
           "fingerprint with your server's. Once trusted, whoever holds this certificate's "
           "private key can read and change your calendar data.")
            .arg(info.host)
            .arg(info.port),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    PaletteFollower::attach(explanation, [explanation] {
        explanation->setStyleSheet(
            QStringLiteral("color: %1;").arg(Theme::textMuted().name(QColor::HexRgb)));
    });
    layout->addWidget(explanation);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    // Stands in for an empty subject or issuer, so that those rows never look unfilled.
    const QString unknown = tr("(unknown)");
    form->addRow(fieldLabel(tr("Subject"), this),
        valueLabel(info.subject.isEmpty() ? unknown : info.subject, this));
    form->addRow(fieldLabel(tr("Issuer"), this),
        valueLabel(info.issuer.isEmpty() ? unknown : info.issuer, this));
    form->addRow(
        fieldLabel(tr("Valid from"), this), valueLabel(localDate(info.effectiveDate), this));
    form->addRow(fieldLabel(tr("Valid until"), this), valueLabel(localDate(info.expiryDate), this));
    QLabel* fingerprint = valueLabel(CalDavClient::formatFingerprint(info.sha256), this);
    fingerprint->setObjectName(QStringLiteral("fingerprint"));
    fingerprint->setStyleSheet(QStringLiteral("QLabel { font-family: monospace; }"));
    form->addRow(fieldLabel(tr("SHA-256"), this), fingerprint);
    // The row exists only when there are errors; each one gets its own line in a single label.
    if (!info.errors.isEmpty()) {
        QLabel* errors = valueLabel(info.errors.join(u'\n'), this);
        errors->setObjectName(QStringLiteral("errors"));
        form->addRow(fieldLabel(tr("Errors"), this), errors);
    }
    layout->addLayout(form);

    auto* warning = new QLabel(tr("Only trust this certificate if you control the server and "
                                  "recognize the fingerprint. Trusting a malicious certificate "
                                  "gives attackers full access to your calendar data."),
        this);
    warning->setWordWrap(true);
    // The first arg() call fills %1 and %2 together, and the second fills the lowest marker left,
    // %3, which gives "padding: 12px". Both colours are fixed, so the box looks the same in every
    // theme.
    warning->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: %3px; "
                                          "border-radius: 6px; }")
                               .arg(QStringLiteral("#fff7e6"), QStringLiteral("#7a4a00"))
                               .arg(12));
    layout->addWidget(warning);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* trust = buttons->addButton(tr("Trust certificate"), QDialogButtonBox::AcceptRole);
    // An auto-default button becomes the default when it gets focus, and Enter would then trust
    // the certificate. Both flags are off to prevent that.
    trust->setAutoDefault(false);
    trust->setDefault(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    // Needs to be explicit: without a default button, QDialogButtonBox would promote the first one
    // with the accept role, which is the trust button.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    DialogSize::resizeToFit(this, kWidth, kHeight);
}
