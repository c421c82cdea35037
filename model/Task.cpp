/*
 * Tests a task for lateness; undated, completed and cancelled ones never count.
 */
#include "model/Task.h"

#include "model/Clock.h"

bool Task::isOverdue() const
{
    if (!due_date || isCompleted() || isCancelled())
        return false;
    return due_date->toLocalTime().date() < Clock::today();
}
