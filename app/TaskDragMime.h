#pragma once

#include <QString>

// The two MIME entries every task drag carries, each as UTF-8 text. Task rows
// read the UID entry; the calendar views read the row id and hand it to the
// task drop handler.
namespace TaskDragMime {

inline QString kTaskUid()
{
    return QStringLiteral("application/x-orvessa-task-uid");
}

inline QString kTaskRowId()
{
    return QStringLiteral("application/x-orvessa-task-id");
}

} // namespace TaskDragMime
