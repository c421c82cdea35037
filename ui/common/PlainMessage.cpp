/*
 * Shows modal message boxes that block until answered.
 */
#include "ui/common/PlainMessage.h"

namespace PlainMessage {

void show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // The default, AutoText, would render text that looks like HTML.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool ask(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Escape picks the No button, so it returns false.
    return box.exec() == QMessageBox::Yes;
}

} // namespace PlainMessage
