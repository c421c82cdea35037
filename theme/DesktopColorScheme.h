#pragma once

#include <QDBusVariant>
#include <QObject>

class QDBusPendingCallWatcher;

// The desktop's preferred colour scheme, read from the XDG desktop portal's
// settings on the session bus and followed through its change signal. Without
// a portal the desktop counts as light.
class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject* parent = nullptr);

    bool prefersDark() const;

Q_SIGNALS:
    // The desktop switched between a dark and a light scheme.
    void changed();

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
    void onReadFinished(QDBusPendingCallWatcher* watcher);

private:
    void setScheme(const QVariant& value);

    uint m_scheme = 0;
};
