#pragma once

#include "support/ServerProcess.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class SelfSignedCertificate;

// A real Radicale (python3 -m radicale) on 127.0.0.1 with htpasswd users, each
// owning only its own collections, on storage in a temporary folder.
class RadicaleServer
{
public:
    enum class Passwords { Plain, Apr1 };

    // Before start.
    void addUser(const QString& user, const QString& password);
    // Rights from this Radicale rights file (read again on every request)
    // instead of each user owning only their own collections.
    void setRightsFile(const QString& path) { m_rightsFile = path; }
    // Over TLS when a certificate is given. False when it did not come up.
    bool start(Passwords passwords = Passwords::Plain, const SelfSignedCertificate* tls = nullptr);
    void stop() { m_process.stop(); }

    QUrl url(const QString& path = QStringLiteral("/")) const;
    // Creates a calendar collection as another device would (curl MKCALENDAR).
    bool makeCalendar(const QString& user, const QString& password, const QString& path,
        const QString& displayName, const QString& color, const QStringList& components);
    QString output() { return m_process.output(); }
    qint64 processId() const { return m_process.processId(); }

private:
    QTemporaryDir m_dir;
    QList<QPair<QString, QString>> m_users;
    ServerProcess m_process;
    bool m_tls = false;
    QString m_rightsFile;
};
