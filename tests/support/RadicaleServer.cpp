/*
 * Writes the users into an htpasswd file, starts Radicale on it through ServerProcess and creates
 * calendars with curl. Users and the rights file are only recorded until start(), which turns them
 * into the file and the command line. start() also notes whether TLS is on, and url() and so
 * makeCalendar() depend on that and on the port of the running process.
 */
#include "support/RadicaleServer.h"

#include "support/SelfSignedCertificate.h"

#include <QFile>
#include <QProcess>

namespace {

// The password's Apache MD5 hash, made by the openssl command with a salt of its own choosing, so
// two calls give different text. Empty when openssl fails or takes over 10 seconds. The output
// ends in a newline, which is trimmed because it would break the user's line in the htpasswd file.
QString apr1Hash(const QString& password)
{
    QProcess openssl;
    openssl.start(
        QStringLiteral("openssl"), { QStringLiteral("passwd"), QStringLiteral("-apr1"), password });
    if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0)
        return {};
    return QString::fromLatin1(openssl.readAllStandardOutput().trimmed());
}

} // namespace

// Only added to the list; the server learns of the user when start() writes the file.
void RadicaleServer::addUser(const QString& user, const QString& password)
{
    m_users.append({ user, password });
}

bool RadicaleServer::start(Passwords passwords, const SelfSignedCertificate* tls)
{
    if (!m_dir.isValid())
        return false;
    const QString users = m_dir.filePath(QStringLiteral("users"));
    QFile file(users);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // One line per user, such as "user:password" for Plain or "user:$apr1$..." for Apr1. The form
    // must agree with the encryption named in the arguments below, where Radicale's "md5" covers
    // apr1 hashes.
    for (const auto& [user, password] : m_users) {
        const QString secret = passwords == Passwords::Apr1 ? apr1Hash(password) : password;
        file.write((user + u':' + secret + u'\n').toUtf8());
    }
    // Closing flushes the lines to disk before the server reads them.
    file.close();

    // ServerProcess replaces "{port}" inside the host argument, so each attempt gets its own port.
    // The collections lie in the temporary folder next to the users file and go away with this
    // object.
    QStringList arguments { QStringLiteral("-m"), QStringLiteral("radicale"),
        QStringLiteral("--config"), QString(), QStringLiteral("--server-hosts"),
        QStringLiteral("127.0.0.1:{port}"), QStringLiteral("--storage-filesystem-folder"),
        m_dir.filePath(QStringLiteral("collections")), QStringLiteral("--auth-type"),
        QStringLiteral("htpasswd"), QStringLiteral("--auth-htpasswd-filename"), users,
        QStringLiteral("--auth-htpasswd-encryption"),
        passwords == Passwords::Apr1 ? QStringLiteral("md5") : QStringLiteral("plain"),
        QStringLiteral("--rights-type"),
        m_rightsFile.isEmpty() ? QStringLiteral("owner_only") : QStringLiteral("from_file") };
    if (!m_rightsFile.isEmpty())
        arguments << QStringLiteral("--rights-file") << m_rightsFile;
    m_tls = tls != nullptr;
    if (tls)
        arguments << QStringLiteral("--server-ssl") << QStringLiteral("--server-certificate")
                  << tls->certificatePath() << QStringLiteral("--server-key") << tls->keyPath();
    return m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
}

QUrl RadicaleServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_process.port())
                    .arg(path));
}

bool RadicaleServer::makeCalendar(const QString& user, const QString& password, const QString& path,
    const QString& displayName, const QString& color, const QStringList& components)
{
    QString body
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                         "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" "
                         "xmlns:A=\"http://apple.com/ns/ical/\"><D:set><D:prop>");
    body += QStringLiteral("<D:displayname>%1</D:displayname>").arg(displayName.toHtmlEscaped());
    // Without a color the property is left out altogether instead of being sent empty.
    if (!color.isEmpty())
        body += QStringLiteral("<A:calendar-color>%1</A:calendar-color>").arg(color);
    body += QStringLiteral("<C:supported-calendar-component-set>");
    for (const QString& component : components)
        body += QStringLiteral("<C:comp name=\"%1\"/>").arg(component);
    body += QStringLiteral("</C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>");

    QProcess curl;
    // The body of the answer is dropped and only the status code reaches standard output, which
    // makes the exact comparison below possible. --insecure lets curl accept a self-signed
    // certificate when the server runs over TLS.
    curl.start(QStringLiteral("curl"),
        { QStringLiteral("--silent"), QStringLiteral("--insecure"), QStringLiteral("--output"),
            QStringLiteral("/dev/null"), QStringLiteral("--write-out"),
            QStringLiteral("%{http_code}"), QStringLiteral("--user"), user + u':' + password,
            QStringLiteral("--request"), QStringLiteral("MKCALENDAR"), QStringLiteral("--header"),
            QStringLiteral("Content-Type: application/xml"), QStringLiteral("--data"), body,
            url(path).toString() });
    if (!curl.waitForFinished(20000))
        return false;
    // 201 means created. Another status, or the "000" curl prints when it got no answer, counts as
    // failure.
    return curl.readAllStandardOutput() == "201";
}
