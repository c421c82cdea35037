#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

// What went wrong in one run of a provider's sync, folded into the run's one
// report: the failure that cut it short, the rows the provider refused (named
// by title), the rows a rate limit kept back and the listed events that could
// not be stored here.
class SyncRunReport
{
    Q_DECLARE_TR_FUNCTIONS(SyncRunReport)

public:
    void setFatal(const QString& reason) { m_fatal = reason; }
    // The row stays pending; `reason` is the provider's word on it.
    void addRefusal(const QString& title, const QString& reason);
    void addLeftForLater() { ++m_leftForLater; }
    void addFailedToSave(int count) { m_failedToSave += count; }

    // Empty for a run that went well. `slowDown` words the rows a rate limit
    // kept back (their number given), in the provider's name.
    QString text(const std::function<QString(int)>& slowDown) const;

    // The failure of a run whose listing could not be stored.
    static QString notStored(const QString& calendarName);

private:
    struct Refusal
    {
        QString title;
        QString reason;
    };

    QString m_fatal;
    QList<Refusal> m_refusals;
    int m_leftForLater = 0;
    int m_failedToSave = 0;
};
