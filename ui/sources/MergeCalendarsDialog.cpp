/*
 * Builds a modal window with one card per matched calendar pair, each card holding three mutually
 * exclusive options. The dialog works on its own copy of the matches: a picked option is written
 * straight into the entry its card was built from, found by index, so nothing has to be collected
 * from the widgets at the end. A caller turns reconciler pairs into entries with matchesFor(),
 * runs the dialog and then reads decisions(), which maps the entries back to the reconciler's
 * terms. Cards and entries are tied by position alone, so the list must not be reordered while the
 * window is open.
 */
#include "ui/sources/MergeCalendarsDialog.h"

#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kMinWidth = 560;
constexpr int kMinHeight = 480;
constexpr int kWidth = 620;
constexpr int kHeight = 560;
constexpr int kHeadingGrowth = 2;
constexpr int kTitleWeight = 500;

QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// The colour is looked up inside the callback, so every run of it uses the theme's muted colour of
// that moment.
void followMuted(QLabel* label)
{
    PaletteFollower::attach(label, [label] {
        label->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Theme::textMuted())));
    });
}

QFrame* makeCard(QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("mergeCalendarCard"));
    // The rule selects the card by its object name. QLabel is itself a QFrame, so a bare QFrame
    // rule would also draw the border and background around every label in the card.
    PaletteFollower::attach(card, [card] {
        card->setStyleSheet(QStringLiteral("QFrame#mergeCalendarCard { background: %1; border: "
                                           "1px solid %2; border-radius: 8px; }")
                                .arg(hex(Theme::surface()), hex(Theme::border())));
    });
    return card;
}

QWidget* makeOption(const QString& title, const QString& description, MergeAction action,
    MergeAction current, QButtonGroup* group, QWidget* parent,
    std::function<void(MergeAction)> onChange)
{
    auto* option = new QWidget(parent);
    auto* row = new QHBoxLayout(option);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    auto* radio = new QRadioButton(option);
    // Checked before the signal is connected, so showing the initial choice is not reported as a
    // pick.
    radio->setChecked(action == current);
    // Each radio button sits in its own option widget, so Qt's automatic exclusion among siblings
    // does not reach the other options; the shared group is what limits a card to one choice.
    group->addButton(radio, int(action));
    // A switch toggles two buttons, the old one off and the new one on; only the one going on
    // reports.
    QObject::connect(radio, &QRadioButton::toggled, option, [action, onChange](bool on) {
        if (on)
            onChange(action);
    });
    row->addWidget(radio, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* titleLabel = new QLabel(title, option);
    QFont font = titleLabel->font();
    font.setWeight(QFont::Weight(kTitleWeight));
    titleLabel->setFont(font);
    texts->addWidget(titleLabel);
    auto* descriptionLabel = new QLabel(description, option);
    descriptionLabel->setWordWrap(true);
    followMuted(descriptionLabel);
    texts->addWidget(descriptionLabel);
    row->addLayout(texts, 1);
    return option;
}

} // namespace

MergeCalendarsDialog::MergeCalendarsDialog(const QList<CalendarMatch>& matches, QWidget* parent)
    : QDialog(parent), m_matches(matches)
{
    const QString title = tr("Calendars Found on Another Device");
    setWindowTitle(title);
    setModal(true);
    setMinimumSize(kMinWidth, kMinHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + kHeadingGrowth);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    auto* explanation = new QLabel(tr("These local calendars match calendars that are already "
                                      "synced to your account. Pick what to do with each one "
                                      "before sync continues."),
        this);
    explanation->setWordWrap(true);
    followMuted(explanation);
    layout->addWidget(explanation);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    for (int i = 0; i < m_matches.size(); ++i)
        cards->addWidget(buildMatchCard(i));
    cards->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Relabelled rather than replaced: Ok has the accept role and so emits accepted(), which Qt's
    // own Apply button does not.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Apply"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // This button empties the list before reject(), so a slot run by the rejected signal already
    // finds no matches and no decisions.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        m_matches.clear();
        reject();
    });
    layout->addWidget(buttons);
    resize(kWidth, kHeight);
}

// The duplicate becomes the local side, the survivor the synced one. The four leading fields are
// all QStrings, in the order name, id, id, name, so a swap would compile unnoticed. The action is
// given explicitly because the struct's own default is to merge.
QList<CalendarMatch> MergeCalendarsDialog::matchesFor(
    const QList<Orvessa::CalendarReconciler::Match>& pairs)
{
    QList<CalendarMatch> matches;
    for (const Orvessa::CalendarReconciler::Match& pair : pairs)
        matches.append({ pair.duplicateName, pair.duplicateId, pair.survivorId, pair.survivorName,
            MergeAction::KeepSeparate });
    return matches;
}

QList<Orvessa::CalendarReconciler::Decision> MergeCalendarsDialog::decisions() const
{
    using Choice = Orvessa::CalendarReconciler::Choice;
    QList<Orvessa::CalendarReconciler::Decision> decisions;
    for (const CalendarMatch& match : m_matches) {
        // Whatever is neither merge nor discard falls through to keeping both calendars.
        const Choice choice = match.chosenAction == MergeAction::MergeIntoSynced ? Choice::Merge
            : match.chosenAction == MergeAction::DiscardLocal                    ? Choice::Discard
                                                              : Choice::KeepSeparate;
        decisions.append({ match.localCalendarId, match.remoteCalendarId, choice });
    }
    return decisions;
}

QWidget* MergeCalendarsDialog::buildMatchCard(int index)
{
    const CalendarMatch& match = m_matches.at(index);
    // Parented to the dialog only at first; adding the card to the scroll area's layout moves it
    // under the content widget.
    QFrame* card = makeCard(this);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new QLabel(QStringLiteral("\U0001F4C5"), card));
    auto* name = new QLabel(match.localName, card);
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    header->addWidget(name);
    header->addStretch(1);
    layout->addLayout(header);

    auto* subtitle
        = new QLabel(tr("Matches \"%1\" on your other device.").arg(match.remoteName), card);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setWordWrap(true);
    followMuted(subtitle);
    layout->addWidget(subtitle);

    auto* group = new QButtonGroup(card);
    // Captures the index, not a reference to the entry, since the list can be detached or cleared
    // while the card still exists; the range check then ignores a late toggle.
    const auto store = [this, index](MergeAction action) {
        if (index >= 0 && index < m_matches.size())
            m_matches[index].chosenAction = action;
    };
    const struct
    {
        MergeAction action;
        QString title;
        QString description;
    } options[] = {
        { MergeAction::MergeIntoSynced, tr("Merge into synced calendar"),
            tr("Push local events into the existing Orvessa calendar. Best when this is the same "
               "calendar in two places.") },
        { MergeAction::KeepSeparate, tr("Keep separate"),
            tr("Treat the local calendar as a different Orvessa calendar. You'll see both side by "
               "side after sync.") },
        { MergeAction::DiscardLocal, tr("Discard local"),
            tr("Drop the local copy and use the version from your other device. Local-only events "
               "on this calendar will be lost.") },
    };
    for (const auto& option : options)
        layout->addWidget(makeOption(option.title, option.description, option.action,
            match.chosenAction, group, card, store));
    return card;
}
