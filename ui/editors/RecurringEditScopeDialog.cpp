/*
 * Builds a modal question with three scope buttons and a Cancel button, and leaves the answer in
 * m_scope. The constructor lays out the heading, the hint and the buttons, and addScopeButton()
 * ties each scope button to one Scope value. A click stores its scope and then accepts the dialog,
 * so the caller reads chosenScope() once exec() has returned.
 */
#include "ui/editors/RecurringEditScopeDialog.h"

#include "theme/Theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonHeight = 40;
constexpr int kDialogWidth = 400;

// At least kButtonHeight high also under a style sheet, which sets its own
// minimum height when it polishes the button.
class ScopeButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override
    {
        // expandedTo() takes the larger value in each dimension, and the width of 0 leaves the
        // button's own width alone: a hint of 120x32 becomes 120x40, one of 120x48 stays.
        return QPushButton::sizeHint().expandedTo(QSize(0, kButtonHeight));
    }
    QSize minimumSizeHint() const override
    {
        return QPushButton::minimumSizeHint().expandedTo(QSize(0, kButtonHeight));
    }
};

} // namespace

RecurringEditScopeDialog::RecurringEditScopeDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Edit Recurring Event"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* heading = new QLabel(tr("Edit \"%1\"").arg(title), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(Theme::FontSizeXl);
    heading->setFont(font);
    heading->setWordWrap(true);
    // The title is the event's own text, never markup.
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);

    auto* hint = new QLabel(tr("This event repeats. Apply your changes to:"), this);
    hint->setWordWrap(true);
    hint->setProperty("muted", true);
    layout->addWidget(hint);
    layout->addSpacing(8);

    addScopeButton(layout, tr("This event only"),
        tr("Only this occurrence is changed; the rest of the series stays as it was."),
        Scope::ThisEvent);
    addScopeButton(layout, tr("This and following events"),
        tr("This occurrence and every later one inherit the change. Past occurrences keep "
           "their original times."),
        Scope::ThisAndFollowing);
    addScopeButton(layout, tr("All events in the series"),
        tr("The master event shifts; every occurrence \u2014 past and future \u2014 moves with "
           "it."),
        Scope::AllOccurrences);
    layout->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The button box only emits rejected(); the dialog closes because this handler calls reject().
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        m_scope = Scope::None;
        reject();
    });
    layout->addWidget(buttons);
    resize(kDialogWidth, sizeHint().height());
}

void RecurringEditScopeDialog::addScopeButton(
    QVBoxLayout* layout, const QString& text, const QString& toolTip, Scope scope)
{
    auto* button = new ScopeButton(text, this);
    button->setToolTip(toolTip);
    button->setMinimumHeight(kButtonHeight);
    // The scope is set before accept(), which ends exec(), so the caller finds the choice in
    // place. The lambda holds its own copy, since the parameter is gone by the time of the click.
    connect(button, &QPushButton::clicked, this, [this, scope] {
        m_scope = scope;
        accept();
    });
    layout->addWidget(button);
}
