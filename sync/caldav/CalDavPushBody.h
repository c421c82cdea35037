#pragma once

#include "model/Event.h"
#include "model/Task.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The texts a CalDAV push sends, built when the push goes out.
namespace CalDavPushBody {

// One resource of a series: a VCALENDAR with the VEVENT of every live row in
// `rows` (the master first, then its overrides by recurrence id, each from
// its own stored text, or from the record when that text holds no event),
// every VTIMEZONE those texts carry once, and an EXDATE in the master for
// each deleted override, so that its occurrence stays gone. Every VEVENT
// names `uid`; lines end in CRLF. Every TZID the text uses has its VTIMEZONE.
QByteArray eventResource(const QString& uid, const QList<Event>& rows);

// The one task as its writer writes it, with the VTIMEZONE of every TZID.
QByteArray taskResource(const Task& task);

} // namespace CalDavPushBody
