/*
 * Packs a sync position into one string and reads it back. text() writes the link, then "#window="
 * and the UTC times split by "/"; read() undoes this and gives an empty Cursor for what it can't
 * parse.
 */
#include "sync/microsoft/DeltaCursor.h"

namespace Microsoft::DeltaCursor {
namespace {

// The window, and when the cursor was stored, ride on the link as a
// fragment, which is never sent.
const QString kMark = QStringLiteral("#window=");
const QString kFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
constexpr int kMonthsBack = 6;
constexpr int kMonthsAhead = 24;
constexpr int kMonthsLeft = 12;

QDateTime readTime(const QString& text)
{
    if (text.size() != 16 || text[8] != u'T' || !text.endsWith(u'Z'))
        return {};
    const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(9, 6), QStringLiteral("HHmmss"));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace

Cursor window(const QDateTime& now)
{
    const QDateTime utc = now.toUTC();
    return { QString(), utc.addMonths(-kMonthsBack), utc.addMonths(kMonthsAhead), QDateTime() };
}

Cursor read(const QString& stored)
{
    const qsizetype mark = stored.lastIndexOf(kMark);
    // A mark at 0 means an empty link, as in a cursor fresh from window(), and counts as no
    // cursor.
    if (mark <= 0)
        return {};
    const QStringList bounds = stored.mid(mark + kMark.size()).split(u'/');
    // value() gives an empty string for an absent part, so a text with two times still reads, with
    // storedAt invalid.
    Cursor cursor { stored.left(mark), readTime(bounds.value(0)), readTime(bounds.value(1)),
        readTime(bounds.value(2)) };
    return cursor.isValid() && cursor.from < cursor.to ? cursor : Cursor {};
}

QString text(const Cursor& cursor)
{
    QString stored = cursor.deltaLink + kMark + cursor.from.toUTC().toString(kFormat) + u'/'
        + cursor.to.toUTC().toString(kFormat);
    if (cursor.storedAt.isValid())
        stored += u'/' + cursor.storedAt.toUTC().toString(kFormat);
    return stored;
}

bool isRunningOut(const Cursor& cursor, const QDateTime& now)
{
    // A window begun on 1 January 2024 ends on 1 January 2026, so this turns true just after 1
    // January 2025.
    return now.toUTC().addMonths(kMonthsLeft) > cursor.to;
}

} // namespace Microsoft::DeltaCursor
