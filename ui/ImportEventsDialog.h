#pragma once

#include "model/Calendar.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;

// Asks which writable calendar receives the events of an iCalendar file.
class ImportEventsDialog : public QDialog
{
    Q_OBJECT

public:
    // `calendars` with their labels, in display order; `preselectedId` becomes
    // current when listed.
    ImportEventsDialog(const QList<std::pair<Calendar, QString>>& calendars,
        const QString& preselectedId, int eventCount, const QString& fileName, QWidget* parent);

    QString chosenCalendarId() const;

private:
    QComboBox* m_calendars;
};
