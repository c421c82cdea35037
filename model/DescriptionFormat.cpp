#include "model/DescriptionFormat.h"

#include <QRegularExpression>

#include <optional>

namespace {

using Re = QRegularExpression;

Re compiled(const char* pattern, Re::PatternOptions options = Re::NoPatternOption)
{
    Re re(QString::fromLatin1(pattern), options);
    re.optimize();
    return re;
}

// Compiled on first use, once for the life of the process: compiled (and
// optimised) at load, they cost every start about a millisecond before main.
struct Patterns
{
    Re underscoreLine = compiled(R"(^_{3,}\s*$)", Re::MultilineOption);
    Re angleBracketUrl = compiled(R"(<(https?://[^>]+)>)");
    Re needHelpLine = compiled(R"(^.*Need help\?.*$)", Re::MultilineOption);
    Re forOrganizersBlock = compiled(R"(For organizers:[\s\S]*$)");
    Re microsoftTeamsLine = compiled(R"(^Microsoft Teams\s*$)", Re::MultilineOption);
    Re joinMeetingLine = compiled(R"(Join the meeting now<(https://teams\.microsoft\.com/[^>]+)>)");
    Re consecutiveNewlines = compiled(R"(\n{3,})");
    Re trailingWhitespace = compiled(R"([\s]+$)");
    Re htmlTag
        = compiled(R"(<\s*(html|body|div|p|br|table|style|meta|a)\b)", Re::CaseInsensitiveOption);
    Re urlPattern = compiled(R"((https?://[^\s<>"]+))", Re::CaseInsensitiveOption);
};

const Patterns& patterns()
{
    static const Patterns compiledPatterns;
    return compiledPatterns;
}

const QString kTrailingPunctuation = QStringLiteral(".,;:!?)");

// The meeting URL comes from the invitation and may hold anything but ">";
// a double quote in it must not end the href and add attributes.
QString joinLink(QString url)
{
    url.replace(u'"', QStringLiteral("&quot;"));
    return QStringLiteral("<a href=\"%1\">Join Microsoft Teams Meeting</a>\n").arg(url);
}

// Whether a "<" at `at` opens a tag (or a comment, a declaration): a "<" of
// text that no one escaped is followed by neither.
bool opensTag(QStringView text, qsizetype at)
{
    if (at + 1 >= text.size())
        return false;
    const QChar next = text[at + 1];
    return next.isLetter() || next == u'/' || next == u'!' || next == u'?';
}

// Just past the ">" that ends the tag opened at `at`; a ">" inside a quoted
// attribute value does not end it.
qsizetype tagEnd(QStringView text, qsizetype at)
{
    QChar quote;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return text.size();
}

// Whether the tag opens (true) or closes (false) an anchor; nothing for
// any other tag.
std::optional<bool> anchorTag(QStringView tag)
{
    const bool closing = tag.startsWith(u"</");
    QStringView name = tag.mid(closing ? 2 : 1);
    qsizetype length = 0;
    while (length < name.size() && name[length].isLetterOrNumber())
        ++length;
    if (name.left(length).compare(u"a", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return !closing;
}

void linkifyText(QStringView text, const QString& style, QString& out)
{
    qsizetype last = 0;
    const QString owned = text.toString();
    for (auto it = patterns().urlPattern.globalMatch(owned); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart(1);
        out += text.mid(last, start - last);
        last = m.capturedEnd(1);
        const QStringView url = m.capturedView(1);
        qsizetype keep = url.size();
        while (keep > 0 && kTrailingPunctuation.contains(url[keep - 1]))
            --keep;
        const QStringView link = url.left(keep);
        out += QLatin1String("<a href=\"");
        out += link;
        out += u'"';
        out += style;
        out += u'>';
        out += link;
        out += QLatin1String("</a>");
        out += url.mid(keep);
    }
    out += text.mid(last);
}

} // namespace

namespace DescriptionFormat {

bool looksLikeHtml(const QString& text)
{
    return patterns().htmlTag.match(text).hasMatch();
}

QString clean(const QString& text, const QString& conferenceUrl)
{
    if (!text.contains(QLatin1String("Microsoft Teams")))
        return text;

    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (auto it = patterns().joinMeetingLine.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        if (conferenceUrl.isEmpty())
            out += joinLink(m.captured(1));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);

    out.replace(patterns().angleBracketUrl, QStringLiteral("\\1"));
    out.remove(patterns().underscoreLine);
    out.remove(patterns().microsoftTeamsLine);
    out.remove(patterns().needHelpLine);
    out.remove(patterns().forOrganizersBlock);
    out.replace(patterns().consecutiveNewlines, QStringLiteral("\n\n"));
    out.remove(patterns().trailingWhitespace);
    return out.trimmed();
}

QString linkifyUrls(const QString& text, const QString& color)
{
    const QString style
        = color.isEmpty() ? QString() : QStringLiteral(" style=\"color:%1;\"").arg(color);
    QString out;
    out.reserve(text.size() + 64);
    // Only text between tags is linked, and none inside an anchor: a URL in
    // an attribute value (an image's source, a title, a style) stays as it
    // was instead of a link tag landing inside the attribute.
    const QStringView all(text);
    bool inAnchor = false;
    qsizetype textStart = 0;
    qsizetype at = 0;
    while (at < all.size()) {
        const qsizetype open = all.indexOf(u'<', at);
        if (open < 0)
            break;
        if (!opensTag(all, open)) {
            at = open + 1;
            continue;
        }
        const QStringView between = all.mid(textStart, open - textStart);
        if (inAnchor)
            out += between;
        else
            linkifyText(between, style, out);
        const qsizetype end = tagEnd(all, open);
        const QStringView tag = all.mid(open, end - open);
        if (const std::optional<bool> anchor = anchorTag(tag))
            inAnchor = *anchor;
        out += tag;
        textStart = at = end;
    }
    if (inAnchor)
        out += all.mid(textStart);
    else
        linkifyText(all.mid(textStart), style, out);
    return out;
}

bool isOpenableLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

} // namespace DescriptionFormat
