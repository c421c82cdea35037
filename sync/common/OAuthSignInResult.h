#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// What a browser sign-in to Google or Microsoft brought back.
struct OAuthSignInResult
{
    QString email;
    QString name;
    QString accessToken;
    QString refreshToken;
    QString idToken; // as the token endpoint sent it
    QDateTime expiresAt; // UTC: when the access token lapses
};

Q_DECLARE_METATYPE(OAuthSignInResult)
