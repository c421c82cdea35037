#include "app/FontListWarmUp.h"
#include "app/FontWarmUp.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

// The warm-up runs before the application object exists, as main() starts it.
class TestFontWarmUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A start takes from the warm-up what a test (no warm-up) prepares itself:
    // the text font unpacked, the icon font under the program's own family.
    void warmUpGivesWhatTheCallerWouldPrepare()
    {
        const FontWarmUp::Fonts here = FontWarmUp::take();
        QVERIFY(here.text.startsWith(QByteArray::fromHex("00010000")));
        const int icons = QFontDatabase::addApplicationFontFromData(here.icons);
        QCOMPARE(QFontDatabase::applicationFontFamilies(icons), QStringList { "Calendar Icons" });

        FontWarmUp::Fonts warmed;
        {
            const FontWarmUp warmUp;
            warmed = FontWarmUp::take();
            // Taken once: a second caller prepares its own.
            QCOMPARE(FontWarmUp::take().text, here.text);
        }
        QCOMPARE(warmed.text, here.text);
        QCOMPARE(warmed.icons, here.icons);
    }

    // A start that hands its command to the running instance never takes the
    // fonts: the warm-up still ends before the process does.
    void untakenWarmUpEnds()
    {
        {
            const FontWarmUp warmUp;
        }
        QVERIFY(!FontWarmUp::take().text.isEmpty());
    }

    // Registering a font has Qt list the fonts again: the list made on the
    // warm-up's thread holds the program's fonts, and text measured here
    // while that thread runs measures as it does once it has ended.
    void fontListMadeAheadHoldsTheProgramsFonts()
    {
        const int text = QFontDatabase::addApplicationFontFromData(FontWarmUp::take().text);
        const QStringList families = QFontDatabase::applicationFontFamilies(text);
        QVERIFY(!families.isEmpty());
        QFont font(families.first());
        font.setPixelSize(15);
        font.setBold(true);
        qreal during = 0;
        {
            const FontListWarmUp list;
            during = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Mon Dec 21"));
        }
        QVERIFY(QFontDatabase::families().contains(families.first()));
        QVERIFY(during > 0);
        QCOMPARE(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Mon Dec 21")), during);
    }
};

int main(int argc, char* argv[])
{
    const FontWarmUp early;
    QGuiApplication app(argc, argv);
    // The program's own warm-up, taken as the application object takes it.
    if (FontWarmUp::take().text.isEmpty())
        return 1;
    TestFontWarmUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontwarmup.moc"
