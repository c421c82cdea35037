/*
 * Builds the card of keys, gestures and phrases as groups of rows, then sizes and places it by
 * hand. The window's own keys are collected from its live menus and described shortcuts, while the
 * other groups are written out here and must be kept in step with the bindings by hand. Rows
 * travel as pairs of key text and description; several keys for one action are parted by newlines
 * until the labels are made. The size is measured last, once all rows exist, because it decides
 * whether the rows need to scroll.
 */
#include "ui/window/KeyboardHelpDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The least width; wider rows widen the card.
constexpr int kWidth = 480;
constexpr int kGroupSpacing = 8;
// Room for the window frame a desktop puts around the card: its title bar
// and edges, and its sides.
constexpr int kFrameReserve = 48;
constexpr int kFrameSides = 16;

// A heading with its rows, the key text first and the description second. A group whose rows are
// empty is left out of the card.
struct Group
{
    QString title;
    QList<std::pair<QString, QString>> rows;
};

// Gives the platform's own spelling, such as Ctrl+K on Linux and Windows and the command symbol
// with K on macOS.
QString native(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

// For two keys with opposite effects, where span below stands for a run of keys from first to
// last.
QString pair(const QString& first, const QString& second)
{
    return QStringLiteral("%1 / %2").arg(first, second);
}

QString span(const QString& first, const QString& last)
{
    return QStringLiteral("%1 – %2").arg(first, last);
}

// Every binding of `keys`, one a line.
QString bindings(const QList<QKeySequence>& keys)
{
    QStringList lines;
    for (const QKeySequence& key : keys)
        lines.append(key.toString(QKeySequence::NativeText));
    return lines.join(u'\n');
}

// A menu entry's text as a description: without its mnemonic and ellipsis.
QString described(const QAction* action)
{
    QString text = action->text();
    // After a removal the index still moves on, so the character behind the ampersand is kept
    // whatever it is: "&Find" gives "Find", and a doubled ampersand, which stands for a literal
    // one, leaves one.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&')
            text.remove(i, 1);
    }
    if (text.endsWith(u'…'))
        text.chop(1);
    return text;
}

// Goes down into submenus where they occur, so the rows keep the order of the menu. Separators and
// entries without a key add nothing.
void addMenuRows(const QMenu* menu, QList<std::pair<QString, QString>>& rows)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu())
            addMenuRows(action->menu(), rows);
        else if (!action->isSeparator() && !action->shortcuts().isEmpty())
            rows.append({ bindings(action->shortcuts()), described(action) });
    }
}

// The keys of the window's menu entries, in menu order, then those of its
// described shortcuts.
QList<std::pair<QString, QString>> windowRows(QWidget* window)
{
    QList<std::pair<QString, QString>> rows;
    if (!window)
        return rows;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (const QAction* entry : bar->actions()) {
            if (entry->menu())
                addMenuRows(entry->menu(), rows);
        }
    }
    // The search covers all descendants of the window. Shortcuts without a description are passed
    // over, which keeps those already written out in the fixed groups, such as Alt+Left, from
    // appearing twice.
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (!shortcut->whatsThis().isEmpty())
            rows.append({ bindings(shortcut->keys()), shortcut->whatsThis() });
    }
    return rows;
}

} // namespace

KeyboardHelpDialog::KeyboardHelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    setModal(true);
    // Built after the window's menus and shortcuts exist, as this reads them at once. Without a
    // parent the Actions group comes out empty and is skipped below.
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
        { tr("Actions"), windowRows(parent ? parent->window() : nullptr) },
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

    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no way to scroll sideways, the width worked out below has to hold the widest row.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Group& group : groups) {
        if (group.rows.isEmpty())
            continue;
        auto* title = new QLabel(group.title, content);
        QFont font = title->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 1);
        title->setFont(font);
        layout->addWidget(title);
        auto* form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight);
        for (const auto& [keys, description] : group.rows) {
            // Escaping comes before the newlines become line breaks, or the break tags would be
            // escaped too: the three search keys arrive as three lines and leave as three lines of
            // one label.
            auto* keyLabel
                = new QLabel(QStringLiteral("<tt><b>%1</b></tt>")
                                 .arg(keys.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))),
                    content);
            keyLabel->setTextFormat(Qt::RichText);
            keyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* descriptionLabel = new QLabel(description, content);
            descriptionLabel->setTextFormat(Qt::PlainText);
            form->addRow(keyLabel, descriptionLabel);
        }
        layout->addLayout(form);
        layout->addSpacing(kGroupSpacing);
    }
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    outer->addWidget(buttons);

    // All rows when the screen has room for them, else as many as it has,
    // the rest a scroll away; measured in the fonts the style sheet gives.
    ensurePolished();
    const QScreen* shownOn = parent ? parent->screen() : screen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
    // Without a screen there is nothing to fit into, so the largest size a widget may have stands
    // for no limit.
    const int room = shownOn ? available.height() - kFrameReserve : QWIDGETSIZE_MAX;
    const QMargins margins = outer->contentsMargins();
    const int rows = content->sizeHint().height();
    const int chrome
        = margins.top() + margins.bottom() + outer->spacing() + buttons->sizeHint().height();
    // With 900 pixels of rows, 60 of margins and buttons and a screen 800 high, the room is 752:
    // the card becomes 752 high, less than the 960 it wants, so the width below also makes room
    // for a vertical scroll bar.
    const int height = std::min(rows + chrome, room);
    const int scrollBar
        = height < rows + chrome ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int width = std::max(
        kWidth, content->sizeHint().width() + scrollBar + margins.left() + margins.right());
    resize(width, height);
    // Centred over the window and kept on its screen, frame and all (a
    // window's position is that of its frame).
    if (parent && shownOn) {
        const QRect over = parent->window()->frameGeometry();
        // On a screen 1920 wide starting at 0, a card 480 wide may start at 1424 at most, which
        // leaves 16 for the frame. The 1 is added because QRect::right is the last pixel inside.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        const int x = std::clamp(over.center().x() - width / 2, available.left(),
            std::max(available.left(), available.right() + 1 - width - kFrameSides));
        const int y = std::clamp(over.center().y() - height / 2, available.top(),
            std::max(available.top(), available.bottom() + 1 - height - kFrameReserve));
        move(x, y);
    }
}
