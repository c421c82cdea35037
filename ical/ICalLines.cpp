/*
 * Splits, unescapes, escapes and folds iCalendar content lines with functions that keep no state.
 * On the way in, octets are unfolded first, a whole line is then split by splitProperty, and its
 * pieces go through unquoted, decodeText or lowerCode. On the way out, values are escaped or
 * filtered first and the finished line is folded last, because a fold may fall anywhere between
 * two characters. The views that come back point into the caller's text, which must outlive them.
 */
#include "ical/ICalLines.h"

namespace {

// RFC 5545 3.1: content lines should not be longer than 75 octets.
constexpr qsizetype kMaxLineOctets = 75;

// The UTF-8 length of the code point that starts at `i` (a surrogate pair
// counts as one code point of four octets), and its length in UTF-16 units.
std::pair<int, int> codePointAt(QStringView s, qsizetype i)
{
    const char16_t c = s[i].unicode();
    if (c < 0x80)
        return { 1, 1 };
    if (c < 0x800)
        return { 2, 1 };
    // A high surrogate without its partner falls through to three octets and one unit, so the walk
    // still moves on.
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode()))
        return { 4, 2 };
    return { 3, 1 };
}

} // namespace

namespace ICalLines {

bool Property::paramIs(QLatin1String key, QLatin1String expected) const
{
    // param gives the value with its quotes, so VALUE="date" matches DATE only once they are taken
    // off. A missing parameter matches nothing.
    const auto v = param(key);
    return v && equalsNoCase(unquoted(*v), expected);
}

qsizetype indexOfUnquoted(QStringView s, char16_t ch, qsizetype from)
{
    // Counting starts outside quotes, so `from` must not lie within a quoted value.
    bool quoted = false;
    for (qsizetype i = from; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'"')
            quoted = !quoted;
        else if (c == ch && !quoted)
            return i;
    }
    return -1;
}

Property splitProperty(QStringView line)
{
    Property p;
    qsizetype i = 0;
    while (i < line.size() && line[i] != u';' && line[i] != u':')
        ++i;
    if (i == line.size()) {
        p.name = line;
        return p;
    }
    qsizetype colon = i;
    if (line[i] == u';') {
        colon = indexOfUnquoted(line, u':', i);
        // With X;A="b:c the quote never closes and no unquoted colon is found; the plain search
        // then gives A the value "b and the property the value c.
        if (colon < 0)
            colon = line.indexOf(u':', i);
        if (colon < 0) {
            p.name = line;
            return p;
        }
        const QStringView parameters = line.sliced(i, colon - i);
        qsizetype pos = 0;
        while (pos < parameters.size()) {
            // `pos` rests on a ';', at first the one after the name, so each piece starts one
            // further. A trailing ';' gives an empty piece, which has no '=' and is dropped.
            const qsizetype start = pos + 1;
            qsizetype end = indexOfUnquoted(parameters, u';', start);
            if (end < 0)
                end = parameters.size();
            const QStringView piece = parameters.sliced(start, end - start);
            const qsizetype eq = piece.indexOf(u'=');
            if (eq > 0)
                p.parameters.append({ piece.first(eq), piece.sliced(eq + 1) });
            pos = end;
        }
    }
    p.name = line.first(i);
    p.value = line.sliced(colon + 1);
    return p;
}

QStringView unquoted(QStringView v)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one,
    // which would ask for a length of -1.
    if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
        return v.sliced(1, v.size() - 2);
    return v;
}

QString decodeText(QStringView value)
{
    qsizetype escape = value.indexOf(u'\\');
    if (escape < 0)
        return value.toString();
    QString out;
    out.reserve(value.size());
    qsizetype from = 0;
    while (escape >= 0 && escape + 1 < value.size()) {
        out.append(value.sliced(from, escape - from));
        const char16_t n = value[escape + 1].unicode();
        if (n == u',' || n == u';' || n == u'\\') {
            out.append(QChar(n));
            from = escape + 2;
        } else if (n == u'n' || n == u'N') {
            out.append(u'\n');
            from = escape + 2;
        } else {
            // Any other backslash stays, and the character after it is read normally.
            out.append(u'\\');
            from = escape + 1;
        }
        escape = value.indexOf(u'\\', from);
    }
    out.append(value.sliced(from));
    return out;
}

QString encodeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\r':
            // CRLF is one break, so its LF is skipped here. CR, LF and CRLF are all written as \n,
            // and decodeText gives a plain LF back for each.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append(QLatin1String("\\n"));
            break;
        case u'\n':
            out.append(QLatin1String("\\n"));
            break;
        case u',':
            out.append(QLatin1String("\\,"));
            break;
        case u';':
            out.append(QLatin1String("\\;"));
            break;
        case u'\\':
            out.append(QLatin1String("\\\\"));
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QString lowerCode(QStringView v)
{
    // An entry is returned as it stands, so it must be in lower case here. A code that is not
    // listed gets the same result below, only in a string of its own.
    static const QString kShared[] = {
        QStringLiteral("confirmed"),
        QStringLiteral("tentative"),
        QStringLiteral("cancelled"),
        QStringLiteral("needs-action"),
        QStringLiteral("in-process"),
        QStringLiteral("completed"),
        QStringLiteral("accepted"),
        QStringLiteral("declined"),
        QStringLiteral("delegated"),
        QStringLiteral("display"),
        QStringLiteral("audio"),
        QStringLiteral("email"),
        QStringLiteral("individual"),
        QStringLiteral("group"),
        QStringLiteral("resource"),
        QStringLiteral("room"),
        QStringLiteral("chair"),
        QStringLiteral("req-participant"),
        QStringLiteral("opt-participant"),
    };
    for (const QString& code : kShared) {
        if (equalsNoCase(v, QStringView(code)))
            return code;
    }
    return v.toString().toLower();
}

QString singleLine(const QString& value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString out = value;
    out.remove(u'\r');
    out.remove(u'\n');
    return out;
}

QString quotedParameter(const QString& value)
{
    QString out = singleLine(value);
    // A quote inside would close the value early, and a ';' or ':' after it would then be read as
    // a separator.
    out.remove(u'"');
    return u'"' + out + u'"';
}

QString parameterCode(const QString& code)
{
    QString out;
    // Filtering comes after the change to upper case: "x_y;z" becomes XYZ. The result is empty
    // when no character passes.
    for (const QChar c : code.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-')
            out.append(c);
    }
    return out;
}

bool isContinuation(QStringView line)
{
    return !line.isEmpty() && (line.front() == u' ' || line.front() == u'\t');
}

bool isNoContentLine(QStringView line)
{
    return line.isEmpty() || isContinuation(line);
}

// The length test must come first, since taking the prefix needs a line at least that long. The
// character after the name decides too: DTENDED:1 is no DTEND line.
bool isPropertyLine(QStringView line, QLatin1String name)
{
    // A bare name is the property with an empty value to the reader.
    return line.size() >= name.size() && equalsNoCase(line.first(name.size()), name)
        && (line.size() == name.size() || line[name.size()] == u':' || line[name.size()] == u';');
}

bool hasDateValue(QStringView line)
{
    // Only the parameter counts, not the look of the value: DTSTART:20240105 gives false.
    return splitProperty(line).paramIs(QLatin1String("VALUE"), QLatin1String("DATE"));
}

// Expects a single unfolded line; a line break inside it would be counted and written like any
// other character.
void appendFolded(QString& out, QStringView line)
{
    // Three octets per unit at the most: a short line needs no counting.
    if (line.size() * 3 <= kMaxLineOctets) {
        out.append(line);
        out.append(kCrlf);
        return;
    }
    qsizetype octets = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size();) {
        const auto [length, units] = codePointAt(line, i);
        // Tested before the code point is added, so one that does not fit moves whole to the next
        // line. For 100 ASCII letters the first line takes 75, and the second holds the blank and
        // the other 25.
        if (octets + length > kMaxLineOctets) {
            out.append(line.sliced(start, i - start));
            out.append(QLatin1String("\r\n "));
            start = i;
            octets = 1; // the blank that starts the continuation
        }
        octets += length;
        i += units;
    }
    out.append(line.sliced(start));
    out.append(kCrlf);
}

QString folded(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 64 + 2);
    for (QStringView line : text.tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Drops blank lines, and also the empty piece that follows the last line break.
        if (!line.isEmpty())
            appendFolded(out, line);
    }
    return out;
}

QByteArray unfoldBytes(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    QByteArray out;
    // Start of the octets not copied yet. A fold moves it to 2 or more, so 0 at the end means that
    // none was found and the input can be returned as it is.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        // CRLF, LF or a lone CR, followed by a blank or a tab: a fold.
        qsizetype next = i + 1;
        if (c == '\r' && next < size && data[next] == '\n')
            ++next;
        if (next < size && (data[next] == ' ' || data[next] == '\t')) {
            if (out.isEmpty())
                out.reserve(size);
            out.append(data + runStart, i - runStart);
            runStart = next + 1;
        }
        // Goes on after the whole line break. Otherwise the LF of a CRLF fold would be taken for a
        // second fold, with `runStart` already past it and a negative length to copy.
        i = next - 1;
    }
    if (runStart == 0)
        return bytes;
    out.append(data + runStart, size - runStart);
    return out;
}

} // namespace ICalLines
