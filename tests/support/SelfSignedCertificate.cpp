/*
 * Has the openssl command write a key and certificate into a temporary folder, then reads the
 * fingerprint back with a second run. create() must succeed before the paths, sha256() or
 * serverConfiguration() are of use, as they all rest on the files it leaves there.
 */
#include "support/SelfSignedCertificate.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

namespace {

QByteArray runOpenssl(const QStringList& arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        qWarning().noquote() << "openssl failed:" << openssl.readAllStandardError();
        return {};
    }
    return openssl.readAllStandardOutput();
}

} // namespace

bool SelfSignedCertificate::create(const QString& commonName)
{
    if (!m_dir.isValid())
        return false;
    // The result is not looked at, since key and certificate go to files; whether the certificate
    // exists decides. -nodes leaves the key without a passphrase, so a server can load it
    // unattended.
    runOpenssl({ QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
        QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
        QStringLiteral("/CN=") + commonName, QStringLiteral("-keyout"), keyPath(),
        QStringLiteral("-out"), certificatePath() });
    if (!QFile::exists(certificatePath()))
        return false;
    // "sha256 Fingerprint=AB:CD:..."
    const QByteArray line = runOpenssl(
        { QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
            QStringLiteral("-sha256"), QStringLiteral("-in"), certificatePath() });
    // Takes what follows the equals sign and drops the colons: "AB:CD" becomes "ABCD". SHA-256 has
    // 32 bytes, hence 64 digits; a failed run leaves an empty string and create() returns false.
    m_sha256 = QString::fromLatin1(line.mid(line.indexOf('=') + 1).trimmed()).remove(u':');
    return m_sha256.size() == 64;
}

QSslConfiguration SelfSignedCertificate::serverConfiguration() const
{
    QFile certificate(certificatePath());
    QFile key(keyPath());
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (certificate.open(QIODevice::ReadOnly))
        configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    // The key type must match the elliptic curve key that create() asks for.
    if (key.open(QIODevice::ReadOnly))
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}
