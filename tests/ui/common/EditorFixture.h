#pragma once

#include "model/Account.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "support/WidgetFixture.h"
#include "ui/common/ModalDriver.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// A state hub whose accounts and calendars the editor tests set up, with
// "now" fixed so that the forms' defaults are known.
class EditorFixture : public WidgetFixture
{
public:
    ~EditorFixture() { Clock::setFixedNow(std::nullopt); }

    bool addAccount(const QString& id, const QString& name, const char* type)
    {
        Account account;
        account.id = id;
        account.name = name;
        account.type = QLatin1String(type);
        account.created_at = Clock::now();
        account.updated_at = account.created_at;
        return state->accounts()->insert(account);
    }

    struct CalendarSpec
    {
        QString id;
        QString accountId;
        QString name;
        QString color = QStringLiteral("#4285F4");
        bool visible = true;
        bool readOnly = false;
        bool isDefault = false;
        bool tasks = true;
    };

    bool addCalendar(const CalendarSpec& spec)
    {
        Calendar calendar;
        calendar.id = spec.id;
        calendar.account_id = spec.accountId;
        calendar.url = QStringLiteral("local://calendar/") + spec.id;
        calendar.name = spec.name;
        calendar.color = spec.color;
        calendar.is_visible = spec.visible;
        calendar.is_read_only = spec.readOnly;
        calendar.is_default = spec.isDefault;
        calendar.supported_components = spec.tasks ? QStringLiteral("[\"VEVENT\",\"VTODO\"]")
                                                   : QStringLiteral("[\"VEVENT\"]");
        calendar.created_at = Clock::now();
        calendar.updated_at = calendar.created_at;
        return state->calendars()->insert(calendar);
    }

    // Only the calendars a test adds: the seeded personal one goes.
    bool removeSeededCalendar()
    {
        QSqlQuery query(state->database()->db());
        return query.exec(QStringLiteral("DELETE FROM calendars"));
    }

    bool sql(const QString& statement)
    {
        QSqlQuery query(state->database()->db());
        if (query.exec(statement))
            return true;
        qWarning().noquote() << query.lastError().text();
        return false;
    }
};

// "Now" at that local wall-clock time.
inline void fixLocalNow(QDate date, QTime time)
{
    Clock::setFixedNow(QDateTime(date, time, Qt::LocalTime).toUTC());
}

inline QDateTime local(QDate date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::LocalTime);
}

inline void clickOk(QWidget* dialog)
{
    QTest::mouseClick(
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// On its indicator: check boxes and radio buttons take clicks on their
// indicator and text only, not on the rest of their row.
inline void clickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

template<typename T> T* field(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

inline QPushButton* buttonWithText(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Presses OK and answers any message box: the last box's title, or empty.
inline QString pressOk(QWidget* dialog)
{
    MessageBoxCatcher boxes;
    clickOk(dialog);
    return boxes.title;
}
