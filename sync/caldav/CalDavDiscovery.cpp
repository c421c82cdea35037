/*
 * Runs calendar discovery as a chain of PROPFIND requests, where each reply handler either sends
 * the next request through ask() or ends the run with a signal. start() builds the candidate list
 * and clears what an earlier run left, then tryNextPrincipalCandidate() and onPrincipalReply()
 * alternate until one candidate names a principal or the list is used up. m_base stays fixed for
 * the run: hrefs in replies are parsed against it, and a 401 is judged by whether it came from
 * that origin. m_run ties each reply to the run that asked for it.
 */
#include "sync/caldav/CalDavDiscovery.h"

#include "sync/caldav/CalDavLog.h"
#include "sync/caldav/CalDavXml.h"
#include "sync/common/UrlOrigin.h"

#include <QPointer>

namespace {

// WebDAV normally answers a PROPFIND with 207, so the whole 2xx range counts, not just 200.
bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

CalDavDiscovery::CalDavDiscovery(CalDavClient* client, QObject* parent)
    : QObject(parent), m_client(client)
{ }

QUrl CalDavDiscovery::withScheme(const QUrl& url)
{
    if (!url.scheme().isEmpty())
        return url;
    // Typed without scheme, the address is all path; with an address and a
    // port ("192.168.1.5:5232/dav") QUrl keeps it as an invalid one.
    const QString text = url.isValid() ? url.toString() : url.path();
    // Nothing to prefix: the URL goes back without a scheme, and start() refuses it.
    if (text.isEmpty())
        return url;
    return QUrl(QStringLiteral("https://") + text, QUrl::TolerantMode);
}

void CalDavDiscovery::start(const QUrl& url)
{
    // Raised before the address is checked, so even a refused address makes replies of the
    // previous run stale.
    ++m_run;
    const QUrl start = withScheme(url);
    if (!start.isValid() || start.scheme().isEmpty() || start.host().isEmpty()) {
        emitFail(tr("Enter a CalDAV URL starting with http:// or https://"));
        return;
    }

    m_base = start.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    m_candidates.clear();
    const QString path = start.path(QUrl::FullyDecoded);
    if (!path.isEmpty() && path != QLatin1String("/"))
        m_candidates.append(start);
    m_candidates.append(m_base.resolved(QUrl(QStringLiteral("/.well-known/caldav"))));
    m_candidates.append(m_base.resolved(QUrl(QStringLiteral("/"))));
    m_index = 0;
    m_fallback.reset();
    m_authFailed = false;
    m_foreignLogin.clear();
    tryNextPrincipalCandidate();
}

void CalDavDiscovery::ask(const QUrl& url, const QByteArray& body, int depth, Step step)
{
    // One slot is enough, since a run sends its next request only from the reply to the last.
    m_current = url;
    // A reply may outlive this object or belong to an earlier run.
    const QPointer<CalDavDiscovery> self(this);
    const int run = m_run;
    m_client->propfind(url, body, depth, [self, run, step](const CalDavClient::Response& response) {
        if (self && self->m_run == run)
            (self.data()->*step)(response);
    });
}

void CalDavDiscovery::tryNextPrincipalCandidate()
{
    if (m_index < m_candidates.size()) {
        // The index stays put here; onPrincipalReply() advances it before coming back.
        ask(m_candidates.at(m_index), CalDavXml::currentUserPrincipalBody(), 0,
            &CalDavDiscovery::onPrincipalReply);
    } else if (m_fallback) {
        // Comes before the sign-in failures: a candidate that answered is still worth asking, even
        // if another returned 401.
        ask(*m_fallback, CalDavXml::calendarHomeSetBody(), 0, &CalDavDiscovery::onHomeSetReply);
    } else if (m_authFailed) {
        emitFail(tr("The server rejected the username or password."));
    } else if (!m_foreignLogin.isEmpty()) {
        emitFail(foreignLoginReason(m_foreignLogin));
    } else {
        emitFail(tr("Could not find a CalDAV account on that server. Check the URL."));
    }
}

void CalDavDiscovery::onPrincipalReply(const CalDavClient::Response& response)
{
    // The candidates all share one host, so a transport error ends the run instead of trying the
    // next.
    if (!response.error.isEmpty()) {
        emitFail(tr("Could not reach the server: %1").arg(response.error));
        return;
    }
    if (isSuccess(response.status)) {
        if (const auto principal = CalDavParse::parsePrincipalUrl(response.body, m_base)) {
            ask(*principal, CalDavXml::calendarHomeSetBody(), 0, &CalDavDiscovery::onHomeSetReply);
            return;
        }
        // The first answer is kept, so a typed path wins over the well-known URL and the root.
        if (!m_fallback)
            m_fallback = m_current;
    } else if (response.status == 401) {
        if (isForeignLogin(response))
            m_foreignLogin = response.url;
        else
            m_authFailed = true;
    }
    // Other statuses, such as 404, also just move on to the next candidate.
    ++m_index;
    tryNextPrincipalCandidate();
}

void CalDavDiscovery::onHomeSetReply(const CalDavClient::Response& response)
{
    if (!response.error.isEmpty()) {
        emitFail(tr("Lost connection during calendar-home-set discovery: %1").arg(response.error));
        return;
    }
    // Checked before the general status test, which would report this 401 as a plain HTTP error.
    if (isForeignLogin(response)) {
        emitFail(foreignLoginReason(response.url));
        return;
    }
    if (!isSuccess(response.status)) {
        emitFail(tr("Server returned HTTP %1 during home-set discovery.").arg(response.status));
        return;
    }
    // Without a home set, the resource just asked is itself listed as the home.
    const QUrl home = CalDavParse::parseCalendarHomeSet(response.body, m_base).value_or(m_current);
    // Depth 1 includes the home's direct children; the earlier requests used 0 to read one
    // resource alone.
    ask(home, CalDavXml::calendarEnumerationBody(), 1, &CalDavDiscovery::onCalendarsReply);
}

void CalDavDiscovery::onCalendarsReply(const CalDavClient::Response& response)
{
    if (!response.error.isEmpty()) {
        emitFail(tr("Lost connection during calendar enumeration: %1").arg(response.error));
        return;
    }
    if (isForeignLogin(response)) {
        emitFail(foreignLoginReason(response.url));
        return;
    }
    if (!isSuccess(response.status)) {
        emitFail(tr("Server returned HTTP %1 during calendar enumeration.").arg(response.status));
        return;
    }
    bool complete = false;
    const QList<CalDavParse::DiscoveredCalendar> calendars
        = CalDavParse::parseCalendarList(response.body, m_base, &complete);
    // An empty list fails even if the listing was cut short.
    if (calendars.isEmpty()) {
        emitFail(tr("No calendars found at the discovered home set."));
        return;
    }
    // Discovery only adds calendars, so a cut-short listing still helps.
    if (!complete)
        qCWarning(lcCalDav).noquote()
            << "[CalDAV discovery] the calendar listing of"
            << m_current.toDisplayString(QUrl::RemoveUserInfo) << "was cut short; keeping the"
            << calendars.size() << "calendars read";
    Q_EMIT completed(calendars);
}

bool CalDavDiscovery::isForeignLogin(const CalDavClient::Response& response) const
{
    return response.status == 401 && !UrlOrigin::same(response.url, m_base);
}

QString CalDavDiscovery::foreignLoginReason(const QUrl& url)
{
    return tr("%1 asked for the password, but it is not the server you entered, so the password "
              "was not sent there.")
        .arg(UrlOrigin::text(url));
}

// Callers do nothing more after this, as a directly connected slot may call start() again before
// it returns.
void CalDavDiscovery::emitFail(const QString& reason)
{
    qCWarning(lcCalDav).noquote() << "[CalDAV discovery]" << reason;
    Q_EMIT failed(reason);
}
