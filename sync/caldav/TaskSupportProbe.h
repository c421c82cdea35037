#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class CalDavClient;

// Proves that a CalDAV calendar takes tasks: stores a throw-away to-do in it
// and deletes it again.
namespace TaskSupportProbe {

struct Result
{
    bool accepted = false; // the server stored the to-do
    int status = 0; // of the PUT
    QString error; // transport error of the PUT
    // Set when the to-do could not be deleted again: the reason, and where
    // it was left.
    QString leftOver;
    QUrl resource;
};

// The to-do's address: inside the calendar's collection, whether or not its
// URL ends in "/".
QUrl resourceUrl(const QUrl& calendarUrl, const QString& name);

// Runs over `client` (which carries credentials and pin); `done` runs once,
// later, unless the client is destroyed first.
void run(CalDavClient* client, const QUrl& calendarUrl, std::function<void(const Result&)> done);

} // namespace TaskSupportProbe
