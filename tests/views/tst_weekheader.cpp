#include "model/Clock.h"
#include "services/weather/Service.h"
#include "storage/PreferencesRepository.h"
#include "support/LocalHttpServer.h"
#include "theme/Theme.h"
#include "views/AllDayStrip.h"
#include "views/ViewFixture.h"
#include "views/WeekHeader.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The header of day names over the week and multi-day timelines: each name
// stands over the timeline column of its day at any width, today is bold, the
// text takes the theme's colour, the height follows the lines and the font,
// and the forecast adds its line.
namespace {

const QDate kToday(2024, 9, 11); // a Wednesday
const QString kPath = QStringLiteral("/v1/forecast");

QJsonObject forecast()
{
    QJsonArray time, maxima, minima, codes;
    for (int i = -3; i < 7; ++i) {
        time.append(kToday.addDays(i).toString(Qt::ISODate));
        maxima.append(22.4 - i);
        minima.append(12.6 - i);
        codes.append(i % 2 ? 61 : 2);
    }
    return { { "timezone", "Europe/Berlin" },
        { "daily",
            QJsonObject { { "time", time }, { "temperature_2m_max", maxima },
                { "temperature_2m_min", minima }, { "weather_code", codes } } } };
}

// The horizontal extent of the pixels of `rect` that differ from its top-left
// corner, where no text is.
std::pair<int, int> inkSpan(const QImage& image, const QRect& rect)
{
    const QRgb background = image.pixel(rect.topLeft());
    int left = rect.right() + 1;
    int right = rect.left() - 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return { left, right };
}

// The darkness of the text in `rect`: how far its pixels lie from the
// background, summed.
qint64 ink(const QImage& image, const QRect& rect)
{
    const QColor background = image.pixelColor(rect.topLeft());
    qint64 sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            sum += std::abs(image.pixelColor(x, y).lightness() - background.lightness());
    }
    return sum;
}

// The pixel of `rect` farthest from the background: a glyph's full stem.
QColor strongestInk(const QImage& image, const QRect& rect)
{
    const int background = image.pixelColor(rect.topLeft()).lightness();
    QColor strongest = image.pixelColor(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (std::abs(colour.lightness() - background)
                > std::abs(strongest.lightness() - background))
                strongest = colour;
        }
    }
    return strongest;
}

int heightOfLabel(const QString& text, const QFont& font)
{
    QLabel label(text);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    return label.sizeHint().height();
}

} // namespace

class TestWeekHeader : public QObject
{
    Q_OBJECT

private:
    ViewFixture m_fixture;

    std::unique_ptr<WeekView> shownView(bool week, int width)
    {
        auto view = std::make_unique<WeekView>(m_fixture.state.get(), week);
        view->setAnchorDate(kToday);
        view->resize(width, 700);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Clock::setFixedNow(QDateTime(kToday, QTime(9, 0), Qt::LocalTime).toUTC());
        QVERIFY(m_fixture.start());
        m_fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }

    void cleanupTestCase() { Clock::setFixedNow(std::nullopt); }

    // Both edges of every name's column fall in the timeline column a double
    // click there opens an event on, and the painted text is centred between
    // them, also where the width leaves pixels over. The all-day strip above
    // has the timeline's width, so its columns are the timeline's too.
    void namesStandOverTheirTimelineColumns_data()
    {
        QTest::addColumn<bool>("week");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("width");
        QTest::newRow("week, wide") << true << 7 << 1300;
        QTest::newRow("week, pixels over") << true << 7 << 1003;
        QTest::newRow("week, default centre") << true << 7 << 760;
        QTest::newRow("ten days") << false << 10 << 1187;
        QTest::newRow("three days") << false << 3 << 901;
    }
    void namesStandOverTheirTimelineColumns()
    {
        QFETCH(bool, week);
        QFETCH(int, days);
        QFETCH(int, width);
        m_fixture.state->setWeekHorizon(days);
        const auto view = shownView(week, width);
        QVERIFY(view);
        WeekHeader* header = view->header();
        WeekTimelineWidget* timeline = view->timeline();
        QCOMPARE(header->dayTexts().size(), days);
        QCOMPARE(timeline->dayCount(), days);
        QTRY_COMPARE(view->allDayStrip()->width(), timeline->width());

        QSignalSpy slots(timeline, &WeekTimelineWidget::emptySlotActivated);
        const QImage image = header->grab().toImage();
        const int y = timeline->height() / 2;
        for (int i = 0; i < days; ++i) {
            const QRect column = header->columnRect(i);
            QVERIFY(column.width() > 0);
            for (const int x : { column.left(), column.right() }) {
                const QPoint at
                    = timeline->mapFrom(view.get(), header->mapTo(view.get(), QPoint(x, 0)));
                QTest::mouseDClick(timeline, Qt::LeftButton, {}, QPoint(at.x(), y));
                QCOMPARE(slots.size(), 1);
                QCOMPARE(slots.takeFirst().first().toDate(), timeline->weekStart().addDays(i));
            }
            const auto [left, right] = inkSpan(image, column);
            QVERIFY2(left < right, qPrintable(header->dayTexts().at(i)));
            QVERIFY2(std::abs((left + right) - (column.left() + column.right())) <= 3,
                qPrintable(QStringLiteral("%1: ink %2-%3 in %4-%5")
                               .arg(i)
                               .arg(left)
                               .arg(right)
                               .arg(column.left())
                               .arg(column.right())));
        }
        m_fixture.state->setWeekHorizon(7);
    }

    // Three columns of the same text: the bold one carries clearly more ink,
    // and the text takes the theme's text colour in either mode.
    void todayIsBoldInTheThemesTextColour_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    void todayIsBoldInTheThemesTextColour()
    {
        QFETCH(QString, mode);
        m_fixture.state->theme()->setMode(mode);
        const QString text = QStringLiteral("Wed\nSep 11");
        WeekHeader header;
        header.setDays({ text, text, text }, 1);
        header.resize(360, header.sizeHint().height());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        const QImage image = header.grab().toImage();
        const qint64 regular = ink(image, header.columnRect(0));
        QVERIFY(regular > 0);
        QCOMPARE(ink(image, header.columnRect(2)), regular);
        QVERIFY2(ink(image, header.columnRect(1)) > regular * 6 / 5,
            qPrintable(QStringLiteral("%1 against %2")
                           .arg(ink(image, header.columnRect(1)))
                           .arg(regular)));
        const QColor stem = strongestInk(image, header.columnRect(1));
        const QColor expected = Theme::textPrimary();
        QVERIFY2(std::abs(stem.red() - expected.red()) <= 16
                && std::abs(stem.green() - expected.green()) <= 16
                && std::abs(stem.blue() - expected.blue()) <= 16,
            qPrintable(stem.name() + QStringLiteral(" against ") + expected.name()));
        m_fixture.state->theme()->setMode(QStringLiteral("light"));
    }

    // The header is as high as a centred label of its lines was, and its
    // layout follows when a line comes or the font grows.
    void heightFollowsTheLinesAndTheFont()
    {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* header = new WeekHeader(&page);
        header->setContentsMargins(64, 8, 0, 8);
        layout->addWidget(header);
        layout->addStretch(1);
        const QString twoLines = QStringLiteral("Mon\nSep 9");
        const QString threeLines = twoLines + QStringLiteral("\n22°/12°");
        header->setDays({ twoLines, twoLines }, -1);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(header->height(), heightOfLabel(twoLines, header->font()) + 16);
        QVERIFY(header->sizeHint().width() < 100);

        header->setDays({ twoLines, threeLines }, 0);
        QTRY_COMPARE(header->height(), heightOfLabel(threeLines, header->font()) + 16);

        const int before = header->height();
        QFont larger = header->font();
        larger.setPointSize(larger.pointSize() * 2);
        header->setFont(larger);
        QTRY_VERIFY(header->height() > before * 3 / 2);
        QCOMPARE(header->focusPolicy(), Qt::NoFocus);
    }

    // With a forecast every name gains the day's summary as a third line and
    // the header grows by it.
    void forecastAddsALine()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.on("GET", kPath, LocalHttpServer::Response::json(200, forecast()));
        qputenv("WEATHER_FORECAST_URL", server.url(kPath).toString().toUtf8());
        const auto view = shownView(true, 1300);
        QVERIFY(view);
        WeekHeader* header = view->header();
        const int twoLines = header->height();

        PreferencesRepository* preferences = m_fixture.state->preferences();
        preferences->setBool(QStringLiteral("weather/enabled"), true);
        preferences->set(QStringLiteral("weather/location_lat"), QStringLiteral("52.52437"));
        preferences->set(QStringLiteral("weather/location_lng"), QStringLiteral("13.41053"));
        preferences->set(QStringLiteral("weather/unit"), QStringLiteral("C"));
        view->rebuildHeader();
        QTRY_VERIFY(header->dayTexts().at(2).endsWith(QStringLiteral("22°/13°")));
        QCOMPARE(header->dayTexts().at(2).count(QLatin1Char('\n')), 2);
        QCOMPARE(header->boldDay(), 2);
        QTRY_VERIFY(header->height() >= twoLines + header->fontMetrics().lineSpacing());
        QCOMPARE(server.requestsTo(kPath).size(), 1);
        QVERIFY(saveScreenshots(
            m_fixture.state->theme(), view.get(), QStringLiteral("views-week-forecast")));

        preferences->setBool(QStringLiteral("weather/enabled"), false);
        qunsetenv("WEATHER_FORECAST_URL");
    }
};

QTEST_MAIN(TestWeekHeader)
#include "tst_weekheader.moc"
