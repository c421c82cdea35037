#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Records every log message while it exists (they still reach the previous
// handler, so QTest::ignoreMessage keeps working). One at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<QString>& messages() const { return m_messages; }
    // Whether any recorded message contains `text`.
    bool contains(const QString& text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QList<QString> m_messages;
    QtMessageHandler m_previous = nullptr;
};
