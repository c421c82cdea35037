#pragma once

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QObject>

class QDBusPendingCallWatcher;

// The desktop's preferred colour scheme, read from the XDG desktop portal's
// settings on the session bus and followed through its change signal. Without
// a portal the desktop counts as light. The portal is asked on construction
// and answers while the program goes on starting; the first look waits for
// that answer.
class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject* parent = nullptr);

    bool prefersDark();

Q_SIGNALS:
    // The desktop switched between a dark and a light scheme.
    void changed();

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
    void onReadFinished(QDBusPendingCallWatcher* watcher);

private:
    // Takes the first answer once, on the first look (silently) or when it
    // arrives (announced); asks a portal that was not running to start.
    void takeFirstRead(bool announce);
    void readStartingThePortal();
    void setScheme(const QVariant& value);

    uint m_scheme = 0;
    QDBusPendingCall m_firstRead;
    bool m_firstReadTaken = true;
};
