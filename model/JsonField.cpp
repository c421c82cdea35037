/*
 * Looks the key up once; a missing key comes back as undefined.
 */
#include "model/JsonField.h"

#include <QJsonValue>

namespace JsonField {

bool hasValue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return !value.isNull() && !value.isUndefined();
}

} // namespace JsonField
