/*
 * Collects the problems of one sync run and joins them into one text. The parts come in a fixed
 * order, the fatal failure first, and those that do not apply are left out, so a clean run gives
 * an empty string.
 */
#include "sync/common/SyncRunReport.h"

#include <QStringList>

void SyncRunReport::addRefusal(const QString& title, const QString& reason)
{
    // Both values go into one arg() call, so a "%1" or "%2" inside a title is not taken for a
    // placeholder.
    m_refusals.append({ title, tr("\"%1\": %2").arg(title, reason) });
}

QString SyncRunReport::text(const std::function<QString(int)>& slowDown) const
{
    QStringList parts;
    if (!m_fatal.isEmpty())
        parts.append(m_fatal);
    // A single refusal is shown with its reason. Several are listed by title alone: A and B give a
    // count of 2 followed by "A", "B".
    if (m_refusals.size() == 1) {
        parts.append(m_refusals.first().reason);
    } else if (m_refusals.size() > 1) {
        QStringList titles;
        for (const Refusal& refusal : m_refusals)
            titles.append(QStringLiteral("\"%1\"").arg(refusal.title));
        parts.append(tr("%n item(s) could not be synced: %1", nullptr, int(m_refusals.size()))
                         .arg(titles.join(QStringLiteral(", "))));
    }
    // slowDown is called only with a number above zero, and must then be callable.
    if (m_leftForLater > 0)
        parts.append(slowDown(m_leftForLater));
    if (m_failedToSave > 0)
        parts.append(tr(
            "%n event(s) failed to save locally; will retry next sync.", nullptr, m_failedToSave));
    return parts.join(u' ');
}

QString SyncRunReport::notStored(const QString& calendarName)
{
    return tr("The events of \"%1\" could not be stored on this computer.").arg(calendarName);
}
