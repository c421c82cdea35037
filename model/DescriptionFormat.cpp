#include "model/DescriptionFormat.h"

#include <QRegularExpression>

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

bool alreadyLinked(const QString& text, qsizetype start)
{
    if (start >= 6 && QStringView(text).mid(start - 6, 6).contains(u"href="))
        return true;
    if (start < 2)
        return false;
    const QStringView before = QStringView(text).mid(start - 2, 2);
    return before == u"\">" || before == u"'>";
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
    qsizetype last = 0;
    for (auto it = patterns().urlPattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart(1);
        out += QStringView(text).mid(last, start - last);
        last = m.capturedEnd(1);
        QStringView url = m.capturedView(1);
        if (alreadyLinked(text, start)) {
            out += url;
            continue;
        }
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
    out += QStringView(text).mid(last);
    return out;
}

bool isOpenableLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

} // namespace DescriptionFormat
