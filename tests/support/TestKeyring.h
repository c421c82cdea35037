#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private session bus with an unlocked gnome-keyring on it, for tests of
// the real secret store. start() moves this process onto that bus, so call it
// before anything in the test talks to D-Bus. The bus starts no services on
// demand, so once stopKeyring() ran no secret store answers.
class TestKeyring
{
public:
    TestKeyring() = default;
    ~TestKeyring();
    TestKeyring(const TestKeyring&) = delete;
    TestKeyring& operator=(const TestKeyring&) = delete;

    // False, with error(), when the bus or the keyring cannot run here.
    bool start();
    void stopKeyring();
    QString error() const { return m_error; }

private:
    bool startBus();
    bool startKeyring();

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QByteArray m_address;
    QByteArray m_previousAddress;
    bool m_hadPreviousAddress = false;
    bool m_addressSet = false;
    QString m_error;
};
