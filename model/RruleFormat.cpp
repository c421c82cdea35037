/*
 * Turns a recurrence rule or a reminder offset into a short phrase. A rule is split once into its
 * key=value parts, from which up to three fragments are built: how often, on which days, and until
 * when. A day or end fragment that yields nothing drops out of the phrase. No state is kept
 * between calls apart from the constant weekday table.
 */
#include "model/RruleFormat.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QStringList>

#include <cstdlib>
#include <utility>

namespace {

// Both in minutes, the unit of a reminder offset.
constexpr int kHour = 60;
constexpr int kDay = 1440;

QString separator()
{
    return QStringLiteral(" \u00B7 ");
}

QStringList pieces(const QString& text, QChar sep)
{
    // Skipping empty parts lets a trailing ";" or a doubled comma pass without producing a piece.
    return text.split(sep, Qt::SkipEmptyParts);
}

// "1TH" -> (1, "TH"), "-2fr" -> (-2, "FR"), "MO" -> (0, "MO").
std::pair<int, QString> splitByDay(const QString& item)
{
    qsizetype pos = 0;
    if (pos < item.size() && (item[pos] == u'+' || item[pos] == u'-'))
        ++pos;
    // isDigit also accepts digits of other scripts, so the bound keeps the number to ASCII.
    while (pos < item.size() && item[pos].isDigit() && item[pos].unicode() < 128)
        ++pos;
    const QString number = item.left(pos);
    // Zero means that no ordinal was given; a lone sign also ends up as 0, because toInt fails on
    // it.
    return { number.isEmpty() ? 0 : number.toInt(), item.mid(pos).toUpper() };
}

QString dayName(const QString& code)
{
    // The table holds the untranslated names and translate runs on each call, so a language change
    // takes effect without rebuilding it.
    static const QHash<QString, const char*> kMap {
        { QStringLiteral("MO"), QT_TRANSLATE_NOOP("RruleFormat", "Mon") },
        { QStringLiteral("TU"), QT_TRANSLATE_NOOP("RruleFormat", "Tue") },
        { QStringLiteral("WE"), QT_TRANSLATE_NOOP("RruleFormat", "Wed") },
        { QStringLiteral("TH"), QT_TRANSLATE_NOOP("RruleFormat", "Thu") },
        { QStringLiteral("FR"), QT_TRANSLATE_NOOP("RruleFormat", "Fri") },
        { QStringLiteral("SA"), QT_TRANSLATE_NOOP("RruleFormat", "Sat") },
        { QStringLiteral("SU"), QT_TRANSLATE_NOOP("RruleFormat", "Sun") },
    };
    const QString upper = code.toUpper();
    const auto it = kMap.constFind(upper);
    // An unknown code is shown as it stands, in upper case.
    return it == kMap.cend() ? upper : QCoreApplication::translate("RruleFormat", *it);
}

QString daySuffixed(int n)
{
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3: 12 gives "12th", but 22 gives
    // "22nd".
    if (n >= 11 && n <= 13)
        return QObject::tr("%1th").arg(n);
    switch (n % 10) {
    case 1:
        return QObject::tr("%1st").arg(n);
    case 2:
        return QObject::tr("%1nd").arg(n);
    case 3:
        return QObject::tr("%1rd").arg(n);
    default:
        return QObject::tr("%1th").arg(n);
    }
}

QString ordinalLabel(int n)
{
    switch (n) {
    case 1:
        return QObject::tr("first");
    case 2:
        return QObject::tr("second");
    case 3:
        return QObject::tr("third");
    case 4:
        return QObject::tr("fourth");
    case 5:
        return QObject::tr("fifth");
    case -1:
        return QObject::tr("last");
    case -2:
        return QObject::tr("second-to-last");
    default:
        break;
    }
    if (n < 1)
        return QObject::tr("%1th-from-last").arg(std::abs(n));
    return daySuffixed(n);
}

QString head(const QString& freq, int interval)
{
    struct Head
    {
        const char* freq;
        const char* once; // interval 1
        const char* every; // any other interval
    };
    // tr receives these texts through a variable, where the translation tools cannot find them;
    // the NOOP macros mark them for extraction in the context tr looks up.
    static constexpr Head kHeads[] = {
        { "DAILY", QT_TRANSLATE_NOOP("QObject", "Repeats daily"),
            QT_TRANSLATE_NOOP("QObject", "Every %1 days") },
        { "WEEKLY", QT_TRANSLATE_NOOP("QObject", "Repeats weekly"),
            QT_TRANSLATE_NOOP("QObject", "Every %1 weeks") },
        { "MONTHLY", QT_TRANSLATE_NOOP("QObject", "Repeats monthly"),
            QT_TRANSLATE_NOOP("QObject", "Every %1 months") },
        { "YEARLY", QT_TRANSLATE_NOOP("QObject", "Repeats yearly"),
            QT_TRANSLATE_NOOP("QObject", "Every %1 years") },
    };
    for (const Head& h : kHeads) {
        if (freq == QLatin1String(h.freq))
            return interval == 1 ? QObject::tr(h.once) : QObject::tr(h.every).arg(interval);
    }
    // A missing or unlisted frequency still gets a general phrase.
    return QObject::tr("Repeats");
}

// Monthly rules show one day: the first BYDAY item, else the first month day.
QString monthlyDayPart(const QString& byDay, const QString& byMonthDay)
{
    // BYDAY wins over BYMONTHDAY, even when it holds nothing but commas. "2TU" becomes "on the
    // second Tue", and a plain "MO" just "Mon".
    if (!byDay.isEmpty()) {
        const QStringList items = pieces(byDay, u',');
        if (items.isEmpty())
            return {};
        const auto [n, code] = splitByDay(items.first().trimmed());
        if (n == 0)
            return dayName(code);
        return QObject::tr("on the %1 %2").arg(ordinalLabel(n), dayName(code));
    }
    const QStringList days = pieces(byMonthDay, u',');
    if (days.isEmpty())
        return {};
    const int n = days.first().toInt();
    // Month days counted from the end (negative), zero and unreadable numbers give no fragment.
    return n > 0 ? QObject::tr("on the %1").arg(daySuffixed(n)) : QString();
}

QString weekdayList(const QString& byDay)
{
    QStringList names;
    for (const QString& item : pieces(byDay, u',')) {
        // Only the weekday is kept, so "1MO, WE" reads "Mon, Wed"; trimming allows the blank after
        // the comma.
        const QString code = splitByDay(item.trimmed()).second;
        // An item of blanks alone survives the split and is dropped here.
        if (!code.isEmpty())
            names.append(dayName(code));
    }
    return names.join(QStringLiteral(", "));
}

QString endPart(const QString& count, const QString& until)
{
    // COUNT takes precedence: when it is present UNTIL is not consulted, even if the count is zero
    // or unreadable.
    if (!count.isEmpty()) {
        const int n = count.toInt();
        return n > 0 ? QObject::tr("%n time(s)", nullptr, n) : QString();
    }
    if (until.isEmpty())
        return {};
    const qsizetype t = until.indexOf(u'T');
    // Only the date as written counts, with no zone conversion: "20250131T235959Z" gives "until
    // Jan 31, 2025".
    const QDate date = QDate::fromString(t > 0 ? until.left(t) : until, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return {};
    // The C locale keeps the month name English whatever the user's locale is.
    return QObject::tr("until %1").arg(QLocale::c().toString(date, QStringLiteral("MMM d, yyyy")));
}

} // namespace

namespace RruleFormat {

QString humanReadable(const QString& rrule)
{
    if (rrule.isEmpty())
        return {};

    QString freq, interval, byDay, byMonthDay, count, until;
    for (const QString& piece : pieces(rrule, u';')) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0)
            continue;
        // Keys match in any letter case, and when one is repeated the last value wins.
        const QString key = piece.left(eq).toUpper();
        const QString value = piece.mid(eq + 1);
        if (key == u"FREQ")
            freq = value.toUpper();
        else if (key == u"INTERVAL")
            interval = value;
        else if (key == u"BYDAY")
            byDay = value;
        else if (key == u"BYMONTHDAY")
            byMonthDay = value;
        else if (key == u"COUNT")
            count = value;
        else if (key == u"UNTIL")
            until = value;
    }

    // A rule without INTERVAL repeats at every step, hence the default of 1.
    QString text = head(freq, interval.isEmpty() ? 1 : interval.toInt());
    const QString days
        = freq == u"MONTHLY" ? monthlyDayPart(byDay, byMonthDay) : weekdayList(byDay);
    const QString end = endPart(count, until);
    // An empty part adds no separator either.
    for (const QString& part : { days, end }) {
        if (!part.isEmpty())
            text += separator() + part;
    }
    return text;
}

QString humanReadableReminder(int minutes)
{
    // An alarm after the start (a trigger of PT15M) has a negative offset.
    if (minutes < 0) {
        // Widened before negating, since the smallest int has no positive counterpart.
        const qint64 after = -qint64(minutes);
        if (after < kHour)
            return QObject::tr("%1 min after the start").arg(after);
        if (after < kDay)
            return QObject::tr("%1 hour(s) after the start").arg(after / kHour);
        return QObject::tr("%1 day(s) after the start").arg(after / kDay);
    }
    if (minutes == 0)
        return QObject::tr("At time of event");
    if (minutes < kHour)
        return QObject::tr("%1 min before").arg(minutes);
    if (minutes < kDay)
        return QObject::tr("%1 hour(s) before").arg(minutes / kHour);
    // Integer division shows whole units only: 1500 minutes reads as 1 day.
    return QObject::tr("%1 day(s) before").arg(minutes / kDay);
}

} // namespace RruleFormat
