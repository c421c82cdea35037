/*
 * Builds the list of calendars that can be written to and loads it into a combo box. The entries
 * from writable go to fill, which keeps their order and stores each calendar's id as item data, so
 * a selection is matched by id and not by label.
 */
#include "ui/common/CalendarChoice.h"

#include "app/AppState.h"
#include "model/Account.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "theme/Theme.h"

#include <QCollator>
#include <QComboBox>
#include <QHash>

#include <algorithm>

QList<CalendarChoice::Entry> CalendarChoice::writable(
    AppState* state, bool forTasks, bool visibleOnly)
{
    QList<Entry> entries;
    if (!state || !state->calendars())
        return entries;
    QHash<QString, QString> accountNames;
    if (state->accounts()) {
        for (const Account& account : state->accounts()->getAll())
            accountNames.insert(account.id, account.name);
    }
    for (const Calendar& calendar : state->calendars()->getAll()) {
        // The task check applies only when forTasks is set; read-only calendars are dropped in
        // either case.
        if ((visibleOnly && !calendar.is_visible) || calendar.is_read_only
            || (forTasks && !calendar.supportsTasks()))
            continue;
        const QString account = accountNames.value(calendar.account_id);
        entries.append({ account.isEmpty() ? calendar.name
                                           : QStringLiteral("%1 / %2").arg(account, calendar.name),
            calendar });
    }
    // Compares whole labels by the rules of the default locale, so accented letters sort where a
    // reader expects them.
    QCollator collator;
    std::sort(entries.begin(), entries.end(), [&collator](const Entry& a, const Entry& b) {
        return collator.compare(a.label, b.label) < 0;
    });
    return entries;
}

void CalendarChoice::fill(QComboBox* combo, const QList<Entry>& entries, const QString& preferred)
{
    combo->clear();
    int defaultIndex = -1;
    for (const Entry& entry : entries) {
        // The count before adding is the index this entry is about to get; later defaults are
        // ignored.
        if (defaultIndex < 0 && entry.calendar.is_default)
            defaultIndex = combo->count();
        combo->addItem(
            Theme::calendarDotIcon(entry.calendar.color), entry.label, entry.calendar.id);
    }
    // An id that is not listed gives -1, just as an empty one does, and falls through to the
    // default calendar. With neither, the combo stays on its first entry.
    const int preferredIndex = preferred.isEmpty() ? -1 : combo->findData(preferred);
    if (preferredIndex >= 0)
        combo->setCurrentIndex(preferredIndex);
    else if (defaultIndex >= 0)
        combo->setCurrentIndex(defaultIndex);
}
