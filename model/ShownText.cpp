/*
 * Prepares text for display; the helpers cut first and escape afterwards, so a cut cannot split an
 * entity or a doubled ampersand.
 */
#include "model/ShownText.h"

namespace ShownText {

QString cut(const QString& text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // One place is reserved for the ellipsis: a limit of 2000 keeps at most 1999 characters.
    qsizetype end = qMax<qsizetype>(0, maxChars - 1);
    // Never half a surrogate pair.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

QString html(const QString& text)
{
    return cut(text).toHtmlEscaped();
}

QString menu(const QString& text)
{
    QString shown = cut(text);
    shown.replace(u'&', QLatin1String("&&"));
    return shown;
}

QString toolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(html(text));
}

} // namespace ShownText
