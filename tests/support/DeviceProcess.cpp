/*
 * Starts this same executable as a child and exchanges compact JSON objects with it, one per line.
 * On the test's side send() writes a command, readLines() sorts what comes back into answers and
 * progress counts, and answer() and waitForProgress() spin the event loop until those lists
 * satisfy them. On the child's side readInput() cuts standard input into commands for the handler,
 * and write() sends lines back. Answers are matched to commands by their order alone.
 */
#include "support/DeviceProcess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

DeviceProcess::DeviceProcess()
{
    QObject::connect(
        &m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { readLines(); });
}

bool DeviceProcess::start(const Settings& settings)
{
    m_settings = settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CALENDAR_DATA_DIR"), settings.folder + "/data");
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.folder + "/config");
    environment.insert(QStringLiteral("XDG_DATA_HOME"), settings.folder + "/xdg-data");
    environment.insert(QStringLiteral("CALENDAR_INSTANCE"), settings.name);
    environment.insert(QStringLiteral("AUTH_API_URL"), settings.authUrl.toString());
    environment.insert(QStringLiteral("SYNC_API_URL"), settings.apiUrl.toString());
    // Inserted last, so a variable in `extra` replaces one set above.
    environment.insert(settings.extra);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // What the previous run left must not be taken for an answer of this one.
    m_buffer.clear();
    m_answers.clear();
    m_progress.clear();
    m_process.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--device"), settings.now.toString(Qt::ISODate) });
    return m_process.waitForStarted();
}

QJsonObject DeviceProcess::call(const QJsonObject& command, int milliseconds)
{
    send(command);
    return answer(milliseconds);
}

void DeviceProcess::send(const QJsonObject& command)
{
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

// Takes the oldest unread answer. A device that exits ends the wait early, and an answer it wrote
// before that is still returned.
QJsonObject DeviceProcess::answer(int milliseconds)
{
    const bool came = QTest::qWaitFor(
        [this] { return !m_answers.isEmpty() || m_process.state() == QProcess::NotRunning; },
        milliseconds);
    if (!came || m_answers.isEmpty()) {
        qWarning().noquote() << m_settings.name
                             << "gave no answer:" << m_process.readAllStandardError().right(3000);
        return {};
    }
    return m_answers.takeFirst();
}

// Looks at the newest count, which stays until the next start(): after 40 came, waiting for 30
// returns at once.
bool DeviceProcess::waitForProgress(int count, int milliseconds)
{
    return QTest::qWaitFor(
        [this, count] { return !m_progress.isEmpty() && m_progress.last() >= count; },
        milliseconds);
}

void DeviceProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void DeviceProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    call(deviceCommand("quit"), 10000);
    if (!m_process.waitForFinished(10000))
        kill();
}

// A read may end in the middle of a line, so the rest stays in the buffer for the next one. A line
// that is not a JSON object parses to an empty one and is dropped.
void DeviceProcess::readLines()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QJsonObject line = QJsonDocument::fromJson(m_buffer.left(end)).object();
        m_buffer.remove(0, end + 1);
        if (line.value(QStringLiteral("event")).toString() == QLatin1String("progress"))
            m_progress.append(line.value(QStringLiteral("count")).toInt());
        else if (!line.isEmpty())
            m_answers.append(line);
    }
}

DeviceChannel::DeviceChannel(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_input(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_input, &QSocketNotifier::activated, this, &DeviceChannel::readInput);
}

void DeviceChannel::write(const QJsonObject& line)
{
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // On a pipe stdout is block-buffered; without the flush the test would wait for a line still
    // held here.
    std::fflush(stdout);
}

// The clock starts at the call and restarts at each busy poll: with calmMs 200 and the last busy
// poll at 100 ms, `then` runs at about 300 ms.
void DeviceChannel::whenQuiet(
    QObject* context, std::function<bool()> quiet, int calmMs, std::function<void()> then)
{
    auto* poll = new QTimer(context);
    auto calm = std::make_shared<QElapsedTimer>();
    calm->start();
    poll->setInterval(25);
    QObject::connect(poll, &QTimer::timeout, context, [poll, calm, quiet, calmMs, then] {
        if (!quiet())
            calm->restart();
        else if (calm->elapsed() >= calmMs) {
            poll->deleteLater();
            then();
        }
    });
    poll->start();
}

void DeviceChannel::readInput()
{
    char chunk[4096];
    const ssize_t read = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // Zero is the end of input; a read error ends the event loop in the same way.
    if (read <= 0) {
        QCoreApplication::exit(0);
        return;
    }
    m_buffer.append(chunk, read);
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QJsonObject command = QJsonDocument::fromJson(m_buffer.left(end)).object();
        m_buffer.remove(0, end + 1);
        m_handler(command);
    }
}

// The name goes in last, so it wins over an argument called "cmd".
QJsonObject deviceCommand(const char* name, QJsonObject arguments)
{
    arguments.insert(QStringLiteral("cmd"), QLatin1String(name));
    return arguments;
}
