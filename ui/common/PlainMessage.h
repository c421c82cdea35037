#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes whose text is shown exactly as given: names, addresses and
// reasons that come from servers or users never turn into markup.
namespace PlainMessage {

// One OK button; returns when the box is closed.
void show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// Yes and No, No the default; true for Yes.
bool ask(QWidget* parent, const QString& title, const QString& text);

} // namespace PlainMessage
