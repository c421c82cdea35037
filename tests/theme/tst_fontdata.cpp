/*
 * Checks two conversions on raw font bytes: renaming a family inside a font's name table, and
 * unpacking a WOFF file into a plain font. A tiny font built by hand gives the renaming tests
 * exact bytes to compare, and cut or patched copies of it and of the embedded text font serve as
 * broken input. The two conversions report failure differently: the renaming returns its input
 * unchanged, the unpacking returns an empty array. The embedded fonts are also loaded into Qt's
 * font database, to show that the converted bytes are usable.
 */
#include "theme/FontData.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <QtEndian>

namespace {

// Both names have 14 characters, so one can replace the other in place without moving any offset
// or length. The "other length" row covers a name that does not fit.
const QString kFamily = QStringLiteral("Material Icons");
const QString kOwn = QStringLiteral("Calendar Icons");

// Big-endian fields, as font files hold them.
template<typename Value> void append(QByteArray& bytes, Value value)
{
    const Value big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
}

// Fixes the field width: a bare literal such as 0 would make the template deduce int and write
// four bytes.
void append16(QByteArray& bytes, quint16 value)
{
    append(bytes, value);
}

void append32(QByteArray& bytes, quint32 value)
{
    append(bytes, value);
}

// Writes neither a byte order mark nor a terminator, so 14 characters give 28 bytes.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        append16(bytes, c.unicode());
    return bytes;
}

// A font file of nothing but a name table: one Windows record (UTF-16) and
// one Macintosh record (Latin-1), both naming the family.
QByteArray nameOnlyFont(const QString& family)
{
    const QByteArray windows = utf16(family);
    const QByteArray mac = family.toLatin1();
    QByteArray table;
    append16(table, 0); // format
    append16(table, 2); // records
    // Three 16-bit header fields take 6 bytes and each of the two records takes 12, so the strings
    // begin at byte 30 of the table.
    append16(table, 6 + 2 * 12); // strings start
    // Offsets count from the start of the strings. For "Material Icons" the Windows text fills
    // bytes 0 to 27, and the Macintosh text follows at 28.
    for (const auto& [platform, bytes, offset] :
        { std::tuple { 3, windows, 0 }, std::tuple { 1, mac, int(windows.size()) } }) {
        append16(table, quint16(platform));
        append16(table, platform == 3 ? 1 : 0); // encoding
        append16(table, platform == 3 ? 0x409 : 0); // language
        append16(table, 1); // family name
        append16(table, quint16(bytes.size()));
        append16(table, quint16(offset));
    }
    // The order must match the offsets written above. With 28 and 14 bytes of text the table is 72
    // bytes long.
    table += windows + mac;
    QByteArray font;
    append32(font, 0x00010000);
    append16(font, 1); // tables
    // This and the next two fields are the header's binary search hints, which for a single table
    // are 16, 0 and 0.
    append16(font, 16);
    append16(font, 0);
    append16(font, 0);
    append32(font, 0x6e616d65); // 'name'
    append32(font, 0); // checksum
    // The 12-byte file header and one 16-byte table record come first, so the table starts at byte
    // 28 and a "Material Icons" font is 100 bytes in all.
    append32(font, 12 + 16); // offset
    append32(font, quint32(table.size()));
    return font + table;
}

QByteArray embedded(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray embeddedIconFont()
{
    return embedded(QStringLiteral(":/fonts/MaterialIcons-Regular.otf"));
}

// Plex is embedded as it ships: a WOFF file.
QByteArray embeddedTextFont()
{
    return embedded(QStringLiteral(":/fonts/IBMPlexSans.ttf"));
}

// The glyphs and advances a font gives a line of text.
QList<QPointF> advancesOf(const QByteArray& font)
{
    const QRawFont raw(font, 16);
    const QList<quint32> glyphs
        = raw.glyphIndexesForString(QStringLiteral("Mon Dec 21 – Meeting 11:09 PM ÄÖÜ"));
    QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    // Appending the glyph numbers as points lets one list comparison cover both the choice of
    // glyphs and their widths.
    for (const quint32 glyph : glyphs)
        advances.append(QPointF(glyph, 0));
    return advances;
}

} // namespace

class TestFontData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renamesEveryRecordOfTheFamily()
    {
        const QByteArray renamed
            = FontData::withFamilyRenamed(nameOnlyFont(kFamily), kFamily, kOwn);
        // Comparing whole files also proves that offsets, lengths and the zero checksum stay as
        // they were.
        QCOMPARE(renamed, nameOnlyFont(kOwn));
    }

    // A broken or foreign file comes back as it was, read within its bounds.
    void leavesWhatItCannotReadAlone_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("to");
        const QByteArray whole = nameOnlyFont(kFamily);
        QTest::newRow("empty") << QByteArray() << kOwn;
        // The cuts fall inside successive structures: 10 of the header's 12 bytes, 8 of the table
        // record's 16, then 12 bytes into the name table, halfway through its first record.
        QTest::newRow("header only") << whole.left(10) << kOwn;
        QTest::newRow("table record cut") << whole.left(20) << kOwn;
        QTest::newRow("name table cut") << whole.left(40) << kOwn;
        QTest::newRow("strings cut") << whole.left(whole.size() - 4) << kOwn;
        QByteArray farOffset = whole;
        // The offset field lies 8 bytes into the table record, after tag and checksum. The value
        // is the largest signed 32-bit number, so adding the table's length in that type would
        // overflow and could slip past a bounds check.
        qToBigEndian<quint32>(0x7fffffff, farOffset.data() + 12 + 8);
        QTest::newRow("table beyond the file") << farOffset << kOwn;
        QTest::newRow("other length") << whole << QStringLiteral("Icons");
        QTest::newRow("other family") << nameOnlyFont(QStringLiteral("Material Glyphs")) << kOwn;
    }

    void leavesWhatItCannotReadAlone()
    {
        QFETCH(QByteArray, font);
        QFETCH(QString, to);
        QCOMPARE(FontData::withFamilyRenamed(font, kFamily, to), font);
    }

    // A record whose text lies outside the table stays; the others change.
    void skipsARecordOutsideItsTable()
    {
        QByteArray font = nameOnlyFont(kFamily);
        // Counts 28 bytes to the table, 6 over its header and 10 into the first record, where the
        // text offset is. 0xfff0 is 65520, far beyond a table of 72 bytes.
        qToBigEndian<quint16>(0xfff0, font.data() + 28 + 6 + 10); // the Windows record's text
        const QByteArray result = FontData::withFamilyRenamed(font, kFamily, kOwn);
        // The two records use different encodings, so each search can match just one of them: the
        // Windows text is still the old name, the Macintosh text is the new one.
        QVERIFY(result.contains(utf16(kFamily)));
        QVERIFY(result.contains(kOwn.toLatin1()));
    }

    // The embedded icon font under the program's own family draws its glyphs,
    // whatever copies of it the desktop has.
    void embeddedIconFontLoadsUnderItsOwnFamily()
    {
        const QByteArray font = embeddedIconFont();
        QVERIFY(!font.isEmpty());
        const int id = QFontDatabase::addApplicationFontFromData(
            FontData::withFamilyRenamed(font, kFamily, kOwn));
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList { kOwn });
        // With parentheses instead of braces this line would declare a function.
        const QFontMetrics metrics { QFont(kOwn) };
        QVERIFY(metrics.inFontUcs4(0xE853)); // account_circle
        // QFontInfo tells which font was really matched, whereas QFont would just repeat the name
        // asked for.
        QCOMPARE(QFontInfo(QFont(kOwn)).family(), kOwn);
    }

    // The unpacked font draws the same glyphs with the same advances.
    void unpacksTheEmbeddedTextFont()
    {
        const QByteArray woff = embeddedTextFont();
        QVERIFY(woff.startsWith("wOFF"));
        const QByteArray font = FontData::sfntFromWoff(woff);
        QCOMPARE(qFromBigEndian<quint32>(font.constData()), quint32(0x00010000));
        // Unpacking must enlarge the data, as at least some tables are stored compressed.
        QVERIFY(font.size() > woff.size());
        QCOMPARE(advancesOf(font), advancesOf(woff));
        const int id = QFontDatabase::addApplicationFontFromData(font);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList { "IBM Plex Sans" });
    }

    void refusesABrokenWoff_data()
    {
        QTest::addColumn<QByteArray>("woff");
        const QByteArray whole = embeddedTextFont();
        // The WOFF header takes 44 bytes. The directory entries after it are 20 bytes each: tag,
        // offset, packed length, unpacked length and checksum, at 0, 4, 8, 12 and 16.
        constexpr int kFirstEntry = 44;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no WOFF") << nameOnlyFont(kFamily);
        QTest::newRow("header cut") << whole.left(30);
        QTest::newRow("directory cut") << whole.left(kFirstEntry + 10);
        QTest::newRow("tables cut") << whole.left(whole.size() / 2);
        QByteArray far = whole;
        qToBigEndian<quint32>(0x7ffffff0, far.data() + kFirstEntry + 4);
        QTest::newRow("table beyond the file") << far;
        QByteArray bigger = whole;
        // Sets the packed length to the unpacked length plus one, which the format does not allow.
        qToBigEndian<quint32>(qFromBigEndian<quint32>(whole.constData() + kFirstEntry + 12) + 1,
            bigger.data() + kFirstEntry + 8);
        QTest::newRow("packed above its size") << bigger;
        // The stream of the first table stored packed.
        int entry = kFirstEntry;
        // Equal lengths mean that a table is stored as it is, so the walk stops at the first entry
        // where they differ. It relies on the embedded font having such a table.
        while (qFromBigEndian<quint32>(whole.constData() + entry + 8)
            == qFromBigEndian<quint32>(whole.constData() + entry + 12))
            entry += 20;
        QByteArray garbled = whole;
        const quint32 at = qFromBigEndian<quint32>(whole.constData() + entry + 4);
        // Starting at 2 spares the two-byte zlib header, so the error shows up while inflating and
        // not at the first look at the stream.
        for (quint32 i = 2; i < 12; ++i)
            garbled[at + i] = char(0xa5);
        QTest::newRow("stream garbled") << garbled;
    }

    void refusesABrokenWoff()
    {
        QFETCH(QByteArray, woff);
        QVERIFY(FontData::sfntFromWoff(woff).isEmpty());
    }
};

QTEST_MAIN(TestFontData)
#include "tst_fontdata.moc"
