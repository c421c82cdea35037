#include "app/FontWarmUp.h"

#include <QFontDatabase>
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
