#pragma once

#include <QString>
#include <QUrl>

// Prepares event descriptions for a rich-text label.
namespace DescriptionFormat {

// True when the text holds an HTML tag such as <p>, <br/>, <div> or <a>.
bool looksLikeHtml(const QString& text);

// Strips the boilerplate of Microsoft Teams invitations; any other text comes
// back unchanged. The "Join the meeting now" link becomes a plain join link,
// or goes entirely when the event has its own `conferenceUrl`.
QString clean(const QString& text, const QString& conferenceUrl);

// Wraps bare http and https URLs in links, coloured with `color` unless it is
// empty; URLs inside a tag (an anchor's href, an image's source, any other
// attribute) or inside an anchor's text stay as they are. Trailing
// punctuation (".,;:!?)") stays outside the link.
QString linkifyUrls(const QString& text, const QString& color);

// Whether a link from a description may be opened: http, https and mailto
// only. Existing anchors of HTML descriptions pass through unchanged, so the
// label that shows them asks this before opening anything.
bool isOpenableLink(const QUrl& url);

} // namespace DescriptionFormat
