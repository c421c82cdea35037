#pragma once

#include <QByteArray>
#include <QString>

// Edits of font files held in memory.
namespace FontData {

// The font with every name record that holds `from` holding `to` there
// instead (both of one length, so no offset moves); the font unchanged when
// the names differ in length or the file is no readable TrueType/OpenType
// font. The desktop may carry its own copies of an embedded font under the
// same family (a WOFF2 among them, which costs a decompression on every
// start): a family of the program's own is always the embedded file.
QByteArray withFamilyRenamed(QByteArray font, const QString& from, const QString& to);

// The TrueType/OpenType font that a WOFF file packs, its tables inflated;
// empty when `woff` is no readable WOFF file. FreeType inflates a WOFF file
// each time it opens one, and Qt opens an embedded font twice before its
// first glyph: once to list it, once to draw.
QByteArray sfntFromWoff(const QByteArray& woff);

} // namespace FontData
