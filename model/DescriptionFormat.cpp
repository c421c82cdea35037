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

// Compiled once for the life of the process.
const Re kUnderscoreLine = compiled(R"(^_{3,}\s*$)", Re::MultilineOption);
const Re kAngleBracketUrl = compiled(R"(<(https?://[^>]+)>)");
const Re kNeedHelpLine = compiled(R"(^.*Need help\?.*$)", Re::MultilineOption);
const Re kForOrganizersBlock = compiled(R"(For organizers:[\s\S]*$)");
const Re kMicrosoftTeamsLine = compiled(R"(^Microsoft Teams\s*$)", Re::MultilineOption);
const Re kJoinMeetingLine
    = compiled(R"(Join the meeting now<(https://teams\.microsoft\.com/[^>]+)>)");
const Re kConsecutiveNewlines = compiled(R"(\n{3,})");
const Re kTrailingWhitespace = compiled(R"([\s]+$)");
const Re kHtmlTag
    = compiled(R"(<\s*(html|body|div|p|br|table|style|meta|a)\b)", Re::CaseInsensitiveOption);
const Re kUrlPattern = compiled(R"((https?://[^\s<>"]+))", Re::CaseInsensitiveOption);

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
    return kHtmlTag.match(text).hasMatch();
}

QString clean(const QString& text, const QString& conferenceUrl)
{
    if (!text.contains(QLatin1String("Microsoft Teams")))
        return text;

    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (auto it = kJoinMeetingLine.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        if (conferenceUrl.isEmpty())
            out += joinLink(m.captured(1));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);

    out.replace(kAngleBracketUrl, QStringLiteral("\\1"));
    out.remove(kUnderscoreLine);
    out.remove(kMicrosoftTeamsLine);
    out.remove(kNeedHelpLine);
    out.remove(kForOrganizersBlock);
    out.replace(kConsecutiveNewlines, QStringLiteral("\n\n"));
    out.remove(kTrailingWhitespace);
    return out.trimmed();
}

QString linkifyUrls(const QString& text, const QString& color)
{
    const QString style
        = color.isEmpty() ? QString() : QStringLiteral(" style=\"color:%1;\"").arg(color);
    QString out;
    out.reserve(text.size() + 64);
    qsizetype last = 0;
    for (auto it = kUrlPattern.globalMatch(text); it.hasNext();) {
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
