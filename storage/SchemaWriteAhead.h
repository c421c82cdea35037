#pragma once

#include <QString>

#include <thread>

// A first start's database, written from the schema template on a thread of
// its own while the application object connects to the display: the store's
// open then finds it made. One runs at a time; it touches nothing but the
// file it makes and its own result, which is read only after it has ended.
class SchemaWriteAhead
{
public:
    // Starts writing the template to `path` when no file is there; an empty
    // path starts nothing.
    explicit SchemaWriteAhead(const QString& path);
    // Waits for the thread when nobody took its result.
    ~SchemaWriteAhead();
    SchemaWriteAhead(const SchemaWriteAhead&) = delete;
    SchemaWriteAhead& operator=(const SchemaWriteAhead&) = delete;

    // Whether the running write ahead made the file at `path`, once it has
    // ended; true once at most.
    static bool take(const QString& path);

private:
    QString m_path;
    std::thread m_thread;
    bool m_written = false;
};
