#include "ui/window/KeyboardHelpDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kWidth = 480;
constexpr int kGroupSpacing = 8;

struct Group
{
    QString title;
    QList<std::pair<QString, QString>> rows;
};

QString native(QKeySequence::StandardKey key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

QString native(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

QString native(Qt::Key key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

QString pair(const QString& first, const QString& second)
{
    return QStringLiteral("%1 / %2").arg(first, second);
}

QString span(const QString& first, const QString& last)
{
    return QStringLiteral("%1 – %2").arg(first, last);
}

} // namespace

KeyboardHelpDialog::KeyboardHelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    setModal(true);
    const QList<Group> groups {
        { tr("Navigation"),
            {
                { QStringLiteral("t"), tr("Today") },
                { QStringLiteral("j / k"), tr("Next / previous (one mode-stride)") },
                { QStringLiteral("h / l"), tr("Previous / next week") },
                { QStringLiteral("J / K"), tr("Next / previous month") },
                { QStringLiteral("1 – 6"), tr("Day / Days / Week / Grid / Month / Year") },
                { native(Qt::CTRL | Qt::SHIFT | Qt::Key_1),
                    tr("Days timeline: 3 / 5 / 7 / 10 / 14 days (1 – 5)") },
                { pair(native(Qt::ALT | Qt::Key_Left), native(Qt::ALT | Qt::Key_Right)),
                    tr("Back / forward through view + date history") },
            } },
        { tr("Calendar groups"),
            {
                { span(native(Qt::CTRL | Qt::Key_1), native(Qt::CTRL | Qt::Key_9)),
                    tr("Activate calendar group 1 – 9") },
                { pair(native(Qt::CTRL | Qt::Key_BracketLeft),
                      native(Qt::CTRL | Qt::Key_BracketRight)),
                    tr("Previous / next calendar group") },
            } },
        { tr("Actions"),
            {
                { native(Qt::CTRL | Qt::Key_N), tr("New event") },
                { native(Qt::CTRL | Qt::SHIFT | Qt::Key_T), tr("New task") },
                { native(Qt::CTRL | Qt::Key_R), tr("Sync now") },
                { native(Qt::CTRL | Qt::Key_K), tr("Command palette") },
                { native(Qt::CTRL | Qt::Key_Comma), tr("Preferences…") },
                { native(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                    tr("Toggle empty days in sidebar agenda") },
                { native(Qt::CTRL | Qt::SHIFT | Qt::Key_S), tr("Show / hide sidebar") },
                { native(Qt::CTRL | Qt::SHIFT | Qt::Key_K), tr("Show / hide tasks pane") },
                { native(Qt::CTRL | Qt::SHIFT | Qt::Key_J), tr("Show / hide reminders pane") },
                { native(QKeySequence::Undo), tr("Undo (drag/resize/delete)") },
                { native(Qt::Key_F1), tr("This dialog") },
            } },
        { tr("Inside grids"),
            {
                { tr("Single click"), tr("Select event + open details popover") },
                { tr("Double click"), tr("Edit event") },
                { tr("Right-click"), tr("Edit / Delete menu") },
                { tr("Drag block"), tr("Reschedule (snap to 15 min)") },
                { tr("Drag bottom edge"), tr("Resize end time (snap to 15 min)") },
                { tr("Ctrl+wheel"), tr("Zoom Day / Week timeline") },
                { tr("Tab / Shift+Tab"), tr("Cycle event selection") },
                { tr("↑ / ↓"), tr("Cycle event selection") },
                { tr("Enter"), tr("Open popover for selected event") },
                { tr("Mouse back / forward"), tr("Back / forward through view history") },
            } },
        { tr("Quick-add (tray + %1 \"new\")").arg(native(Qt::CTRL | Qt::Key_K)),
            {
                { QStringLiteral("today / tomorrow / next monday"), tr("Date phrases") },
                { QStringLiteral("at 3pm / at 1530"), tr("Time phrases") },
                { QStringLiteral("from 1 to 3pm"), tr("Time range") },
                { QStringLiteral("for 30 minutes"), tr("Duration") },
                { QStringLiteral("in 2 weeks"), tr("Relative date") },
            } },
    };

    auto* layout = new QVBoxLayout(this);
    for (const Group& group : groups) {
        auto* title = new QLabel(group.title, this);
        QFont font = title->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 1);
        title->setFont(font);
        layout->addWidget(title);
        auto* form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight);
        for (const auto& [keys, description] : group.rows) {
            auto* keyLabel
                = new QLabel(QStringLiteral("<tt><b>%1</b></tt>").arg(keys.toHtmlEscaped()), this);
            keyLabel->setTextFormat(Qt::RichText);
            auto* descriptionLabel = new QLabel(description, this);
            descriptionLabel->setTextFormat(Qt::PlainText);
            form->addRow(keyLabel, descriptionLabel);
        }
        layout->addLayout(form);
        layout->addSpacing(kGroupSpacing);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(kWidth, sizeHint().height());
}
