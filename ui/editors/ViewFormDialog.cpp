/*
 * Edits a named group of calendars with an accent colour and saves it through the view repository.
 * Both constructors build the widgets, fill the calendar list and paint the accent button last;
 * the editing one ticks the group's members in between. Whether m_view holds a group decides
 * between update and insert. The accent lives in m_accentText, and the button merely shows it.
 */
#include "ui/editors/ViewFormDialog.h"

#include "app/AppState.h"
#include "model/Clock.h"
#include "storage/ViewRepository.h"
#include "theme/Theme.h"
#include "ui/common/CalendarChecklist.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PaletteFollower.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 520;
constexpr int kAccentMinWidth = 120;
constexpr int kListMinHeight = 280;
// Accents up to and including this lightness get white text, lighter ones black.
constexpr int kDarkLightness = 128;
// The distance kept between a new group and the last one in the sort order.
constexpr int kSortStep = 10;
// Just the colour the picker opens with; a group without an accent stays without one until the
// user confirms a choice.
const QString kDefaultPickerColour = QStringLiteral("#4285F4");

} // namespace

ViewFormDialog::ViewFormDialog(AppState* state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Add Calendar Group"));
    setModal(true);
    buildLayout();
    populateCalendars();
    updateColorSwatch();
}

ViewFormDialog::ViewFormDialog(AppState* state, const ViewDef& view, QWidget* parent)
    : QDialog(parent), m_state(state), m_view(view), m_accentText(view.color)
{
    setWindowTitle(tr("Edit Calendar Group"));
    setModal(true);
    buildLayout();
    populateCalendars();
    // Needs the rows from populateCalendars(), since it ticks existing rows and adds none.
    prefillFromExisting();
    updateColorSwatch();
}

void ViewFormDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    if (!m_view) {
        auto* intro = new QLabel(tr("Calendar Groups are saved sets of calendars you switch "
                                    "between. Pick which calendars belong to this group, leave "
                                    "the list empty to include every visible calendar."),
            this);
        intro->setWordWrap(true);
        layout->addWidget(intro);
    }

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setPlaceholderText(tr("e.g. Work, Personal, Travel"));
    form->addRow(tr("&Name:"), m_name);
    m_accent = new QPushButton(this);
    m_accent->setObjectName(QStringLiteral("accent"));
    m_accent->setMinimumWidth(kAccentMinWidth);
    connect(m_accent, &QPushButton::clicked, this, &ViewFormDialog::pickColor);
    form->addRow(tr("&Accent:"), m_accent);
    m_calendars = new QListWidget(this);
    m_calendars->setObjectName(QStringLiteral("calendars"));
    m_calendars->setMinimumHeight(kListMinHeight);
    PaletteFollower::attach(m_calendars,
        [list = m_calendars] { list->setStyleSheet(Theme::checkableListStylesheet()); });
    form->addRow(tr("Calendars:"), m_calendars);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(m_view ? tr("Save") : tr("Create Group"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ViewFormDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    DialogSize::resizeToFit(this, kWidth, kHeight);
    m_name->setFocus();
}

// Hidden calendars are listed too. The members saved are read from the ticked rows, so a hidden
// member without a row would drop out of the group on the next save.
void ViewFormDialog::populateCalendars()
{
    for (const CalendarChecklist::Entry& entry :
        CalendarChecklist::sortedCalendars(m_state, /*visibleOnly=*/false))
        CalendarChecklist::addRow(m_calendars, entry);
}

void ViewFormDialog::prefillFromExisting()
{
    m_name->setText(m_view->name);
    // For the built-in group only the accent stays editable. Its rows are still ticked below,
    // because onAccept() reads the list even when it is disabled.
    if (m_view->id == QLatin1String(ViewDefaults::AllCalendarsId)) {
        m_name->setReadOnly(true);
        m_calendars->setEnabled(false);
        m_calendars->setToolTip(tr("“All Calendars” always covers every visible calendar — its "
                                   "membership can't be edited. Toggle individual calendars from "
                                   "their own menus instead."));
    }
    const QStringList ids = CalendarChecklist::parseIds(m_view->calendar_ids);
    for (int row = 0; row < m_calendars->count(); ++row) {
        QListWidgetItem* item = m_calendars->item(row);
        if (ids.contains(item->data(Qt::UserRole).toString()))
            item->setCheckState(Qt::Checked);
    }
}

void ViewFormDialog::pickColor()
{
    const QColor start(m_accentText.isEmpty() ? kDefaultPickerColour : m_accentText);
    const QColor picked = QColorDialog::getColor(start, this, tr("Pick a group accent color"));
    // The picker was cancelled: the accent stays as it was.
    if (!picked.isValid())
        return;
    m_accentText = picked.name(QColor::HexRgb);
    updateColorSwatch();
}

// Text that is empty or does not parse as a colour shows the plain button; m_accentText itself is
// left alone.
void ViewFormDialog::updateColorSwatch()
{
    const QColor colour(m_accentText);
    if (m_accentText.isEmpty() || !colour.isValid()) {
        m_accent->setStyleSheet(QString());
        m_accent->setText(tr("(no accent)"));
        return;
    }
    const QString hex = colour.name(QColor::HexRgb);
    // Keeps the label readable on its own background: #4285F4 has a lightness of about 155, above
    // 128, and gets black text.
    m_accent->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px "
                                           "solid #888; padding: 6px 12px; border-radius: 4px; }")
                                .arg(hex,
                                    colour.lightness() <= kDarkLightness ? QStringLiteral("#fff")
                                                                         : QStringLiteral("#000")));
    m_accent->setText(hex.toUpper());
}

void ViewFormDialog::onAccept()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        QMessageBox::warning(
            this, tr("Name required"), tr("Please enter a name for the group."), QMessageBox::Ok);
        m_name->setFocus();
        return;
    }
    // Without an app state or repository the save below counts as failed: the user sees the error
    // and the dialog stays open.
    ViewRepository* views = m_state ? m_state->views() : nullptr;
    // Starting from the existing group carries over the fields this form does not show, such as
    // its id, sort order and creation time.
    ViewDef view = m_view.value_or(ViewDef());
    const QDateTime now = Clock::now().toUTC();
    if (!m_view) {
        // After the last group, whatever order a reorder left.
        int last = 0;
        if (views) {
            for (const ViewDef& existing : views->getAll())
                last = std::max(last, existing.sort_order);
        }
        view.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Groups at 10, 30 and 20 put the new one at 40; with no groups it gets 10.
        view.sort_order = last + kSortStep;
        view.is_default = false;
        view.created_at = now;
    }
    view.name = name;
    view.color = m_accentText;
    view.calendar_ids = CalendarChecklist::toJson(CalendarChecklist::tickedIds(m_calendars));
    // Set on each save, for a new group as well as an edited one.
    view.sync_status = QStringLiteral("pending");
    view.updated_at = now;

    // The null check comes first, so a missing repository never reaches update() or insert().
    const bool stored = views && (m_view ? views->update(view) : views->insert(view));
    if (!stored) {
        QMessageBox::critical(
            this, tr("Database Error"), tr("Could not save the group."), QMessageBox::Ok);
        return;
    }
    // Set only after a successful write, so a caller finds an empty id after a cancel or a
    // failure.
    m_resultId = view.id;
    accept();
}
