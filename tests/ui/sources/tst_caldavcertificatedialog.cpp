/*
 * Feeds made-up certificate details to the untrusted certificate dialog and checks the text of its
 * rows and which user action accepts it. The tests start from sample(), read rows by their label
 * through valueOf(), and share one widget fixture started before the first of them. The dialog
 * gets its data through the constructor, so each test builds its own and leaves nothing behind for
 * the next.
 */
#include "support/WidgetFixture.h"
#include "ui/common/DialogFixture.h"
#include "ui/sources/CalDavCertificateDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Values picked to expose display mistakes: markup in the names, a time close to midnight UTC, and
// a comma inside the first error, which a comma-joined list would blur.
CalDavClient::UntrustedCertInfo sample()
{
    CalDavClient::UntrustedCertInfo info;
    info.host = QStringLiteral("dav.example.org");
    info.port = 443;
    info.subject = QStringLiteral("<b>dav.example.org</b>");
    info.issuer = QStringLiteral("Example <i>CA</i>");
    // 22:30 UTC on 1 May is expected as 2 May in the dialog, so the check needs a local zone at
    // least an hour and a half ahead of UTC.
    info.effectiveDate = QDateTime(QDate(2024, 5, 1), QTime(22, 30), Qt::UTC);
    info.expiryDate = QDateTime(QDate(2025, 5, 1), QTime(22, 30), Qt::UTC);
    // 16 hex digits four times give the 64 digits of a SHA-256 value.
    info.sha256 = QStringLiteral("0123456789ABCDEF").repeated(4);
    info.errors = { QStringLiteral("The certificate is self-signed, and untrusted"),
        QStringLiteral("The host name did not match any of the valid hosts for this certificate") };
    return info;
}

// The value shown beside a row label.
QString valueOf(QDialog* dialog, const QString& rowLabel)
{
    auto* form = dialog->findChild<QFormLayout*>();
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        if (label && label->text() == rowLabel)
            return qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget())
                ->text();
    }
    // Differs from an empty value, so a test can tell a row that is left out from one that is
    // blank.
    return QStringLiteral("(no row)");
}

} // namespace

class TestCalDavCertificateDialog : public QObject
{
    Q_OBJECT

private:
    WidgetFixture m_widgets;

private Q_SLOTS:
    // Runs once before the tests; if it fails, Qt Test skips them all.
    void initTestCase() { QVERIFY(m_widgets.start()); }
    void showsTheCertificateAsPlainText();
    void missingFieldsAndNoErrors();
    void onlyTrustAccepts_data();
    void onlyTrustAccepts();
    void screenshots();
};

void TestCalDavCertificateDialog::showsTheCertificateAsPlainText()
{
    CalDavCertificateDialog dialog(sample(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Untrusted certificate"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("explanation"))->text(),
        QStringLiteral("dav.example.org:443 presented a TLS certificate that doesn't chain to a "
                       "trusted root. Compare the fingerprint with your server's. Once trusted, "
                       "whoever holds this certificate's private key can read and change your "
                       "calendar data."));
    QCOMPARE(valueOf(&dialog, "Subject"), QStringLiteral("<b>dav.example.org</b>"));
    QCOMPARE(valueOf(&dialog, "Issuer"), QStringLiteral("Example <i>CA</i>"));
    QCOMPARE(valueOf(&dialog, "Valid from"), QStringLiteral("2024-05-02"));
    QCOMPARE(valueOf(&dialog, "Valid until"), QStringLiteral("2025-05-02"));
    const QString fingerprint = valueOf(&dialog, "SHA-256");
    // 64 digits form 32 pairs, joined by 31 colons: 64 + 31 = 95 characters.
    QCOMPARE(fingerprint.size(), 95);
    QCOMPARE(fingerprint.count(u':'), 31);
    QVERIFY(fingerprint.startsWith(QLatin1String("01:23:45:67:89:AB:CD:EF:01")));
    QCOMPARE(valueOf(&dialog, "Errors"),
        QStringLiteral("The certificate is self-signed, and untrusted\nThe host name did not "
                       "match any of the valid hosts for this certificate"));
    // Covers the labels that valueOf() does not look at too: wherever a "<" is shown, the label
    // must not interpret it.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().contains(u'<'))
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

// An empty name is shown as "(unknown)", an invalid date as empty text, and an empty error list
// drops its row.
void TestCalDavCertificateDialog::missingFieldsAndNoErrors()
{
    CalDavClient::UntrustedCertInfo info = sample();
    info.subject.clear();
    info.issuer.clear();
    info.effectiveDate = QDateTime();
    info.errors.clear();
    CalDavCertificateDialog dialog(info, nullptr);
    QCOMPARE(valueOf(&dialog, "Subject"), QStringLiteral("(unknown)"));
    QCOMPARE(valueOf(&dialog, "Issuer"), QStringLiteral("(unknown)"));
    QCOMPARE(valueOf(&dialog, "Valid from"), QString());
    QCOMPARE(valueOf(&dialog, "Errors"), QStringLiteral("(no row)"));
}

// The key is used only when clickTrust is false, so the last row passes 0. Enter is expected to
// reject, so a reflexive key press does not accept the certificate.
void TestCalDavCertificateDialog::onlyTrustAccepts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("clickTrust");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << int(QDialog::Rejected);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << int(QDialog::Rejected);
    QTest::newRow("Trust certificate") << 0 << true << int(QDialog::Accepted);
}

void TestCalDavCertificateDialog::onlyTrustAccepts()
{
    QFETCH(int, key);
    QFETCH(bool, clickTrust);
    QFETCH(int, result);
    CalDavCertificateDialog dialog(sample(), nullptr);
    dialog.show();
    // Until the window is active there may be no focus widget, and the key would not go where a
    // user's key press goes.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (clickTrust)
        QTest::mouseClick(
            FormDriver::pushButton(&dialog, QStringLiteral("Trust certificate")), Qt::LeftButton);
    else
        QTest::keyClick(
            QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key(key));
    QCOMPARE(dialog.result(), result);
    // A dialog's result is Rejected from the start, so the result alone would also pass if the key
    // did nothing. Being hidden proves that the dialog was closed.
    QVERIFY(!dialog.isVisible());
}

// The dialog has to be shown first so that it is laid out when the pictures are taken.
void TestCalDavCertificateDialog::screenshots()
{
    CalDavCertificateDialog dialog(sample(), nullptr);
    dialog.show();
    QVERIFY(
        saveScreenshots(m_widgets.state->theme(), &dialog, QStringLiteral("caldavcertificate")));
}

QTEST_MAIN(TestCalDavCertificateDialog)
#include "tst_caldavcertificatedialog.moc"
