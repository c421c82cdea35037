#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>
#include <utility>

// The content-line layer of iCalendar (RFC 5545 3.1 to 3.3): splitting a line
// into name, parameters and value, text escapes, and folding.
namespace ICalLines {

inline constexpr QLatin1String kCrlf("\r\n");
inline constexpr QLatin1String kCalendarHeader("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                               "PRODID:-//Orvessa//Calendar Desktop//EN\r\n");
inline constexpr QLatin1String kCalendarFooter("END:VCALENDAR\r\n");
inline constexpr QLatin1String kBeginEvent("BEGIN:VEVENT");
inline constexpr QLatin1String kEndEvent("END:VEVENT");
inline constexpr QLatin1String kBeginAlarm("BEGIN:VALARM");
inline constexpr QLatin1String kEndAlarm("END:VALARM");

// Whether `s` is `ascii` ignoring the case of ASCII letters; names, parameter
// names and codes of iCalendar are ASCII. Faster than Qt's case folding.
template<typename Ascii> bool equalsNoCase(QStringView s, Ascii ascii)
{
    if (s.size() != ascii.size())
        return false;
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (upper(s[i].unicode()) != upper(QChar(ascii[i]).unicode()))
            return false;
    }
    return true;
}

// One content line split up. The views point into the line.
struct Property
{
    QStringView name;
    QStringView value;
    // Name and value as written (quotes kept), in line order.
    QVarLengthArray<std::pair<QStringView, QStringView>, 6> parameters;

    bool is(QLatin1String n) const { return equalsNoCase(name, n); }

    // The parameter's value as written; when it occurs twice the later one wins.
    std::optional<QStringView> param(QLatin1String key) const
    {
        for (auto it = parameters.crbegin(); it != parameters.crend(); ++it) {
            if (equalsNoCase(it->first, key))
                return it->second;
        }
        return std::nullopt;
    }

    // Whether the parameter `key` has `value`, ignoring case and quotes.
    bool paramIs(QLatin1String key, QLatin1String value) const;
};

// The name ends at the first ';' or ':'; the value starts after the first colon
// that is not inside a quoted parameter value (with an unbalanced quote, after
// the first colon). A line without colon is all name. Parameter pieces without
// a name before their '=' are dropped.
Property splitProperty(QStringView line);

// Index of `ch` at or after `from` outside double-quoted parameter values, or -1.
qsizetype indexOfUnquoted(QStringView s, char16_t ch, qsizetype from);

// A parameter value without the double quotes around it.
QStringView unquoted(QStringView v);

// Resolves \, \; \\ \n \N; any other backslash stays as it is.
QString decodeText(QStringView value);

// Escapes a TEXT value: line breaks, commas, semicolons and backslashes.
QString encodeText(const QString& text);

// A code value (STATUS, PARTSTAT, ACTION, ...) in lower case; the usual ones
// share one string.
QString lowerCode(QStringView v);

// Values written unescaped (UIDs, rules, codes) must not break the line.
QString singleLine(const QString& value);

// A parameter value in double quotes, which it cannot hold itself.
QString quotedParameter(const QString& value);

// A code as a parameter value: upper case, only letters, digits and hyphens.
QString parameterCode(const QString& code);

// A physical line that folds onto the one before it.
bool isContinuation(QStringView line);

// An empty line, or one that still begins with a blank after unfolding (a
// continuation of an empty line). It holds no property, and kept in a stored
// text it would fold onto the line before it when read again.
bool isNoContentLine(QStringView line);

// A line of property `name` ("DTSTART;...", "DTSTART:..." or a bare
// "DTSTART", which the reader reads as one too), ignoring case.
bool isPropertyLine(QStringView line, QLatin1String name);

// A line whose VALUE parameter is DATE.
bool hasDateValue(QStringView line);

// Appends one content line and CRLF, folded so that no physical line is longer
// than 75 octets of UTF-8; a fold never falls inside a character.
void appendFolded(QString& out, QStringView line);

// `text` with every line folded as appendFolded does and CRLF line ends.
QString folded(QStringView text);

// Joins folded lines on the encoded bytes, before they are decoded, so that a
// UTF-8 character split by a fold is whole again. Line ends are kept.
QByteArray unfoldBytes(const QByteArray& bytes);

} // namespace ICalLines
