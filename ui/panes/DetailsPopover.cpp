/*
 * Places a card inside its host's window and runs its life from opening to deletion. Construction
 * closes the open card of the same name and registers the new one in a table shared by all cards.
 * While the card is visible it filters the whole application's events, which is how it notices
 * Escape and presses outside itself. Work that outlives the card goes through closeThen, which
 * closes it first and then runs the job.
 */
#include "ui/panes/DetailsPopover.h"

#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

constexpr int kMargin = 8;

// The open card of each kind, by object name.
QHash<QString, QPointer<DetailsPopover>>& activeCards()
{
    static QHash<QString, QPointer<DetailsPopover>> cards;
    return cards;
}

} // namespace

DetailsPopover::DetailsPopover(QWidget* host, const QString& objectName, int width)
    : QFrame(nullptr)
{
    if (host)
        setParent(host->window(), Qt::Widget);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(objectName);
    // A reference into the table, so the assignment below replaces the old card's entry. The
    // guarded pointer turns null when a card is deleted, so an entry left behind does no harm.
    QPointer<DetailsPopover>& active = activeCards()[objectName];
    if (active)
        active->close();
    active = this;
    PaletteFollower::attach(this, [this, objectName] {
        // The selector names this object because labels are frames too: a plain QFrame rule would
        // draw the border around each row.
        setStyleSheet(
            QStringLiteral("QFrame#%1 {background: %2;border: 1px solid %3;border-radius: %4px;}")
                .arg(objectName, Theme::surface().name(), Theme::border().name())
                .arg(10));
    });
    setFixedWidth(width);
    setFocusPolicy(Qt::StrongFocus);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 80));
    setGraphicsEffect(shadow);
}

DetailsPopover::~DetailsPopover()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void DetailsPopover::closeActive(const QString& objectName)
{
    // value() gives a null pointer for an unknown name and adds no entry to the table.
    if (const QPointer<DetailsPopover> active = activeCards().value(objectName))
        active->close();
}

QWidget* DetailsPopover::resolveHost() const
{
    if (parentWidget())
        return parentWidget();
    return QApplication::activeWindow();
}

void DetailsPopover::showNear(QRect anchor)
{
    QWidget* host = resolveHost();
    if (!host) {
        showCentered();
        return;
    }
    // fitHeight must come before adjustSize, as it changes the content height the card's size is
    // computed from.
    fitHeight();
    adjustSize();
    const int w = width();
    const int h = height();
    const QRect a(host->mapFromGlobal(anchor.topLeft()), anchor.size());
    const QRect bounds = host->rect();

    // The card starts level with the item's top and moves up if it would pass the bottom margin.
    // The top margin is applied last, so a card taller than the host keeps its top in view.
    int y = a.top();
    if (y + h > bounds.bottom() - kMargin)
        y = bounds.bottom() - h - kMargin;
    if (y < bounds.top() + kMargin)
        y = bounds.top() + kMargin;
    int x = 0;
    // For a host 1000 px wide (right edge 999) and a card of 400: an item ending at 500 gives x =
    // 508 on its right. An item from 600 to 700 would need 1108, so the card goes left to 192. An
    // item from 300 to 700 fits neither way, and the card is centred on it, below or above.
    if (a.right() + kMargin + w <= bounds.right()) {
        x = a.right() + kMargin;
    } else if (a.left() - kMargin - w >= bounds.left()) {
        x = a.left() - kMargin - w;
    } else {
        x = a.center().x() - w / 2;
        if (x < bounds.left() + kMargin)
            x = bounds.left() + kMargin;
        if (x + w > bounds.right() - kMargin)
            x = bounds.right() - kMargin - w;
        y = a.bottom() + kMargin;
        if (y + h > bounds.bottom())
            y = a.top() - kMargin - h;
    }
    move(x, y);
    show();
    raise();
    setFocus();
}

void DetailsPopover::showCentered()
{
    QWidget* host = resolveHost();
    if (!host)
        return;
    fitHeight();
    adjustSize();
    const QRect bounds = host->rect();
    move(bounds.left() + (bounds.width() - width()) / 2,
        bounds.top() + (bounds.height() - height()) / 2);
    show();
    raise();
    setFocus();
}

void DetailsPopover::closeThen(std::function<void(QWidget* window)> job)
{
    // Looked up now, because the card may be gone when the job runs.
    QWidget* window = resolveHost() ? resolveHost()->window() : nullptr;
    QPointer<DetailsPopover> guard(this);
    // With the window as context, Qt drops the pending call if the window is destroyed first, so
    // the job does not get a dangling pointer. Without a window the job receives null.
    QObject* context = window ? static_cast<QObject*>(window) : qApp;
    QTimer::singleShot(0, context, [guard, window, job = std::move(job)] {
        if (guard)
            guard->close();
        job(window);
    });
}

// Sees the events of every object in the application before they are delivered. Returning true
// swallows an event, false lets it go on to its target.
bool DetailsPopover::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Escape closes the card also while the keys stay with the view that
    // opened it by a click.
    if (event->type() == QEvent::KeyPress && widget && widget->window() == window()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QFrame::eventFilter(watched, event);
    // Tested before the check for presses inside the card, because the link row lies inside it and
    // would be let through there.
    if (m_linkRow && widget && (widget == m_linkRow || m_linkRow->isAncestorOf(widget))) {
        onLinkRowPressed();
        return true;
    }
    if (!widget || widget == this || isAncestorOf(widget))
        return false;
    // A press in another top-level window leaves the card open. The press that closes the card
    // still reaches the widget under it.
    if (widget->window() == window())
        close();
    return false;
}

void DetailsPopover::mousePressEvent(QMouseEvent* event)
{
    // A press on the card stays in it: passed on to the window below, it
    // would read as a press elsewhere.
    event->accept();
}

void DetailsPopover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DetailsPopover::showEvent(QShowEvent* event)
{
    // Installed only while the card is shown; hideEvent takes the filter away again, and the
    // destructor does so once more in case no hide came.
    if (qApp)
        qApp->installEventFilter(this);
    raise();
    QFrame::showEvent(event);
}

void DetailsPopover::hideEvent(QHideEvent* event)
{
    if (qApp)
        qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}
