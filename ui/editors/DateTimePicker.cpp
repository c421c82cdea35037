#include "ui/editors/DateTimePicker.h"

#include "model/Clock.h"
#include "theme/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString kTimeFormat = QStringLiteral("h:mm AP");
const QString kDateFormat = QStringLiteral("ddd, MMM d, yyyy");
// The pop-up arrow and the frame beside the text.
constexpr int kDateEditPadding = 44;
constexpr int kSlotMinutes = 15;
constexpr int kSlotsPerDay = 24 * 60 / kSlotMinutes;
constexpr int kPopupPadding = 48;
const QDate kEarliestDate(100, 1, 1);

// The typed forms, tried in this order.
const QStringList& acceptedFormats()
{
    static const QStringList formats { QStringLiteral("h:mm AP"), QStringLiteral("h:mm ap"),
        QStringLiteral("h:mmAP"), QStringLiteral("h:mmap"), QStringLiteral("h AP"),
        QStringLiteral("h ap"), QStringLiteral("hAP"), QStringLiteral("hap"),
        QStringLiteral("hh:mm"), QStringLiteral("h:mm"), QStringLiteral("HH:mm"),
        QStringLiteral("HH"), QStringLiteral("h") };
    return formats;
}

// The width of the widest date the edit can show, so that no date is cut.
int widestDate(const QDateEdit* edit)
{
    const QFontMetrics metrics(edit->font());
    int widest = 0;
    // Every short month name, and every short weekday name (the 1st to the
    // 7th of a month), at a two-digit day.
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest,
            metrics.horizontalAdvance(
                edit->locale().toString(QDate(2000, month, 28), kDateFormat)));
    for (int day = 1; day <= 7; ++day)
        widest = std::max(widest,
            metrics.horizontalAdvance(
                edit->locale().toString(QDate(2000, 5, 20 + day), kDateFormat)));
    return widest;
}

QString formatDuration(int minutes)
{
    if (minutes < 60)
        return DateTimePicker::tr("%1 min").arg(minutes);
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest != 0)
        return DateTimePicker::tr("%1 hr %2 min").arg(hours).arg(rest);
    return DateTimePicker::tr("%1 hr").arg(hours);
}

// Only widens its pop-up, so entries with long durations are read whole.
class TimeComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        QAbstractItemView* list = view();
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
        QWidget* container = list->window();
        if (container->width() < widest + kPopupPadding)
            container->resize(widest + kPopupPadding, container->height());
        list->scrollTo(list->model()->index(std::max(0, currentIndex()), 0),
            QAbstractItemView::PositionAtCenter);
    }
};

} // namespace

DateTimePicker::DateTimePicker(Qt::DayOfWeek firstDayOfWeek, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_dateEdit = new QDateEdit(Clock::today(), this);
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDisplayFormat(kDateFormat);
    m_dateEdit->setMinimumWidth(widestDate(m_dateEdit) + kDateEditPadding);
    m_dateEdit->setMinimumDate(kEarliestDate);
    Theme::applyCalendarLocale(m_dateEdit, firstDayOfWeek);
    layout->addWidget(m_dateEdit, 1);
    setFocusProxy(m_dateEdit);

    m_timeBox = new TimeComboBox(this);
    m_timeBox->setEditable(true);
    m_timeBox->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is read by parseTimeText, not completed into an entry.
    m_timeBox->setCompleter(nullptr);
    // Sized for a time, not for the longest duration: start and end pickers
    // line up, and the pop-up widens itself.
    m_timeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_timeBox->setMinimumContentsLength(8);
    // The date takes the room a long date needs; a time fits its own width.
    layout->addWidget(m_timeBox);
    populateTimeOptions();

    connect(m_dateEdit, &QDateEdit::dateChanged, this, &DateTimePicker::onDateChanged);
    connect(m_timeBox, &QComboBox::activated, this, &DateTimePicker::onTimeCommit);
    connect(m_timeBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Leaving the field after an entry was chosen commits nothing new.
        if (m_timeBox->currentText() != m_time.toString(kTimeFormat))
            onTimeCommit();
    });
}

QDateTime DateTimePicker::dateTime() const
{
    return QDateTime(m_dateEdit->date(), m_dateOnly ? QTime(0, 0) : m_time, Qt::LocalTime);
}

QDate DateTimePicker::date() const
{
    return m_dateEdit->date();
}

QDateTime DateTimePicker::referenceValue() const
{
    return m_reference ? m_reference->dateTime() : QDateTime();
}

void DateTimePicker::setDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return;
    {
        const QSignalBlocker blocker(m_dateEdit);
        // The new date is judged against the reference's present value, not
        // the one it had when this picker last heard from it.
        if (const QDateTime reference = referenceValue(); reference.isValid())
            m_dateEdit->setMinimumDate(reference.date());
        m_dateEdit->setDate(value.date());
    }
    m_time = value.time();
    if (m_reference)
        populateTimeOptions();
    else
        setTimeBoxFromTime(m_time);
}

void DateTimePicker::setDateOnly(bool on)
{
    if (on == m_dateOnly)
        return;
    m_dateOnly = on;
    m_timeBox->setVisible(!on);
}

void DateTimePicker::setRelativeTo(DateTimePicker* reference)
{
    if (reference == m_reference)
        return;
    if (m_reference)
        disconnect(m_reference, &DateTimePicker::dateTimeChanged, this,
            &DateTimePicker::onReferenceChanged);
    m_reference = reference;
    if (m_reference) {
        connect(m_reference, &DateTimePicker::dateTimeChanged, this,
            &DateTimePicker::onReferenceChanged);
        onReferenceChanged();
        return;
    }
    {
        const QSignalBlocker blocker(m_dateEdit);
        m_dateEdit->setMinimumDate(kEarliestDate);
    }
    populateTimeOptions();
}

QTime DateTimePicker::parseTimeText(const QString& text)
{
    QString rest = text;
    if (const qsizetype paren = rest.indexOf(u'('); paren > 0)
        rest.truncate(paren);
    rest = rest.trimmed();
    if (rest.isEmpty())
        return {};
    for (const QString& format : acceptedFormats()) {
        const QTime time = QTime::fromString(rest, format);
        if (time.isValid())
            return time;
    }
    return {};
}

void DateTimePicker::populateTimeOptions()
{
    const QDateTime reference = referenceValue();
    const QDate day = m_dateEdit ? m_dateEdit->date() : Clock::today();
    {
        const QSignalBlocker blocker(m_timeBox);
        m_timeBox->clear();
        for (int slot = 0; slot < kSlotsPerDay; ++slot) {
            const QTime time = QTime(0, 0).addSecs(slot * kSlotMinutes * 60);
            QString text = time.toString(kTimeFormat);
            if (reference.isValid()) {
                const qint64 seconds = reference.secsTo(QDateTime(day, time, Qt::LocalTime));
                if (seconds < 0)
                    continue;
                if (seconds > 0)
                    text += QStringLiteral("  (%1)").arg(formatDuration(int(seconds / 60)));
            }
            m_timeBox->addItem(text);
        }
    }
    setTimeBoxFromTime(m_time);
}

void DateTimePicker::setTimeBoxFromTime(QTime time)
{
    if (!time.isValid())
        return;
    const QSignalBlocker blocker(m_timeBox);
    const QString text = time.toString(kTimeFormat);
    for (int i = 0; i < m_timeBox->count(); ++i) {
        if (m_timeBox->itemText(i).startsWith(text)) {
            m_timeBox->setCurrentIndex(i);
            break;
        }
    }
    m_timeBox->setEditText(text);
}

void DateTimePicker::onTimeCommit()
{
    QTime time = parseTimeText(m_timeBox->currentText());
    if (!time.isValid()) {
        setTimeBoxFromTime(m_time);
        return;
    }
    const QDateTime reference = referenceValue();
    const bool raised
        = reference.isValid() && QDateTime(m_dateEdit->date(), time, Qt::LocalTime) < reference;
    if (raised) {
        const QSignalBlocker blocker(m_dateEdit);
        m_dateEdit->setDate(reference.date());
        time = reference.time();
    }
    m_time = time;
    if (raised)
        populateTimeOptions(); // the durations depend on the date
    else
        setTimeBoxFromTime(time);
    Q_EMIT dateTimeChanged(dateTime());
}

void DateTimePicker::onDateChanged(QDate)
{
    if (m_reference)
        populateTimeOptions();
    Q_EMIT dateTimeChanged(dateTime());
}

void DateTimePicker::onReferenceChanged()
{
    const QDateTime reference = referenceValue();
    if (reference.isValid()) {
        // A value before the reference becomes the reference itself (zero
        // duration). The time is taken first, so that the change of date
        // below reports the value the picker ends with.
        const bool before = QDateTime(m_dateEdit->date(), m_time, Qt::LocalTime) < reference;
        if (before)
            m_time = reference.time();
        // Not blocked: a raised date is a change of this picker's value.
        m_dateEdit->setMinimumDate(reference.date());
        if (before) {
            const QSignalBlocker blocker(m_dateEdit);
            m_dateEdit->setDate(reference.date());
        }
    }
    populateTimeOptions();
}
