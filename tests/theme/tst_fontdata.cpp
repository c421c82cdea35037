#include "theme/FontData.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>
#include <QtEndian>

namespace {

const QString kFamily = QStringLiteral("Material Icons");
const QString kOwn = QStringLiteral("Calendar Icons");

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
    append16(table, 6 + 2 * 12); // strings start
    for (const auto& [platform, bytes, offset] :
        { std::tuple { 3, windows, 0 }, std::tuple { 1, mac, int(windows.size()) } }) {
        append16(table, quint16(platform));
        append16(table, platform == 3 ? 1 : 0); // encoding
        append16(table, platform == 3 ? 0x409 : 0); // language
        append16(table, 1); // family name
        append16(table, quint16(bytes.size()));
        append16(table, quint16(offset));
    }
    table += windows + mac;
    QByteArray font;
    append32(font, 0x00010000);
    append16(font, 1); // tables
    append16(font, 16);
    append16(font, 0);
    append16(font, 0);
    append32(font, 0x6e616d65); // 'name'
    append32(font, 0); // checksum
    append32(font, 12 + 16); // offset
    append32(font, quint32(table.size()));
    return font + table;
}

QByteArray embeddedIconFont()
{
    QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.otf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        QCOMPARE(renamed, nameOnlyFont(kOwn));
    }

    // A broken or foreign file comes back as it was, read within its bounds.
    void leavesWhatItCannotReadAlone_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("to");
        const QByteArray whole = nameOnlyFont(kFamily);
        QTest::newRow("empty") << QByteArray() << kOwn;
        QTest::newRow("header only") << whole.left(10) << kOwn;
        QTest::newRow("table record cut") << whole.left(20) << kOwn;
        QTest::newRow("name table cut") << whole.left(40) << kOwn;
        QTest::newRow("strings cut") << whole.left(whole.size() - 4) << kOwn;
        QByteArray farOffset = whole;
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
        qToBigEndian<quint16>(0xfff0, font.data() + 28 + 6 + 10); // the Windows record's text
        const QByteArray result = FontData::withFamilyRenamed(font, kFamily, kOwn);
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
        const QFontMetrics metrics { QFont(kOwn) };
        QVERIFY(metrics.inFontUcs4(0xE853)); // account_circle
        QCOMPARE(QFontInfo(QFont(kOwn)).family(), kOwn);
    }
};

QTEST_MAIN(TestFontData)
#include "tst_fontdata.moc"
