/*
 * Patches and unpacks font files held as byte arrays, reading their big-endian fields by offset.
 * withFamilyRenamed() finds the name table through the font's table directory and overwrites a
 * name where it stands. sfntFromWoff() builds a plain font from a packed one, growing the table
 * directory and the table bodies side by side and joining them at the end. Both prove a range with
 * inside() before they read it.
 */
#include "theme/FontData.h"

#include <QtEndian>

namespace {

constexpr int kTableDirectoryOffset = 12;
constexpr int kTableRecordSize = 16;
constexpr int kNameHeaderSize = 6;
constexpr int kNameRecordSize = 12;
constexpr quint32 kNameTag = 0x6e616d65; // 'name'
constexpr quint16 kMacintoshPlatform = 1;
constexpr quint32 kWoffSignature = 0x774f4646; // 'wOFF'
constexpr int kWoffHeaderSize = 44;
constexpr int kWoffEntrySize = 20;
// Far above any font the program embeds; a table claiming more is no font.
constexpr quint32 kMaxTableSize = 64 * 1024 * 1024;

// Neither this nor read32() checks the range: the caller must have done so. The address may be
// unaligned, as table offsets come from the file.
quint16 read16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 read32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Whether [at, at + length) lies inside the bytes.
bool inside(const QByteArray& bytes, qint64 at, qint64 length)
{
    // The sum is taken in 64 bits, so two 32-bit fields from a file cannot wrap round to a small,
    // passing value.
    return at >= 0 && length >= 0 && at + length <= bytes.size();
}

// The name table's offset and length, or a negative offset.
std::pair<qint64, qint64> nameTable(const QByteArray& font)
{
    if (!inside(font, 0, kTableDirectoryOffset))
        return { -1, 0 };
    const int tables = read16(font, 4);
    for (int i = 0; i < tables; ++i) {
        const qint64 record = kTableDirectoryOffset + qint64(i) * kTableRecordSize;
        if (!inside(font, record, kTableRecordSize))
            break;
        // The first match wins. Offset and length are returned as the file states them; the caller
        // still has to check them.
        if (read32(font, record) == kNameTag)
            return { read32(font, record + 8), read32(font, record + 12) };
    }
    return { -1, 0 };
}

// The name's bytes as a record of that platform stores them: Mac Roman
// (Latin-1 for these names) on the Macintosh platform, UTF-16BE elsewhere.
QByteArray encoded(const QString& name, quint16 platform)
{
    if (platform == kMacintoshPlatform)
        return name.toLatin1();
    // High byte first: "A" becomes 00 41. Two names of equal size thus encode to equally many
    // bytes on either platform.
    QByteArray bytes;
    for (const QChar c : name) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return bytes;
}

void append16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xff));
}

void append32(QByteArray& bytes, quint32 value)
{
    append16(bytes, quint16(value >> 16));
    append16(bytes, quint16(value & 0xffff));
}

// A table's bytes as the font holds them: inflated when packed smaller.
QByteArray tableData(const QByteArray& woff, qint64 at, quint32 packed, quint32 length)
{
    // A packed size above the inflated one is refused, and the size limit holds before
    // qUncompress() is told how much to allocate.
    if (packed > length || length > kMaxTableSize || !inside(woff, at, packed))
        return {};
    if (packed == length)
        return woff.mid(at, length);
    // qUncompress wants the inflated size in front of the zlib stream.
    QByteArray stream;
    append32(stream, length);
    stream += woff.mid(at, packed);
    const QByteArray table = qUncompress(stream);
    // A wrong inflated size gives a null array, which makes sfntFromWoff() give up on the whole
    // font.
    return table.size() == qsizetype(length) ? table : QByteArray();
}

} // namespace

namespace FontData {

QByteArray withFamilyRenamed(QByteArray font, const QString& from, const QString& to)
{
    if (from.size() != to.size() || from.isEmpty())
        return font;
    const auto [table, length] = nameTable(font);
    // Also catches a font without a name table, as inside() refuses the negative offset.
    if (!inside(font, table, length) || length < kNameHeaderSize)
        return font;
    const int count = read16(font, table + 2);
    // String offsets in the records count from this storage area, not from the table's or the
    // file's start.
    const qint64 strings = table + read16(font, table + 4);
    for (int i = 0; i < count; ++i) {
        const qint64 record = table + kNameHeaderSize + qint64(i) * kNameRecordSize;
        if (record + kNameRecordSize > table + length)
            break;
        const quint16 platform = read16(font, record);
        const qint64 size = read16(font, record + 8);
        const qint64 at = strings + read16(font, record + 10);
        // A string outside the table costs only its own record, whereas a record outside it ends
        // the loop, since the later ones lie further out still.
        if (!inside(font, at, size) || at + size > table + length)
            continue;
        const QByteArray oldName = encoded(from, platform);
        const QByteArray newName = encoded(to, platform);
        QByteArray text = font.mid(at, size);
        // Records may share one stored string; after the first has changed it, the others no
        // longer find the old name.
        if (!text.contains(oldName))
            continue;
        text.replace(oldName, newName);
        font.replace(at, size, text);
    }
    return font;
}

QByteArray sfntFromWoff(const QByteArray& woff)
{
    if (!inside(woff, 0, kWoffHeaderSize) || read32(woff, 0) != kWoffSignature)
        return {};
    const int tables = read16(woff, 12);
    if (tables == 0 || !inside(woff, kWoffHeaderSize, qint64(tables) * kWoffEntrySize))
        return {};
    // The directory's binary search fields: ten tables give selector 3, search range 8 * 16 = 128
    // and a remainder of 160 - 128 = 32.
    int selector = 0;
    while ((2 << selector) <= tables)
        ++selector;
    const int searchRange = (1 << selector) * kTableRecordSize;
    QByteArray header;
    append32(header, read32(woff, 4)); // the packed font's own version tag
    append16(header, quint16(tables));
    append16(header, quint16(searchRange));
    append16(header, quint16(selector));
    append16(header, quint16(tables * kTableRecordSize - searchRange));
    QByteArray body;
    // Always a multiple of four (172 for ten tables), so padding the body alone aligns each table
    // in the finished file.
    const qint64 bodyStart = kTableDirectoryOffset + qint64(tables) * kTableRecordSize;
    for (int i = 0; i < tables; ++i) {
        const qint64 entry = kWoffHeaderSize + qint64(i) * kWoffEntrySize;
        const quint32 length = read32(woff, entry + 12);
        const QByteArray table
            = tableData(woff, read32(woff, entry + 4), read32(woff, entry + 8), length);
        // An empty table is valid; only a null result for a table that should hold bytes is a
        // failure.
        if (table.isNull() && length > 0)
            return {};
        append32(header, read32(woff, entry)); // tag
        append32(header, read32(woff, entry + 16)); // checksum
        // Taken before the table is appended, so it is this table's own start. The length beside
        // it leaves out the padding.
        append32(header, quint32(bodyStart + body.size()));
        append32(header, length);
        body += table;
        // Every table starts on a four-byte boundary.
        while (body.size() % 4 != 0)
            body.append('\0');
    }
    return header + body;
}

} // namespace FontData
