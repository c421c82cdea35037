#pragma once

#include <QJsonObject>
#include <QString>

// Presence tests on JSON objects from servers.
namespace JsonField {

// True when the object has the key with a value that is neither null nor
// undefined; an empty string, false and 0 are values.
bool hasValue(const QJsonObject& object, const QString& key);

} // namespace JsonField
