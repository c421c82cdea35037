#pragma once

#include "ui/common/CalendarChoice.h"

#include <QDialog>

class QComboBox;

// Asks which writable calendar receives the events of an iCalendar file.
class IcsImportChooser : public QDialog
{
    Q_OBJECT

public:
    // `calendars` in display order; `preferredId` is preselected when
    // listed, else the first default calendar, else the first one.
    IcsImportChooser(const QList<CalendarChoice::Entry>& calendars, const QString& preferredId,
        int eventCount, const QString& fileName, QWidget* parent);

    QString chosenCalendarId() const;

private:
    QComboBox* m_calendars;
};
