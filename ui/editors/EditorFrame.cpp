/*
 * Builds the shared parts of an editor dialog as free functions that keep no state. A caller makes
 * the column first, adds its own heading, hint and form to it, and calls the footer last, since
 * each part is appended below the ones before.
 */
#include "ui/editors/EditorFrame.h"

#include "app/AppState.h"
#include "app/DialogProvider.h"
#include "theme/Theme.h"
#include "ui/common/PaletteFollower.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void EditorFrame::closeCards(AppState* state)
{
    if (state && state->dialogs())
        state->dialogs()->dismissCards();
}

QVBoxLayout* EditorFrame::column(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    return layout;
}

QLabel* EditorFrame::heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(Theme::FontSizeXl);
    label->setFont(font);
    return label;
}

QLabel* EditorFrame::hint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("muted", true);
    return label;
}

QFormLayout* EditorFrame::form()
{
    // Made without a parent: the layout that the caller adds it to takes ownership.
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(12);
    return form;
}

QDialogButtonBox* EditorFrame::footer(QVBoxLayout* column, QDialog* dialog, const QString& okText)
{
    // The stretch takes up spare height, so the buttons stay at the bottom when the dialog is
    // enlarged.
    column->addStretch();
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // The colour is written into the style sheet as a fixed value, so a change of theme needs it
    // written again.
    PaletteFollower::attach(line,
        [line] { line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::border().name())); });
    column->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(okText);
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("EditorFrame", "Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
    return buttons;
}
