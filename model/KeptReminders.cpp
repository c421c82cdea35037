/*
 * Pairs each requested offset with the first unused earlier reminder that has the same offset.
 */
#include "model/KeptReminders.h"

QList<Reminder> KeptReminders::rebuild(
    const QList<Reminder>& previous, const QList<int>& minutes, bool anchorUnchanged)
{
    // Keeps one earlier reminder from serving two equal offsets: with minutes 10, 10 and a single
    // previous 10, the second is fresh.
    QList<bool> used(previous.size(), false);
    QList<Reminder> result;
    result.reserve(minutes.size());
    for (const int m : minutes) {
        qsizetype match = -1;
        for (qsizetype i = 0; anchorUnchanged && i < previous.size() && match < 0; ++i) {
            if (!used[i] && previous[i].minutes_before == m)
                match = i;
        }
        if (match >= 0) {
            used[match] = true;
            result.append(previous[match]);
            continue;
        }
        Reminder fresh;
        fresh.minutes_before = m;
        result.append(fresh);
    }
    return result;
}
