#include "theme/FontData.h"

#include <QtEndian>

namespace {

constexpr int kTableDirectoryOffset = 12;
constexpr int kTableRecordSize = 16;
constexpr int kNameHeaderSize = 6;
constexpr int kNameRecordSize = 12;
constexpr quint32 kNameTag = 0x6e616d65; // 'name'
constexpr quint16 kMacintoshPlatform = 1;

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
    QByteArray bytes;
    for (const QChar c : name) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return bytes;
}

} // namespace

namespace FontData {

QByteArray withFamilyRenamed(QByteArray font, const QString& from, const QString& to)
{
    if (from.size() != to.size() || from.isEmpty())
        return font;
    const auto [table, length] = nameTable(font);
    if (!inside(font, table, length) || length < kNameHeaderSize)
        return font;
    const int count = read16(font, table + 2);
    const qint64 strings = table + read16(font, table + 4);
    for (int i = 0; i < count; ++i) {
        const qint64 record = table + kNameHeaderSize + qint64(i) * kNameRecordSize;
        if (record + kNameRecordSize > table + length)
            break;
        const quint16 platform = read16(font, record);
        const qint64 size = read16(font, record + 8);
        const qint64 at = strings + read16(font, record + 10);
        if (!inside(font, at, size) || at + size > table + length)
            continue;
        const QByteArray oldName = encoded(from, platform);
        const QByteArray newName = encoded(to, platform);
        QByteArray text = font.mid(at, size);
        if (!text.contains(oldName))
            continue;
        text.replace(oldName, newName);
        font.replace(at, size, text);
    }
    return font;
}

} // namespace FontData
