/*
 * Converts between lists and JSON array text, with one shared parser and one shared writer behind
 * the string and the integer pair. Reading never reports an error: unusable text gives an empty
 * list.
 */
#include "storage/JsonList.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace {

QJsonArray parseArray(const QString& json)
{
    if (json.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Malformed text gives a null document, which is no array either, so it ends here too.
    return document.isArray() ? document.array() : QJsonArray();
}

QString compact(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

namespace JsonList {

QString fromStrings(const QStringList& values)
{
    return compact(QJsonArray::fromStringList(values));
}

QStringList toStrings(const QString& json)
{
    QStringList values;
    const QJsonArray array = parseArray(json);
    // The empty entry keeps later elements at their positions: ["a",5,"b"] reads as "a", "", "b".
    for (const QJsonValue& element : array)
        values.append(element.isString() ? element.toString() : QString());
    return values;
}

QString fromInts(const QList<int>& values)
{
    QJsonArray array;
    for (int value : values)
        array.append(value);
    return compact(array);
}

QList<int> toInts(const QString& json)
{
    QList<int> values;
    const QJsonArray array = parseArray(json);
    for (const QJsonValue& element : array) {
        if (!element.isDouble())
            continue;
        const double number = element.toDouble();
        // The range is tested before the cast, which is undefined for a double outside int. 15.0
        // gives 15, while 1.5 and 3000000000 give 0.
        const bool wholeInt = std::trunc(number) == number
            && number >= std::numeric_limits<int>::min()
            && number <= std::numeric_limits<int>::max();
        values.append(wholeInt ? static_cast<int>(number) : 0);
    }
    return values;
}

} // namespace JsonList
