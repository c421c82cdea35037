#pragma once

#include <QDialog>

class AppState;
class QDateEdit;
class QLineEdit;

// Writes the agenda of a date range to a PDF file: the events the views show
// for the active View, one entry each under its day.
class PdfExportDialog : public QDialog
{
    Q_OBJECT

public:
    PdfExportDialog(AppState* appState, QWidget* parent);

private:
    void onAccept();

    AppState* m_appState;
    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    QLineEdit* m_titleEdit = nullptr;
};
