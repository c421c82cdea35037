#pragma once

#include "support/ServerProcess.h"

#include <QJsonArray>
#include <QString>
#include <QUrl>

// The Authlib authorization server of oauth_server.py on 127.0.0.1, with a
// Google client (confidential) and a Microsoft client (public), started once
// per test program.
class OAuthServer
{
public:
    static constexpr const char* kGoogleClientId = "google-test-client";
    static constexpr const char* kGoogleSecret = "google-test-secret";
    static constexpr const char* kMicrosoftClientId = "microsoft-test-client";

    bool start();
    QString output() { return m_process.output(); }
    QString base() const;

    // Who the next authorization signs in, and whether it is denied.
    bool setUser(const QString& email, const QString& name);
    bool setDeny(bool deny);
    // Every token request so far: {"path", "form": [[key, value], ...]}.
    QJsonArray tokenRequests();

private:
    ServerProcess m_process;
};
