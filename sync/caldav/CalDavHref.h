#pragma once

#include <QString>
#include <QUrl>

// Names of the resources the program creates on a server.
namespace CalDavHref {

// "<uid>.ics" when the UID is safe as a path segment as it stands (letters,
// digits and ._~@- only, not starting with "."); otherwise a fresh UUID names
// the resource, since "urn:uuid:…", "/", "?", "#", "%" or a space would
// change the path or be read differently by the server.
QString resourceName(const QString& uid);

// The URL of a new resource of that UID inside the calendar collection.
QUrl resourceUrl(const QUrl& calendar, const QString& uid);

} // namespace CalDavHref
