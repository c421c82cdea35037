#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

// A self-signed certificate for 127.0.0.1 made by the openssl command, with
// its fingerprint as openssl computes it.
class SelfSignedCertificate
{
public:
    // Makes a new key and certificate; false when openssl failed.
    bool create(const QString& commonName = QStringLiteral("127.0.0.1"));

    QString certificatePath() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString keyPath() const { return m_dir.filePath(QStringLiteral("key.pem")); }
    // SHA-256 of the certificate as 64 upper-case hex digits.
    QString sha256() const { return m_sha256; }
    // For a server of the test's own.
    QSslConfiguration serverConfiguration() const;

private:
    QTemporaryDir m_dir;
    QString m_sha256;
};
