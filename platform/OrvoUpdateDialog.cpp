/*
 * Builds the dialog that announces a newer release, with its notes and a button for its download
 * page where the release has them. The constructor does all the work; afterwards the button box
 * closes the dialog.
 */
#include "platform/OrvoUpdateDialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace OrvoUpdate {

UpdateDialog::UpdateDialog(const Artifact& artifact, const QString& currentVersion,
    const QString& applicationName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Update Available"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(tr("%1 %2 is available. You have version %3.")
                                   .arg(applicationName, artifact.version, currentVersion),
        this);
    // The version text comes from the feed, so it must not be interpreted as rich text.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    if (!artifact.notes.isEmpty()) {
        auto* notes = new QPlainTextEdit(artifact.notes, this);
        notes->setReadOnly(true);
        layout->addWidget(notes);
    }

    auto* buttons = new QDialogButtonBox(this);
    // A release without a web page has a default QUrl, which is invalid; m_download then stays
    // null.
    if (artifact.downloadUrl.isValid()) {
        auto* hint = new QLabel(tr("The download page opens in your web browser."), this);
        hint->setWordWrap(true);
        layout->addWidget(hint);
        m_download = buttons->addButton(tr("Open Download Page"), QDialogButtonBox::AcceptRole);
        // The click comes after the constructor has returned, when the artifact reference may be
        // gone, so the lambda holds a copy.
        const QUrl url = artifact.downloadUrl;
        connect(m_download, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    }
    buttons->addButton(tr("Later"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace OrvoUpdate
