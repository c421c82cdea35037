/*
 * Asks twice before a calendar is deleted: a message box states what will be lost and where, then
 * a second dialog demands a typed word. The two steps share nothing but the parent and the name,
 * and confirm() joins their answers into one bool. Nothing is deleted here; that is left to the
 * caller.
 */
#include "ui/sources/CalendarDeleteConfirm.h"

#include "theme/Theme.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// The helpers sit inside the namespace so that lupdate files their texts under
// the context that tr() looks them up in.
namespace CalendarDeleteConfirm {
namespace {

constexpr int kTypedWidth = 460;
constexpr int kTypedHeight = 200;
// Compared as it stands and not translated, so a translation of the prompts below must keep this
// word.
const QString kWord = QStringLiteral("DELETE");

// A count passed as n replaces %n in the text and picks the plural form; -1 means the text has no
// count.
QString tr(const char* text, const char* comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("CalendarDeleteConfirm", text, comment, n);
}

// Builds the question from paragraphs separated by blank lines. The count appears only above zero,
// and a reach other than the two tested adds no paragraph.
bool firstStep(QWidget* parent, const QString& name, int eventCount, Reach reach)
{
    QStringList paragraphs { tr("Delete \"%1\" and all of its events?").arg(name) };
    if (eventCount > 0)
        paragraphs << tr("This calendar contains %n event(s).", nullptr, eventCount);
    if (reach == Reach::CalDavServer)
        paragraphs << tr("This will delete the calendar from the CalDAV server for everyone with "
                         "access.");
    else if (reach == Reach::Cloud)
        paragraphs << tr("This will delete the calendar from your Orvessa account, on your other "
                         "devices too.");

    QMessageBox box(QMessageBox::Warning, tr("Delete Calendar?"),
        paragraphs.join(QStringLiteral("\n\n")), QMessageBox::NoButton, parent);
    // A calendar name may contain markup; as plain text it is shown literally.
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(tr("Delete"), QMessageBox::DestructiveRole);
    // Enter cancels, wherever the focus is.
    remove->setAutoDefault(false);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    cancel->setFocus();
    box.exec();
    // Compares the button itself, so Cancel, Escape and closing the box all count as no.
    return box.clickedButton() == remove;
}

// Returns true only through the delete button, which works while the field holds the word.
bool typedStep(QWidget* parent, const QString& name)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(tr("Are you sure?"));
    dialog.setModal(true);
    dialog.resize(kTypedWidth, kTypedHeight);
    dialog.setMinimumSize(kTypedWidth, kTypedHeight);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* prompt = new QLabel(
        tr("Type DELETE to permanently delete \"%1\". This cannot be undone.").arg(name), &dialog);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    layout->addWidget(prompt);

    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("deleteConfirmation"));
    field->setPlaceholderText(tr("Type DELETE"));
    field->setAlignment(Qt::AlignCenter);
    layout->addWidget(field);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton* remove
        = buttons->addButton(tr("Delete Permanently"), QDialogButtonBox::DestructiveRole);
    remove->setEnabled(false);
    // Keeps Enter in the text field from pressing this button, even once the word is complete.
    remove->setAutoDefault(false);
    remove->setStyleSheet(QStringLiteral("QPushButton:enabled { background: %1; color: white; "
                                         "border: none; padding: 6px 14px; border-radius: 4px; }")
                              .arg(Theme::danger().name(QColor::HexRgb)));
    // Ignores case and surrounding spaces, so " delete " enables the button, and a further letter
    // disables it again.
    QObject::connect(field, &QLineEdit::textChanged, remove,
        [remove](const QString& text) { remove->setEnabled(text.trimmed().toUpper() == kWord); });
    // A button with the destructive role doesn't make the box emit accepted(), so its click is
    // wired to accept() directly.
    QObject::connect(remove, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// The second step opens only after a yes to the first, and a no at either one gives false.
bool confirm(QWidget* parent, const QString& calendarName, int eventCount, Reach reach)
{
    return firstStep(parent, calendarName, eventCount, reach) && typedStep(parent, calendarName);
}

} // namespace CalendarDeleteConfirm
