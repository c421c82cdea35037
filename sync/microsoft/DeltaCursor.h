#pragma once

#include <QDateTime>
#include <QString>

// Where a Microsoft calendar's sync stands, as its `delta_sync_token` holds
// it: the whole delta link of the last round, and the window of the view the
// rounds follow (from six months back to two years ahead of when the window
// began). Graph carries the window inside its links; it is kept beside the
// link so that the program knows when to begin a new one: with less than a
// year of it ahead.
namespace Microsoft::DeltaCursor {

struct Cursor
{
    QString deltaLink; // empty: no round yet, or a new window to begin
    QDateTime from;
    QDateTime to;
    // When it was stored: its age, which the calendar row's updated_at does
    // not tell (sync bookkeeping leaves that alone). Invalid when unknown.
    QDateTime storedAt;

    bool isValid() const { return !deltaLink.isEmpty() && from.isValid() && to.isValid(); }
};

// The window a first round begins at `now`.
Cursor window(const QDateTime& now);
// What `delta_sync_token` holds; an unreadable text is no cursor.
Cursor read(const QString& stored);
QString text(const Cursor& cursor);
// Less than a year of the window lies ahead of `now`.
bool isRunningOut(const Cursor& cursor, const QDateTime& now);

} // namespace Microsoft::DeltaCursor
