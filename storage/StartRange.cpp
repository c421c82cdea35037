/*
 * Writes a range as a line of two millisecond instants followed by one calendar id a line, and
 * reads it back. Whatever recall cannot accept gives no range, so a caller needs no other error
 * handling.
 */
#include "storage/StartRange.h"

#include <QFile>

namespace {

// A month grid of six weeks, and the hour a change of clocks adds.
constexpr qint64 kLongestMs = (42LL * 24 + 1) * 3600 * 1000;

} // namespace

namespace StartRange {

bool Range::operator==(const Range& other) const
{
    // Instants are compared, so the same moment in two time zones is equal; calendar ids must also
    // be in the same order.
    return from.toMSecsSinceEpoch() == other.from.toMSecsSinceEpoch()
        && to.toMSecsSinceEpoch() == other.to.toMSecsSinceEpoch()
        && calendarIds == other.calendarIds;
}

QString filePath(const QString& databasePath)
{
    return databasePath + QStringLiteral("-startrange");
}

std::optional<Range> recall(const QString& databasePath)
{
    QFile file(filePath(databasePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Two instants, then one calendar id a line.
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    // split gives at least one element even for an empty file, so first has something to return.
    const QList<QByteArray> instants = lines.first().split(' ');
    bool fromRead = false;
    bool toRead = false;
    const qint64 fromMs = instants.value(0).toLongLong(&fromRead);
    const qint64 toMs = instants.value(1).toLongLong(&toRead);
    // The limit is 1009 hours: 42 days and one hour pass, 43 days (1032 hours) do not. A missing
    // second number fails its conversion.
    if (instants.size() != 2 || !fromRead || !toRead || toMs <= fromMs
        || toMs - fromMs > kLongestMs)
        return std::nullopt;
    Range range { QDateTime::fromMSecsSinceEpoch(fromMs), QDateTime::fromMSecsSinceEpoch(toMs),
        {} };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The line break after the last id leaves an empty piece at the end, which is no id.
        if (!lines.at(i).isEmpty())
            range.calendarIds.append(QString::fromUtf8(lines.at(i)));
    }
    if (range.calendarIds.isEmpty())
        return std::nullopt;
    return range;
}

void remember(const QString& databasePath, const Range& range)
{
    if (!range.from.isValid() || !range.to.isValid())
        return;
    QByteArray text = QByteArray::number(range.from.toMSecsSinceEpoch()) + ' '
        + QByteArray::number(range.to.toMSecsSinceEpoch()) + '\n';
    for (const QString& id : range.calendarIds)
        text += id.toUtf8() + '\n';
    // Torn by a crash, it reads as no range.
    QFile file(filePath(databasePath));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

} // namespace StartRange
