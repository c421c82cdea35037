#pragma once

#include <QString>
#include <QStringList>

// The empty database of the current schema, made while the program is built
// by running its migrations (make-empty-database) and compiled into the
// application, so that a first start writes the finished schema at once
// instead of running every migration.
namespace SchemaTemplate {

// Whether this program carries it: the application does, the tests of the
// migrations do not.
bool isAvailable();
// Writes it as a new file at `path`, readable by the user alone whatever the
// umask, whole or not at all: it is written and flushed without a name, then
// linked into place, which never replaces a file that is there. False when
// nothing was written; the caller then makes the schema itself.
bool writeNew(const QString& path);
// writeNew where the program carries the template and no file is at `path`.
bool writeWhereMissing(const QString& path);
// The statements that date the rows the migrations wrote (the versions'
// applied_at, the built-in View) to the time they run instead of the build's.
QStringList datingStatements();

} // namespace SchemaTemplate
