/*
 * Keeps one boolean per application id in a per-user INI file, opened anew for each read or write.
 */
#include "platform/orvoaccount/SessionHint.h"

#include <QSettings>
#include <QUrl>

namespace {

QSettings hintSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvessa"),
        QStringLiteral("OrvoAccount"));
}

} // namespace

namespace OrvoAccount {

SessionHint::SessionHint(const QString& appId)
    // Slashes in a key would open settings groups.
    : m_key(QStringLiteral("savedSignIn/") + QString::fromLatin1(QUrl::toPercentEncoding(appId)))
{ }

bool SessionHint::maybeSaved() const
{
    return hintSettings().value(m_key, true).toBool();
}

void SessionHint::setMaybeSaved(bool saved)
{
    QSettings settings = hintSettings();
    // The contains() test matters for false: a missing key also reads as false here, and without a
    // stored note maybeSaved() would go on answering true.
    if (settings.contains(m_key) && settings.value(m_key).toBool() == saved)
        return;
    settings.setValue(m_key, saved);
    settings.sync();
}

} // namespace OrvoAccount
