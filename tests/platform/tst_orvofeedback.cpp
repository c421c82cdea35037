/*
 * Checks how feedback leaves the program, either copied to the clipboard or as a mailto link,
 * depending on whether the service URL is empty. initTestCase() sets the display name and version
 * first, because the composed message and the mail subject quote them.
 */
#include "platform/OrvoBuildConfig.h"
#include "platform/OrvoFeedback.h"
#include "platform/OrvoFeedbackWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

class TestOrvoFeedback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void addressComesFromTheBuild();
    void withoutAddressOnlyCopies();
    void mailLinkCarriesTheMessage();
    void oneWindowAtATime();
};

void TestOrvoFeedback::initTestCase()
{
    QApplication::setApplicationDisplayName("Orvessa Calendar");
    QApplication::setApplicationVersion("1.3.7");
}

void TestOrvoFeedback::addressComesFromTheBuild()
{
    const QString address = QString::fromLatin1(OrvoBuildConfig::kFeedbackAddress);
    // An empty build address has to give an empty URL and not a bare "mailto:", since the window
    // has no mail button when its URL is empty.
    QCOMPARE(OrvoFeedback::serviceUrl(),
        address.isEmpty() ? QUrl() : QUrl(QStringLiteral("mailto:") + address));
}

void TestOrvoFeedback::withoutAddressOnlyCopies()
{
    OrvoFeedback::FeedbackWindow window({ "calendar", QUrl() });
    QVERIFY(!window.mailButton());
    QVERIFY(window.mailUrl().isEmpty());
    QVERIFY(!window.copyButton()->isEnabled());

    // The outer spaces have to be trimmed, and a signature with the name and version follows the
    // text.
    window.messageEdit()->setPlainText("  The week view is great.  ");
    QVERIFY(window.copyButton()->isEnabled());
    window.copyButton()->click();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith("The week view is great.\n\n-- \nOrvessa Calendar 1.3.7, Qt "));
    QCOMPARE(copied, window.composedMessage());
}

void TestOrvoFeedback::mailLinkCarriesTheMessage()
{
    OrvoFeedback::FeedbackWindow window({ "calendar", QUrl("mailto:feedback@example.org") });
    QVERIFY(window.mailButton());
    QVERIFY(!window.mailButton()->isEnabled());
    // The text holds &, =, %, ? and #, which would cut or split the query if they were not
    // percent-encoded.
    window.messageEdit()->setPlainText("Tom & Jerry = 100% fine?\nSecond line #2");
    QVERIFY(window.mailButton()->isEnabled());

    const QUrl url = window.mailUrl();
    QCOMPARE(url.scheme(), QString("mailto"));
    QCOMPARE(url.path(), QString("feedback@example.org"));
    const QUrlQuery query(url);
    QCOMPARE(
        query.queryItemValue("subject", QUrl::FullyDecoded), QString("Feedback on calendar 1.3.7"));
    QString body = window.composedMessage();
    // Line breaks in a mailto body are CRLF, while the composed text uses a bare newline.
    body.replace("\n", "\r\n");
    QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), body);
    QCOMPARE(query.queryItems().size(), 2);
}

void TestOrvoFeedback::oneWindowAtATime()
{
    QWidget parent;
    OrvoFeedback::openFeedback({ "calendar", QUrl() }, &parent);
    // The second call with the same parent has to find the first window instead of adding another.
    OrvoFeedback::openFeedback({ "calendar", QUrl() }, &parent);
    const auto windows = parent.findChildren<OrvoFeedback::FeedbackWindow*>();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.first()->isVisible());
    QVERIFY(windows.first()->testAttribute(Qt::WA_DeleteOnClose));
}

QTEST_MAIN(TestOrvoFeedback)
#include "tst_orvofeedback.moc"
