#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace AccountType {
inline constexpr const char* Google = "google";
inline constexpr const char* ICloud = "icloud";
inline constexpr const char* Microsoft = "microsoft";
inline constexpr const char* Zoho = "zoho";
inline constexpr const char* CalDAV = "caldav";
inline constexpr const char* Orvessa = "orvessa";
inline constexpr const char* Webcal = "webcal";
} // namespace AccountType

// One calendar source (row of `accounts`). Passwords and tokens are never
// fields here: they live only in the secret store.
struct Account
{
    QString id;
    QString name;
    QString type;
    QString server_url;
    QString username;
    QString calendar_home_set;
    QString principal_url;
    int sync_interval_minutes = 15;
    std::optional<QDateTime> last_sync_time;
    QString last_sync_error;
    bool enabled = true;
    QString color = QStringLiteral("#4285F4");
    bool exclude_from_sync = false;
    QString trusted_cert_sha256;
    QString pending_cert_sha256;
    QDateTime created_at;
    QDateTime updated_at;
    std::optional<QDateTime> deleted_at;
};
