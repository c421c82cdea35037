/*
 * Builds the widgets that the manager dialogs share and reads record ids back out of their list.
 * build() comes first; its result is a plain struct of pointers to widgets that the dialog owns.
 * The dialog then fills the list, putting an id on each row, and ends with finishRefresh(). An
 * empty id stands for "no record" throughout, which is how the placeholder row stays out of edits
 * and reorders.
 */
#include "ui/editors/ManagerFrame.h"

#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kListMinHeight = 280;

} // namespace

ManagerFrame ManagerFrame::build(QDialog* dialog, const Texts& texts)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* title = new QLabel(texts.heading, dialog);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(Theme::FontSizeXl);
    title->setFont(font);
    layout->addWidget(title);

    auto* helpLabel = new QLabel(texts.help, dialog);
    helpLabel->setWordWrap(true);
    helpLabel->setProperty("muted", true);
    layout->addWidget(helpLabel);

    ManagerFrame frame;
    frame.list = new QListWidget(dialog);
    frame.list->setSelectionMode(QAbstractItemView::SingleSelection);
    frame.list->setMinimumHeight(kListMinHeight);
    frame.list->setDragEnabled(true);
    frame.list->setAcceptDrops(true);
    frame.list->setDropIndicatorShown(true);
    // Rows move within this list, and the model reports a move as rowsMoved, the signal
    // connectActions() listens for.
    frame.list->setDragDropMode(QAbstractItemView::InternalMove);
    frame.list->setDefaultDropAction(Qt::MoveAction);
    layout->addWidget(frame.list, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    frame.add = new QPushButton(texts.add, dialog);
    frame.edit = new QPushButton(texts.edit, dialog);
    frame.remove = new QPushButton(texts.remove, dialog);
    row->addWidget(frame.add);
    row->addWidget(frame.edit);
    row->addStretch();
    row->addWidget(frame.remove);
    layout->addLayout(row);

    auto* separator = new QFrame(dialog);
    separator->setFrameShape(QFrame::HLine);
    // The colour is looked up inside the callback, so each call uses the border colour of the
    // theme at that time.
    PaletteFollower::attach(separator, [separator] {
        separator->setStyleSheet(
            QStringLiteral("color: %1;").arg(Theme::border().name(QColor::HexRgb)));
    });
    layout->addWidget(separator);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // Close has the reject role, so the box emits rejected and not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return frame;
}

void ManagerFrame::finishRefresh(const QString& placeholder) const
{
    // Counted before the placeholder goes in, or an empty list would count one row and enable the
    // buttons.
    const bool any = list->count() > 0;
    if (!any) {
        auto* item = new QListWidgetItem(placeholder);
        // Without flags the row can be neither selected nor dragged. It gets no id either, so
        // rowIds() skips it.
        item->setFlags(Qt::NoItemFlags);
        list->addItem(item);
    }
    edit->setEnabled(any);
    remove->setEnabled(any);
}

QStringList ManagerFrame::rowIds() const
{
    QStringList ids;
    for (int row = 0; row < list->count(); ++row) {
        const QString id = list->item(row)->data(Qt::UserRole).toString();
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

QString ManagerFrame::currentId() const
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

namespace ManagerWrites {

void reportFailure(QWidget* parent, std::function<void()> refresh)
{
    // `parent` is also the timer's context: if it is destroyed first the call is dropped, so a
    // `refresh` that captures the dialog does not run on a dead object. The reload comes before
    // the message, so the stored state is already visible while the message box waits.
    QTimer::singleShot(0, parent, [parent, refresh = std::move(refresh)] {
        refresh();
        QMessageBox::warning(parent, QCoreApplication::translate("ManagerWrites", "Database Error"),
            QCoreApplication::translate("ManagerWrites", "Could not save the change."),
            QMessageBox::Ok);
    });
}

} // namespace ManagerWrites
