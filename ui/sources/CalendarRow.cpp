#include "ui/sources/CalendarRow.h"

#include "model/Calendar.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/SourceRowParts.h"
#include "ui/sources/VisibilityToggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace SourceRowParts;

namespace {

constexpr int kMinHeight = 40;
constexpr int kDotWidth = 16;
constexpr int kDotSize = 12;

// A calendar the configuration sync made for one not found here yet.
bool isStub(const Calendar& calendar)
{
    return !calendar.canonical_key.isEmpty() && calendar.is_read_only && !calendar.sync_enabled;
}

} // namespace

CalendarRow::CalendarRow(
    const Calendar& calendar, bool mayShare, ManageSourcesDialog* dialog, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("calendarRow-") + calendar.id);
    setMinimumHeight(kMinHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(48, 8, 12, 8);
    row->setSpacing(10);

    const QString id = calendar.id;
    auto* toggle = new VisibilityToggle(calendar.is_visible, this);
    toggle->setObjectName(QStringLiteral("visibility"));
    toggle->setToolTip(ManageSourcesDialog::tr("Show this calendar in views"));
    connect(toggle, &QToolButton::toggled, dialog,
        [dialog, id](bool visible) { dialog->setCalendarVisible(id, visible); });
    row->addWidget(toggle);

    auto* dot = new QLabel(this);
    dot->setObjectName(QStringLiteral("calendarDot"));
    dot->setFixedWidth(kDotWidth);
    dot->setPixmap(colorDotPixmap(calendar.color, kDotSize));
    row->addWidget(dot);

    auto* name = new QLabel(calendar.name, this);
    name->setObjectName(QStringLiteral("calendarName"));
    name->setTextFormat(Qt::PlainText);
    if (!calendar.is_visible) {
        QFont italic = name->font();
        italic.setItalic(true);
        name->setFont(italic);
        PaletteFollower::attach(name, [name] {
            name->setStyleSheet(
                QStringLiteral("color: %1;").arg(Theme::textMuted().name(QColor::HexRgb)));
        });
    }
    row->addWidget(name, 1);

    if (isStub(calendar)) {
        auto* waiting = new QLabel(ManageSourcesDialog::tr("Sign in to sync"), this);
        waiting->setObjectName(QStringLiteral("stubMark"));
        waiting->setStyleSheet(QLatin1String(kAttentionStyle));
        row->addWidget(waiting);
    }
    if (calendar.is_default) {
        QLabel* badge = makeTypeBadge(ManageSourcesDialog::tr("Default"), this);
        badge->setObjectName(QStringLiteral("defaultBadge"));
        row->addWidget(badge);
    }

    QToolButton* more = makeOverflowButton(this);
    more->setObjectName(QStringLiteral("calendarMenu"));
    auto* menu = new QMenu(more);
    const auto entry = [menu, dialog, id](const QString& text, const char* action) {
        QObject::connect(
            menu->addAction(text), &QAction::triggered, dialog,
            [dialog, id, word = QString::fromLatin1(action)] {
                dialog->onCalendarAction(word, id);
            },
            // After the menu has closed: the action may rebuild this row.
            Qt::QueuedConnection);
    };
    entry(ManageSourcesDialog::tr("Edit calendar…"), "edit");
    if (!calendar.is_default && calendar.is_visible && !calendar.is_read_only)
        entry(ManageSourcesDialog::tr("Set as default"), "default");
    if (mayShare)
        entry(ManageSourcesDialog::tr("Share…"), "share");
    menu->addSeparator();
    entry(ManageSourcesDialog::tr("Remove calendar…"), "remove");
    more->setMenu(menu);
    row->addWidget(more);
}
