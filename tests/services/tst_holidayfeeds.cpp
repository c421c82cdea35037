/*
 * Compares the holiday catalogue with a table written out here, so a changed name, region, slug or
 * position shows up as a failure. Each table row becomes one run of catalogue(), which finds its
 * feed by position. The remaining tests check that repeated calls agree and that the region
 * functions return their results in catalogue order.
 */
#include "services/holidays/Holidays.h"

#include <QRegularExpression>
#include <QTest>

#include <array>

// The built-in catalogue of public-holiday feeds.
class TestHolidayFeeds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("slug");
        const char* americas = "Americas";
        const char* europe = "Europe";
        const char* asia = "Asia Pacific";
        const char* meAfrica = "Middle East & Africa";
        // The order matters, since the row number is the expected position in the catalogue. The
        // regions hold 5, 8, 6 and 2 entries, which makes the 21 that catalogue() asks for.
        const QList<std::array<const char*, 3>> rows { { "United States", americas, "usa" },
            { "Canada", americas, "canadian" }, { "Mexico", americas, "mexican" },
            { "Brazil", americas, "brazilian" }, { "Argentina", americas, "ar" },
            { "United Kingdom", europe, "uk" }, { "Germany", europe, "german" },
            { "France", europe, "french" }, { "Spain", europe, "spain" },
            { "Italy", europe, "italian" }, { "Netherlands", europe, "dutch" },
            { "Sweden", europe, "swedish" }, { "Poland", europe, "polish" },
            { "Japan", asia, "japanese" }, { "Australia", asia, "australian" },
            { "India", asia, "indian" }, { "South Korea", asia, "south_korea" },
            { "China", asia, "china" }, { "New Zealand", asia, "new_zealand" },
            { "Israel", meAfrica, "jewish" }, { "South Africa", meAfrica, "sa" } };
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i][0]) << i << rows[i][0] << rows[i][1] << rows[i][2];
    }
    // Every entry in order, its URL the fixed template around the slug.
    void catalogue()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, region);
        QFETCH(QString, slug);
        const QList<Holidays::Feed> feeds = Holidays::feeds();
        // The size is checked before at(index), and it also catches an extra feed at the end that
        // no table row would reach.
        QCOMPARE(feeds.size(), 21);
        QCOMPARE(feeds.at(index).name, name);
        QCOMPARE(feeds.at(index).region, region);
        // arg() replaces the lowest place marker, which is %1, and leaves %23 and %40 alone as the
        // percent-encoded # and @. For "uk" the middle part becomes en\.uk%23holiday%40. A second
        // arg() call would overwrite %23.
        const QRegularExpression url(
            QStringLiteral("^https://[a-z0-9.-]+/calendar/ical/en\\.%1%23holiday%40[a-z0-9.-]+/"
                           "public/basic\\.ics$")
                .arg(QRegularExpression::escape(slug)));
        QVERIFY2(url.match(feeds.at(index).url).hasMatch(), qPrintable(feeds.at(index).url));
    }

    void orderAndCopies()
    {
        const QList<Holidays::Feed> feeds = Holidays::feeds();
        QCOMPARE(feeds.first().name, "United States");
        QCOMPARE(feeds.last().name, "South Africa");
        const QList<Holidays::Feed> again = Holidays::feeds();
        for (qsizetype i = 0; i < feeds.size(); ++i) {
            QCOMPARE(again.at(i).name, feeds.at(i).name);
            QCOMPARE(again.at(i).url, feeds.at(i).url);
        }
        // Only the slug differs between two countries' URLs.
        QString uk = feeds.at(5).url;
        QString usa = feeds.at(0).url;
        // Feed 5 is the United Kingdom and feed 0 the United States. After swapping the slug the
        // two URLs have to be equal in every character.
        QCOMPARE(uk.replace(QLatin1String("en.uk%23"), QLatin1String("en.usa%23")), usa);
    }

    void regions()
    {
        // The regions come in the order in which they first appear in the catalogue, not
        // alphabetically. The extra parentheses keep the commas in the braces from splitting the
        // macro's arguments.
        QCOMPARE(Holidays::regions(),
            (QStringList { "Americas", "Europe", "Asia Pacific", "Middle East & Africa" }));
    }

    void feedsForRegion_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Europe") << "Europe"
                                << QStringList { "United Kingdom", "Germany", "France", "Spain",
                                       "Italy", "Netherlands", "Sweden", "Poland" };
        QTest::newRow("Middle East & Africa")
            << "Middle East & Africa" << QStringList { "Israel", "South Africa" };
        // A region has to match as a whole and in the same case. "europe", an empty text and
        // "Asia" for "Asia Pacific" therefore give an empty list and no error.
        QTest::newRow("lower case") << "europe" << QStringList {};
        QTest::newRow("empty") << "" << QStringList {};
        QTest::newRow("part of a name") << "Asia" << QStringList {};
    }
    void feedsForRegion()
    {
        QFETCH(QString, region);
        QFETCH(QStringList, names);
        QStringList found;
        for (const Holidays::Feed& feed : Holidays::feedsForRegion(region))
            found.append(feed.name);
        QCOMPARE(found, names);
    }
};

QTEST_GUILESS_MAIN(TestHolidayFeeds)
#include "tst_holidayfeeds.moc"
