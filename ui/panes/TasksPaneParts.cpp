/*
 * Builds the shared widgets of the panes and the timer that reloads them. The add functions create
 * a part under the pane, put it into the pane's main layout and return the pointers the caller
 * needs later; Qt's parent chain owns the widgets. On a change in the store the timer from
 * followChanges() runs the caller's reload, for which clearList() empties the list down to its
 * closing stretch.
 */
#include "ui/panes/TasksPaneParts.h"

#include "app/AppState.h"
#include "storage/CalendarRepository.h"
#include "storage/TaskRepository.h"
#include "storage/ViewRepository.h"
#include "theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kReloadDelayMs = 120;

} // namespace

namespace TasksPaneParts {

// A point size of 0 or less keeps the label's own size.
QLabel* boldLabel(const QString& text, QWidget* parent, int pointSize)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

List addList(QWidget* pane, QVBoxLayout* main)
{
    List list;
    list.scroll = new QScrollArea(pane);
    // The host follows the viewport's width, so rows wrap to the width at hand; a sideways scroll
    // bar is not needed.
    list.scroll->setWidgetResizable(true);
    list.scroll->setFrameShape(QFrame::NoFrame);
    list.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.host = new QWidget(list.scroll);
    list.layout = new QVBoxLayout(list.host);
    list.layout->setContentsMargins(0, 0, 0, 0);
    list.layout->setSpacing(0);
    // Takes up the spare height so that a few rows stay at the top. clearList() counts on it being
    // the last item.
    list.layout->addStretch(1);
    list.scroll->setWidget(list.host);
    main->addWidget(list.scroll, 1);
    return list;
}

EmptyState addEmptyState(
    QWidget* pane, QVBoxLayout* main, const QString& title, const QString& text)
{
    EmptyState empty;
    empty.panel = new QWidget(pane);
    empty.panel->setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(empty.panel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setAlignment(Qt::AlignCenter);
    // One part of the spare height goes above and two below, which puts the text a little over the
    // middle.
    layout->addStretch(1);
    empty.title = boldLabel(title, empty.panel, Theme::FontSizeLg);
    empty.title->setAlignment(Qt::AlignCenter);
    layout->addWidget(empty.title);
    layout->addSpacing(8);
    empty.text = new QLabel(text, empty.panel);
    empty.text->setProperty("muted", true);
    empty.text->setWordWrap(true);
    empty.text->setAlignment(Qt::AlignCenter);
    layout->addWidget(empty.text);
    layout->addStretch(2);
    // Has the same stretch as the list: whichever of the two is shown takes the free height.
    empty.panel->hide();
    main->addWidget(empty.panel, 1);
    return empty;
}

QPushButton* addFooterButton(QWidget* pane, QVBoxLayout* main, const QString& text)
{
    auto* footer = new QWidget(pane);
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(12, 8, 12, 12);
    auto* button = new QPushButton(text, footer);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setMinimumHeight(36);
    layout->addWidget(button);
    main->addWidget(footer);
    return button;
}

QWidget* sectionHeader(QWidget* parent, QLabel* leading, const QString& title, int count)
{
    auto* header = new QWidget(parent);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 12, 12, 8);
    layout->setSpacing(8);
    if (leading)
        layout->addWidget(leading);
    QLabel* name = boldLabel(title, header);
    // A title with markup characters is shown as typed, not read as rich text.
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    layout->addStretch(1);
    auto* number = new QLabel(QString::number(count), header);
    number->setProperty("muted", true);
    layout->addWidget(number);
    return header;
}

void clearList(QVBoxLayout* layout)
{
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting it does not delete its
        // widget, which is why that is handled above.
        delete item;
    }
}

QTimer* followChanges(QWidget* pane, AppState* state, std::function<void()> reload)
{
    auto* timer = new QTimer(pane);
    timer->setSingleShot(true);
    timer->setInterval(kReloadDelayMs);
    // With the pane as context, the reload cannot run after the pane is gone.
    QObject::connect(timer, &QTimer::timeout, pane, std::move(reload));
    if (!state)
        return timer;
    // start() on a running timer begins the wait anew: changes at 0, 50 and 100 ms give one reload
    // at 220 ms. Changes that keep coming less than 120 ms apart put the reload off until they
    // pause.
    const auto restart = [timer] { timer->start(); };
    if (state->tasks())
        QObject::connect(state->tasks(), &TaskRepository::tasksChanged, timer, restart);
    if (state->calendars())
        QObject::connect(state->calendars(), &CalendarRepository::calendarsChanged, timer, restart);
    if (state->views())
        QObject::connect(state->views(), &ViewRepository::viewsChanged, timer, restart);
    QObject::connect(state, &AppState::activeViewChanged, timer, restart);
    return timer;
}

} // namespace TasksPaneParts
