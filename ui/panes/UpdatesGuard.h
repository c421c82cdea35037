#pragma once

class QWidget;

// Keeps a widget from repainting while a list inside it is rebuilt, and lets
// it paint again when the scope ends, on every path out of it.
class UpdatesGuard
{
public:
    explicit UpdatesGuard(QWidget* widget);
    ~UpdatesGuard();
    UpdatesGuard(const UpdatesGuard&) = delete;
    UpdatesGuard& operator=(const UpdatesGuard&) = delete;

private:
    QWidget* m_widget;
};
