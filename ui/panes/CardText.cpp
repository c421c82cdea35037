/*
 * Builds the labels and rich-text fragments the detail cards put in their rows, and rewrites
 * foreign HTML so that it names nothing to load. The row builders put their text through
 * ShownText::html before it enters markup, so their results belong in a rich-text label.
 * withoutResources parses into a document that loads nothing, edits the formats and content there,
 * and writes new HTML from the result. The calendar helpers look the calendar up again on each
 * call and accept a null state or repository.
 */
#include "ui/panes/CardText.h"

#include "app/AppState.h"
#include "model/Account.h"
#include "model/Calendar.h"
#include "model/DescriptionFormat.h"
#include "model/ShownText.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "theme/Theme.h"
#include "views/ViewPipeline.h"

#include <QDesktopServices>
#include <QLabel>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

// Loads nothing: neither files nor network nor the program's resources.
class InertDocument : public QTextDocument
{
protected:
    // Qt asks here for images and style sheets while it parses and lays out. An empty variant
    // means there is no such content; the base class would try to read a file.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Tells whether the property was there, so a caller writes a format back only when it has changed.
template<typename Format> bool dropBackgroundImage(Format& format)
{
    if (!format.hasProperty(QTextFormat::BackgroundImageUrl))
        return false;
    format.clearProperty(QTextFormat::BackgroundImageUrl);
    return true;
}

// Goes down the frame tree from `frame`. Frames and table cells carry formats of their own, which
// the walk over blocks and fragments in withoutResources does not touch.
void clearFrames(QTextFrame* frame)
{
    QTextFrameFormat format = frame->frameFormat();
    if (dropBackgroundImage(format))
        frame->setFrameFormat(format);
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat cellFormat = cell.format();
                if (dropBackgroundImage(cellFormat))
                    cell.setFormat(cellFormat);
            }
        }
    }
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children)
        clearFrames(child);
}

} // namespace

namespace CardText {

QLabel* rowLabel(QWidget* parent, bool visible, bool muted, Qt::TextFormat format)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    // A row made hidden takes no room in its layout until the card shows it.
    label->setVisible(visible);
    label->setTextFormat(format);
    if (muted)
        label->setProperty("muted", true);
    return label;
}

QLabel* titleLabel(QWidget* parent)
{
    QLabel* label = rowLabel(parent, true, false, Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(Theme::FontSizeXl);
    label->setFont(font);
    return label;
}

QString iconRow(char16_t glyph, const QString& text)
{
    // One arg() call with all three values fills the markers in a single pass, so a "%1" inside
    // the text stays as it is.
    return QStringLiteral(
        "<span style=\"font-family:'%1'; font-size:14px;\">%2</span>&nbsp;&nbsp;%3")
        .arg(Theme::iconFamily(), QString(QChar(glyph)), ShownText::html(text));
}

QString calendarRow(AppState* state, const QString& calendarId, const QString& itemColor)
{
    std::optional<Calendar> calendar;
    if (state && state->calendars())
        calendar = state->calendars()->getById(calendarId);
    QString colour = itemColor;
    if (colour.isEmpty() && calendar)
        colour = calendar->color;
    if (colour.isEmpty())
        colour = QLatin1String(ViewPipeline::kFallbackColor);
    QString name = QCoreApplication::translate("CardText", "Unknown calendar");
    if (calendar) {
        name = calendar->name;
        // A calendar was found, so `state` is not null here; only the account repository still
        // needs a test.
        const std::optional<Account> account
            = state->accounts() ? state->accounts()->getById(calendar->account_id) : std::nullopt;
        if (account && !account->name.isEmpty())
            name = QStringLiteral("%1 / %2").arg(account->name, calendar->name);
    }
    // The colour goes into a style attribute: only a colour may stand there.
    if (!QColor::fromString(colour).isValid())
        colour = QLatin1String(ViewPipeline::kFallbackColor);
    // Qt's rich text draws no sized empty box: the square is a glyph.
    return QStringLiteral("<span style=\"color:%1;\">■</span>&nbsp;&nbsp;%2")
        .arg(colour, ShownText::html(name));
}

// An unknown calendar, a null state or a missing repository all count as writable.
bool isReadOnlyCalendar(AppState* state, const QString& calendarId)
{
    if (!state || !state->calendars())
        return false;
    const std::optional<Calendar> calendar = state->calendars()->getById(calendarId);
    return calendar && calendar->is_read_only;
}

QString withoutResources(const QString& html)
{
    InertDocument document;
    document.setHtml(html);
    // Position and length of the image fragments. They are removed after the walk, because
    // removing text would shift the blocks and fragments still being visited.
    QList<std::pair<int, int>> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat blockFormat = block.blockFormat();
        if (dropBackgroundImage(blockFormat))
            cursor.setBlockFormat(blockFormat);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                images.append({ fragment.position(), fragment.length() });
            } else if (dropBackgroundImage(format)) {
                // The cursor selects exactly this fragment, and the changed copy of its own format
                // replaces the old one, so its other attributes stay.
                QTextCursor range(&document);
                range.setPosition(fragment.position());
                range.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                range.setCharFormat(format);
            }
        }
    }
    // Removing from the end keeps the earlier positions right: with images at 3 and 10, taking out
    // 3 first would move the other to 9.
    std::reverse(images.begin(), images.end());
    for (const auto& [position, length] : std::as_const(images)) {
        QTextCursor range(&document);
        range.setPosition(position);
        range.setPosition(position + length, QTextCursor::KeepAnchor);
        range.removeSelectedText();
    }
    clearFrames(document.rootFrame());
    return document.toHtml();
}

void openSafeLinks(QLabel* label)
{
    // With this off, the label emits linkActivated instead of opening the link itself, so the
    // check below decides.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) {
        const QUrl url(link);
        if (DescriptionFormat::isOpenableLink(url))
            QDesktopServices::openUrl(url);
    });
}

} // namespace CardText
