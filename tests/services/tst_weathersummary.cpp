#include "services/weather/DayWeather.h"

#include <QTest>

// The text the views show for a forecast day: the emoji of the WMO code's
// group and the rounded maximum and minimum in the chosen unit.
class TestWeatherSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emojiOfEveryGroup_data()
    {
        const QString sun = QStringLiteral("\u2600\uFE0F");
        const QString partly = QStringLiteral("\u26C5");
        const QString fog = QStringLiteral("\U0001F32B\uFE0F");
        const QString showers = QStringLiteral("\U0001F326\uFE0F");
        const QString rain = QStringLiteral("\U0001F327\uFE0F");
        const QString snow = QStringLiteral("\U0001F328\uFE0F");
        const QString thunder = QStringLiteral("\u26C8\uFE0F");
        const QString cloud = QStringLiteral("\u2601\uFE0F");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("emoji");
        QTest::newRow("clear") << QList<int> { 0 } << sun;
        QTest::newRow("partly cloudy") << QList<int> { 1, 2, 3 } << partly;
        QTest::newRow("fog") << QList<int> { 45, 48 } << fog;
        QTest::newRow("drizzle and showers")
            << QList<int> { 51, 53, 55, 56, 57, 80, 81, 82 } << showers;
        QTest::newRow("rain") << QList<int> { 61, 63, 65, 66, 67 } << rain;
        QTest::newRow("snow") << QList<int> { 71, 73, 75, 77, 85, 86 } << snow;
        QTest::newRow("thunder") << QList<int> { 95, 96, 99 } << thunder;
        QTest::newRow("unlisted") << QList<int> { -1, 4, 44, 46, 47, 49, 50, 52, 54, 58, 60, 62, 64,
            68, 70, 72, 74, 76, 78, 79, 83, 84, 87, 94, 97, 98, 100, 1000 }
                                  << cloud;
    }
    void emojiOfEveryGroup()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, emoji);
        for (int code : codes) {
            Weather::DayWeather day;
            day.weatherCode = code;
            QVERIFY2(day.emoji() == emoji, qPrintable(QString::number(code)));
        }
    }

    void summary_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        const QString rain = QStringLiteral("\U0001F327\uFE0F ");
        QTest::newRow("celsius") << 61 << 18.4 << 9.6 << "C" << rain + "18°/10°";
        QTest::newRow("fahrenheit") << 61 << 18.4 << 9.6 << "F" << rain + "65°/49°";
        QTest::newRow("half away from zero") << 61 << 2.5 << -2.5 << "C" << rain + "3°/-3°";
        QTest::newRow("no minus zero") << 61 << 0.4 << -0.4 << "C" << rain + "0°/0°";
        QTest::newRow("lower-case f is Celsius") << 61 << 18.4 << 9.6 << "f" << rain + "18°/10°";
        QTest::newRow("empty unit is Celsius") << 61 << 18.4 << 9.6 << "" << rain + "18°/10°";
        QTest::newRow("frost in fahrenheit") << 61 << -17.5 << -40.0 << "F" << rain + "1°/-40°";
        QTest::newRow("sun") << 0 << 30.0 << 20.0 << "C" << QStringLiteral("\u2600\uFE0F 30°/20°");
    }
    void summary()
    {
        QFETCH(int, code);
        QFETCH(double, maximum);
        QFETCH(double, minimum);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        const Weather::DayWeather day { QDate(2024, 6, 3), maximum, minimum, code };
        QCOMPARE(Weather::formatSummary(day, unit), text);
    }
};

QTEST_GUILESS_MAIN(TestWeatherSummary)
#include "tst_weathersummary.moc"
