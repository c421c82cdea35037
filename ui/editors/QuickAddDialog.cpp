/*
 * Turns typed text into a preview on each change and into a stored item on Return. Both paths fold
 * white space the same way before handing the text on, so line breaks do not matter. The preview
 * parses the text itself and stores nothing, while the commit passes the raw words to QuickAdd.
 * The preview label doubles as the place for error messages, which stay until the text changes or
 * the window is shown again.
 */
#include "ui/editors/QuickAddDialog.h"

#include "app/AppState.h"
#include "app/QuickAdd.h"
#include "app/TimeFormat.h"
#include "model/Clock.h"
#include "model/NLParser.h"
#include "storage/CalendarRepository.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDialogWidth = 360;
constexpr int kMinLines = 2;
constexpr int kMaxLines = 5;
constexpr int kMargin = 16;
constexpr int kSpacing = 8;
constexpr int kPreviewGap = 6;
constexpr int kMinPreviewPoints = 8;
constexpr int kHeightPadding = 4;
const QTime kReminderDefaultTime(9, 0);
const QString kDateFormat = QStringLiteral("ddd, MMM d");
const QString kDateTimeGap = QStringLiteral("  ");

} // namespace

QuickAddDialog::QuickAddDialog(AppState* appState, QWidget* parent)
    : QDialog(parent), m_appState(appState)
{
    setWindowTitle(tr("Quick Add"));
    setModal(false);
    setFixedWidth(kDialogWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* prompt = new QLabel(tr("Type an event or reminder in plain English."), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    m_input = new QPlainTextEdit(this);
    m_input->setPlaceholderText(tr("e.g. \"lunch Thursday 1pm\""));
    m_input->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_input->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_input->setTabChangesFocus(true);
    // The filter sees key presses before the text box does, which lets Return commit instead of
    // starting a new line.
    m_input->installEventFilter(this);
    layout->addWidget(m_input);
    adjustInputHeight();

    layout->addSpacing(kPreviewGap);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setWordWrap(true);
    m_preview->setTextFormat(Qt::RichText);
    QFont small = m_preview->font();
    small.setPointSize(std::max(kMinPreviewPoints, small.pointSize() - 1));
    m_preview->setFont(small);
    PaletteFollower::attach(m_preview, [label = m_preview] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Theme::textMuted());
        label->setPalette(palette);
    });
    layout->addWidget(m_preview);

    connect(m_input, &QPlainTextEdit::textChanged, this, &QuickAddDialog::onTextChanged);
    connect(m_input, &QPlainTextEdit::textChanged, this, &QuickAddDialog::adjustInputHeight);
}

void QuickAddDialog::adjustInputHeight()
{
    // The document counts laid-out lines, so wrapped text counts too. One line still gets the
    // height of two; from the sixth on the box stops growing and scrolls.
    const int lines = std::clamp(m_input->document()->lineCount(), kMinLines, kMaxLines);
    // With a line spacing of 16, a frame of 1 and a document margin of 4, two lines give 32 + 2 +
    // 8 + 4 = 46 pixels.
    const int height = m_input->fontMetrics().lineSpacing() * lines + 2 * m_input->frameWidth()
        + int(2 * m_input->document()->documentMargin()) + kHeightPadding;
    // Most keystrokes leave the line count alone; returning here spares them a new layout. The
    // minimum is compared as well because a box that merely happens to have this height is not yet
    // fixed to it.
    if (m_input->height() == height && m_input->minimumHeight() == height)
        return;
    m_input->setFixedHeight(height);
    if (isVisible())
        adjustSize();
}

bool QuickAddDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Return falls through to the text box and starts a new line; the keypad's Enter
        // commits like Return.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ShiftModifier)) {
            onCommit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QuickAddDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The same window is shown again and again, so text and messages left from the last time go
    // first.
    m_input->clear();
    m_preview->clear();
    m_input->setFocus();
}

void QuickAddDialog::onTextChanged()
{
    const QString text = m_input->toPlainText().simplified();
    if (text.isEmpty()) {
        m_preview->clear();
        return;
    }
    const NLParser::ParsedEvent parsed = NLParser::parse(text, Clock::now().toLocalTime());
    if (!parsed.start.isValid()) {
        m_preview->setText(
            QuickAdd::refusalMessage(QuickAdd::Refusal::InvalidDate).toHtmlEscaped());
        return;
    }
    const QString timeFormat = TimeFormat::eventTimeFormatString(m_appState);
    const QDateTime start = parsed.start.toLocalTime();
    QString when;
    QString kind;
    // Reminder is tested before to-do, so a result with both flags set is shown as a reminder.
    if (parsed.isReminder) {
        // An all-day reminder is shown as due at 9:00 on its day, not at the start time the parser
        // returned.
        const QDateTime due = parsed.allDay ? QDateTime(start.date(), kReminderDefaultTime) : start;
        when = due.toString(kDateFormat + kDateTimeGap + timeFormat);
        kind = tr("Reminder");
    } else if (parsed.isTask) {
        // A to-do with a time shows date and time, an all-day one shows the date alone, and with
        // neither flag the start is ignored even though it is valid.
        if (parsed.hasTime)
            when = start.toString(kDateFormat + kDateTimeGap + timeFormat);
        else if (parsed.allDay)
            when = start.toString(kDateFormat);
        else
            when = tr("No due date");
        kind = tr("To-do");
    } else if (parsed.allDay) {
        when = start.toString(kDateFormat) + QStringLiteral("  \u2012  ") + tr("All-day");
        kind = tr("Event");
    } else {
        when = start.toString(kDateFormat + kDateTimeGap + timeFormat);
        if (parsed.end)
            when += QStringLiteral(" \u2013 ") + parsed.end->toLocalTime().toString(timeFormat);
        kind = tr("Event");
    }
    QString detail = when;
    // An all-day event titled "Fair" reads "Thu, Jan 4  ‒  All-day  ·  Fair".
    if (!parsed.title.isEmpty())
        detail += QStringLiteral("  \u00b7  ") + parsed.title;
    // The label renders rich text, so typed characters such as < must be escaped. Passing the
    // three values in one arg() call also keeps a "%1" typed in the title from being replaced.
    m_preview->setText(QStringLiteral(
        "<span style=\"color:%1; font-weight:600\">%2</span>&nbsp;&nbsp;·&nbsp;&nbsp;%3")
                           .arg(Theme::accent().name(QColor::HexRgb), kind.toHtmlEscaped(),
                               detail.toHtmlEscaped()));
}

void QuickAddDialog::onCommit()
{
    const QString text = m_input->toPlainText().simplified();
    if (text.isEmpty())
        return;
    // Without a calendar there is nowhere to store the item: the main window is asked for, this
    // one closes, and the text is not saved.
    if (!m_appState || !m_appState->calendars() || m_appState->calendars()->getAll().isEmpty()) {
        Q_EMIT openMainWindow();
        accept();
        return;
    }
    QuickAdd::Refusal refusal = QuickAdd::Refusal::None;
    // An empty result means nothing was stored, and `refusal` then says why. The window stays open
    // with the text intact.
    if (QuickAdd::commit(m_appState, text, QString(), &refusal).isEmpty()) {
        // Why it failed, under the message, so the user can change the text.
        QString message = tr("Couldn't save event").toHtmlEscaped();
        const QString reason = QuickAdd::refusalMessage(refusal);
        if (!reason.isEmpty())
            message += QStringLiteral("<br>") + reason.toHtmlEscaped();
        m_preview->setText(message);
        return;
    }
    accept();
}
