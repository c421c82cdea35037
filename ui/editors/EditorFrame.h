#pragma once

#include <QString>

class AppState;
class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The frame the event and task editors share: a column with 16 px margins
// and 12 px spacing, a bold heading, a muted hint, a form with right-aligned
// labels, and a footer of a hairline and OK and Cancel.
namespace EditorFrame {

// An editor closes the open detail card when it opens.
void closeCards(AppState* state);

QVBoxLayout* column(QDialog* dialog);
QLabel* heading(const QString& text, QWidget* parent);
QLabel* hint(const QString& text, QWidget* parent);
QFormLayout* form();
// Appends a stretch, the hairline and the buttons; Cancel rejects the
// dialog, OK (reading `okText`) is for the caller to connect.
QDialogButtonBox* footer(QVBoxLayout* column, QDialog* dialog, const QString& okText);

} // namespace EditorFrame
