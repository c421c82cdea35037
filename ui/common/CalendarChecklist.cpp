/*
 * Turns calendars into checkable rows, and ticked rows into JSON text and back. The entries from
 * sortedCalendars go through addRow into a list; tickedIds later collects the ids that toJson
 * writes and parseIds reads. The id stored in each row ties it to its calendar, so two rows may
 * share a label. Rows start unticked, so a caller restoring a selection ticks the items that
 * addRow returns.
 */
#include "ui/common/CalendarChecklist.h"

#include "app/AppState.h"
#include "model/Account.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "theme/Theme.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>

#include <algorithm>

namespace CalendarChecklist {

QList<Entry> sortedCalendars(AppState* state, bool visibleOnly)
{
    if (!state || !state->calendars())
        return {};
    // Account names are gathered once, so each calendar below needs just a hash lookup; an unknown
    // account id yields an empty name.
    QHash<QString, QString> accountNames;
    if (state->accounts()) {
        for (const Account& account : state->accounts()->getAll())
            accountNames.insert(account.id, account.name);
    }
    struct Keyed
    {
        Entry entry;
        QString account;
    };
    QList<Keyed> keyed;
    for (const Calendar& calendar : state->calendars()->getAll()) {
        if (visibleOnly && !calendar.is_visible)
            continue;
        const QString account = accountNames.value(calendar.account_id);
        const QString label = account.isEmpty()
            ? calendar.name
            : QStringLiteral("%1 / %2").arg(account, calendar.name);
        keyed.append({ { calendar, label }, account });
    }
    // An empty account name sorts first, so accounts "beta", "" and "Alpha" come out as "",
    // "Alpha", "beta". The stable sort keeps the repository's order for calendars whose names
    // differ only in case.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int byAccount = a.account.compare(b.account, Qt::CaseInsensitive);
        if (byAccount != 0)
            return byAccount < 0;
        return a.entry.calendar.name.compare(b.entry.calendar.name, Qt::CaseInsensitive) < 0;
    });
    QList<Entry> entries;
    entries.reserve(keyed.size());
    for (Keyed& item : keyed)
        entries.append(std::move(item.entry));
    return entries;
}

QListWidgetItem* addRow(QListWidget* list, const Entry& entry)
{
    auto* item = new QListWidgetItem(Theme::calendarDotIcon(entry.calendar.color), entry.label);
    item->setData(Qt::UserRole, entry.calendar.id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    list->addItem(item);
    return item;
}

QStringList tickedIds(const QListWidget* list)
{
    QStringList ids;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toString());
    }
    return ids;
}

QStringList parseIds(const QString& json)
{
    // Text that fails to parse gives a null document, whose array() is empty. The array
    // ["a","b","a",5] becomes "a", "b" and an empty string.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    QStringList ids;
    for (const QJsonValue& value : document.array()) {
        const QString id = value.toString();
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QString toJson(const QStringList& ids)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

} // namespace CalendarChecklist
