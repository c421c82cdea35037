#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// A device of a multi-device test: the test program started again with
// "--device" over a data folder, configuration folders and instance name of
// its own, talking to the test in JSON lines (a command on standard input,
// its answer and any events on standard output).
class DeviceProcess
{
public:
    struct Settings
    {
        QString name; // the instance name
        QString folder; // holds its data and configuration folders
        QUrl authUrl;
        QUrl apiUrl;
        QDateTime now;
        // Further variables for the device.
        QProcessEnvironment extra;
    };

    DeviceProcess();
    ~DeviceProcess() { stop(); }

    bool start(const Settings& settings);
    bool restart() { return stop(), start(m_settings); }

    // Sends the command and waits for its answer (empty when none came).
    QJsonObject call(const QJsonObject& command, int milliseconds = 60000);
    void send(const QJsonObject& command);
    QJsonObject answer(int milliseconds = 60000);
    // Waits until an event line {"event": "progress", "count": n} with at
    // least `count` came.
    bool waitForProgress(int count, int milliseconds);
    void kill();
    // Asks the device to quit, and kills it when it does not.
    void stop();

    QString database() const { return m_settings.folder + "/data/calendar.db"; }

private:
    void readLines();

    Settings m_settings;
    QProcess m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_answers;
    QList<int> m_progress;
};

// The device's end of the channel: each command line from the test goes to
// the handler, and write() sends a line back. The device exits when the test
// closes its standard input.
class DeviceChannel : public QObject
{
public:
    using Handler = std::function<void(const QJsonObject& command)>;

    explicit DeviceChannel(Handler handler, QObject* parent = nullptr);
    static void write(const QJsonObject& line);
    // Runs `then` once `quiet` has held for `calmMs` on end, polled every
    // 25 ms while `context` lives.
    static void whenQuiet(
        QObject* context, std::function<bool()> quiet, int calmMs, std::function<void()> then);

private:
    void readInput();

    Handler m_handler;
    QSocketNotifier* m_input;
    QByteArray m_buffer;
};

// A command line as the test writes it: {"cmd": name, ...arguments}.
QJsonObject deviceCommand(const char* name, QJsonObject arguments = {});
