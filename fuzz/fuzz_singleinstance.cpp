// Feeds arbitrary bytes to the single-instance channel: as lines that arrive
// on its socket, each of which must become exactly one request, and as the
// command line of a later start, which must travel as one line and come back
// as the request it asked for, its text or path unchanged.
#include "app/SingleInstance.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Requests
{
    int count = 0;
    QString cmd;
    QString argument;
};

SingleInstance& channel(Requests& seen)
{
    static SingleInstance* instance = [&seen] {
        // A bad line is logged; thousands a second would only slow the fuzzer.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        auto* made = new SingleInstance;
        const auto record = [&seen](const char* cmd, const QString& argument = {}) {
            ++seen.count;
            seen.cmd = QString::fromLatin1(cmd);
            seen.argument = argument;
        };
        QObject::connect(made, &SingleInstance::focusRequested, [record] { record("focus"); });
        QObject::connect(
            made, &SingleInstance::showTodayRequested, [record] { record("show-today"); });
        QObject::connect(
            made, &SingleInstance::newEventRequested, [record] { record("new-event"); });
        QObject::connect(made, &SingleInstance::quickAddRequested,
            [record](const QString& text) { record("quick-add", text); });
        QObject::connect(made, &SingleInstance::openIcsRequested,
            [record](const QString& path) { record("open-ics", path); });
        return made;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Requests seen;
    SingleInstance& receiver = channel(seen);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    for (const QByteArray& line : bytes.split('\n')) {
        seen = {};
        receiver.dispatchCommand(line + '\n');
        check(seen.count == 1);
    }

    // Arguments are NUL-separated, as the kernel hands them over.
    QStringList arguments { QStringLiteral("orvessa-calendar") };
    for (const QByteArray& argument : bytes.split('\0'))
        arguments.append(QString::fromUtf8(argument));
    const QByteArray line = SingleInstance::parseArgsToCommand(arguments);
    check(line.endsWith('\n') && line.count('\n') == 1);
    const QJsonObject sent = QJsonDocument::fromJson(line).object();
    seen = {};
    receiver.dispatchCommand(line);
    check(seen.count == 1 && seen.cmd == sent.value(QLatin1String("cmd")).toString());
    if (seen.cmd == QLatin1String("quick-add")) {
        check(arguments.contains(seen.argument)
            || arguments.contains(QStringLiteral("--quick-add=") + seen.argument));
    } else if (seen.cmd == QLatin1String("open-ics")) {
        check(arguments.contains(seen.argument));
    }
    return 0;
}
