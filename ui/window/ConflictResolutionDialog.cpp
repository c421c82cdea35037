/*
 * Shows the held sync conflicts one at a time and passes the chosen resolution to the conflict
 * service. rebuildList fills the list from the service and shows the first entry; showConflict
 * fills the detail page for a row. The three choice buttons end in resolveCurrent, which changes
 * nothing in the dialog itself: the service's conflictsChanged signal is what leads back to
 * rebuildList. Rows serve as indexes into the service's conflicts, so the list must keep their
 * order and be refilled when they change. With no state or service the empty page is shown.
 */
#include "ui/window/ConflictResolutionDialog.h"

#include "app/AppState.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"
#include "views/ViewPipeline.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kDetailMargin = 12;
constexpr int kButtonSpacing = 8;
constexpr int kMinWidth = 720;
constexpr int kMinHeight = 480;
constexpr int kListMinWidth = 220;
// These are positions in m_pages and follow from the order in which the constructor adds the two
// pages.
constexpr int kEmptyPage = 0;
constexpr int kDetailPage = 1;

const QString kMutedStyle = QStringLiteral("color: %1;");
const QString kCardStyle = QStringLiteral(
    "QLabel { background: %1; border: 1px solid %2; border-radius: 8px; padding: 12px; }");

QString titleOf(const Event& event)
{
    // A free function has no tr of its own; the class's tr puts the text in the dialog's
    // translation context.
    return event.title.isEmpty() ? ConflictResolutionDialog::tr("(Untitled)") : event.title;
}

// In local time, with the English names of the C locale.
QString formatTime(const QDateTime& time)
{
    return QLocale::c().toString(ViewPipeline::toLocal(time), QStringLiteral("ddd MMM d, h:mm AP"));
}

// The line labels are fixed texts; what the event says is escaped.
QString versionSummary(const QString& heading, const Event& event)
{
    // The cards render rich text, so an event text with a tag in it must arrive escaped or it
    // would be taken as formatting. End, place and notes get a line only when present.
    QStringList lines { QStringLiteral("<b>%1</b>").arg(heading),
        QStringLiteral("<b>Title:</b> %1").arg(event.title.toHtmlEscaped()),
        QStringLiteral("<b>When:</b> %1").arg(formatTime(event.start_time)) };
    if (event.end_time)
        lines.append(QStringLiteral("<b>Until:</b> %1").arg(formatTime(*event.end_time)));
    if (!event.location.isEmpty())
        lines.append(QStringLiteral("<b>Where:</b> %1").arg(event.location.toHtmlEscaped()));
    if (!event.description.isEmpty())
        lines.append(QStringLiteral("<b>Notes:</b> %1").arg(event.description.toHtmlEscaped()));
    return lines.join(QStringLiteral("<br/>"));
}

QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The colour is written into the style sheet as text, so a change of theme needs the sheet set
    // again.
    PaletteFollower::attach(
        label, [label] { label->setStyleSheet(kMutedStyle.arg(Theme::textMuted().name())); });
    return label;
}

QLabel* card(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaletteFollower::attach(label, [label] {
        label->setStyleSheet(kCardStyle.arg(Theme::surface().name(), Theme::border().name()));
    });
    return label;
}

} // namespace

ConflictResolutionDialog::ConflictResolutionDialog(AppState* state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(new QListWidget(this))
    , m_pages(new QStackedWidget(this))
    , m_heading(new QLabel(this))
    , m_localCard(card(this))
    , m_serverCard(card(this))
    , m_keepLocal(new QPushButton(tr("Keep local"), this))
    , m_keepServer(new QPushButton(tr("Use server version"), this))
    , m_skip(new QPushButton(tr("Decide later"), this))
{
    setWindowTitle(tr("Sync conflicts"));
    setModal(true);
    setMinimumSize(kMinWidth, kMinHeight);
    m_list->setObjectName(QStringLiteral("conflictList"));
    m_heading->setObjectName(QStringLiteral("heading"));
    // The heading carries an event title that is not escaped, so it must not be read as rich text.
    m_heading->setTextFormat(Qt::PlainText);
    m_localCard->setObjectName(QStringLiteral("localCard"));
    m_serverCard->setObjectName(QStringLiteral("serverCard"));
    m_keepLocal->setObjectName(QStringLiteral("keepLocal"));
    m_keepServer->setObjectName(QStringLiteral("keepServer"));
    m_skip->setObjectName(QStringLiteral("skip"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    QLabel* intro = mutedLabel(tr("These events were edited both locally and on the server. "
                                  "Pick which version to keep for each one."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_list->setMinimumWidth(kListMinWidth);
    splitter->addWidget(m_list);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    QLabel* empty = mutedLabel(tr("No conflicts. Run a sync to detect any."), m_pages);
    empty->setObjectName(QStringLiteral("emptyState"));
    empty->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(empty);

    auto* details = new QWidget(m_pages);
    auto* detailLayout = new QVBoxLayout(details);
    detailLayout->setContentsMargins(kDetailMargin, kDetailMargin, kDetailMargin, kDetailMargin);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() + 1);
    m_heading->setFont(headingFont);
    // Adding the heading, cards and buttons to this layout moves them from the dialog to
    // `details`, so they show and hide with that page.
    detailLayout->addWidget(m_heading);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(kSpacing);
    cards->addWidget(m_localCard, 1);
    cards->addWidget(m_serverCard, 1);
    detailLayout->addLayout(cards);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(kButtonSpacing);
    choices->addWidget(m_keepLocal);
    choices->addWidget(m_keepServer);
    choices->addStretch();
    choices->addWidget(m_skip);
    detailLayout->addLayout(choices);
    detailLayout->addStretch(); // the page keeps to the top of its column
    m_pages->addWidget(details);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so this one signal is enough; conflicts still in the list are
    // left unresolved.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &ConflictResolutionDialog::showConflict);
    connect(m_keepLocal, &QPushButton::clicked, this, &ConflictResolutionDialog::onKeepLocal);
    connect(m_keepServer, &QPushButton::clicked, this, &ConflictResolutionDialog::onKeepServer);
    connect(m_skip, &QPushButton::clicked, this, &ConflictResolutionDialog::onSkip);
    // The list also refills while the dialog is open, whenever the service reports a change, and
    // starts again at the first row.
    if (Sync::ConflictResolutionService* conflicts = m_state ? m_state->conflicts() : nullptr)
        connect(conflicts, &Sync::ConflictResolutionService::conflictsChanged, this,
            &ConflictResolutionDialog::rebuildList);
    // Comes last because it switches pages, and both must have been added by then.
    rebuildList();
}

void ConflictResolutionDialog::rebuildList()
{
    // Clearing and refilling would emit currentRowChanged for rows that come and go. The signal
    // stays blocked for the whole function, which is why showConflict is called by hand after
    // setCurrentRow.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    Sync::ConflictResolutionService* conflicts = m_state ? m_state->conflicts() : nullptr;
    if (!conflicts) {
        m_pages->setCurrentIndex(kEmptyPage);
        return;
    }
    for (const Sync::EventConflict& conflict : conflicts->conflicts()) {
        auto* item = new QListWidgetItem(titleOf(conflict.localEvent), m_list);
        // Resolving goes by this id, while showing goes by the row number.
        item->setData(Qt::UserRole, conflict.id);
    }
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        showConflict(0);
    } else {
        m_pages->setCurrentIndex(kEmptyPage);
    }
}

void ConflictResolutionDialog::showConflict(int row)
{
    Sync::ConflictResolutionService* conflicts = m_state ? m_state->conflicts() : nullptr;
    // A local copy of the list keeps the reference taken below valid until the cards are filled.
    const QList<Sync::EventConflict> held
        = conflicts ? conflicts->conflicts() : QList<Sync::EventConflict>();
    // The list reports -1 when no row is current; that and a row past the end fall back to the
    // empty page.
    if (row < 0 || row >= held.size()) {
        m_pages->setCurrentIndex(kEmptyPage);
        return;
    }
    const Sync::EventConflict& conflict = held[row];
    m_heading->setText(tr("Conflict: %1").arg(titleOf(conflict.localEvent)));
    m_localCard->setText(versionSummary(tr("Your version (local)"), conflict.localEvent));
    m_serverCard->setText(versionSummary(tr("Server version"), conflict.serverEvent));
    m_pages->setCurrentIndex(kDetailPage);
}

void ConflictResolutionDialog::onKeepLocal()
{
    resolveCurrent(Sync::ConflictResolution::KeepLocal);
}

void ConflictResolutionDialog::onKeepServer()
{
    resolveCurrent(Sync::ConflictResolution::KeepServer);
}

void ConflictResolutionDialog::onSkip()
{
    // Skipping is handed to the service like the other two choices; no row is removed here.
    resolveCurrent(Sync::ConflictResolution::Skip);
}

void ConflictResolutionDialog::resolveCurrent(Sync::ConflictResolution choice)
{
    Sync::ConflictResolutionService* conflicts = m_state ? m_state->conflicts() : nullptr;
    const QListWidgetItem* item = m_list->currentItem();
    if (!conflicts || !item)
        return;
    // If resolve signals a change at once, rebuildList deletes `item` during this call. The id has
    // been taken out as a string of its own by then, and `item` must not be used afterwards.
    conflicts->resolve(item->data(Qt::UserRole).toString(), choice);
}
