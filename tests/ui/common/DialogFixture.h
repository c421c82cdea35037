#pragma once

#include "model/Clock.h"
#include "storage/StorageFixture.h"
#include "support/MemorySecretStore.h"
#include "support/WidgetFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <memory>

// A state hub on a fresh data folder with an in-memory secret store and a
// fixed clock, for the dialog tests; the clock runs free again on destruction.
class DialogFixture
{
public:
    MemorySecretStore secrets;
    WidgetFixture widgets;

    bool start(const QDateTime& now)
    {
        Clock::setFixedNow(now);
        return widgets.start();
    }
    ~DialogFixture() { Clock::setFixedNow(std::nullopt); }

    AppState* state() const { return widgets.state.get(); }
    QString database() const { return widgets.dir.filePath(QStringLiteral("calendar.db")); }
    // The rows of a query through the sqlite3 command-line tool.
    QString sql(const QString& query) const { return sqliteCli(database(), query); }
    // Makes every write of `table` of kind INSERT, UPDATE or DELETE fail.
    bool refuse(const QString& kind, const QString& table) const
    {
        return !sql(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT "
                                   "RAISE(ABORT, 'refused'); END; SELECT 'ok';")
                        .arg(kind, table))
                    .isEmpty();
    }
};

// Finding and pressing the widgets of a dialog as a user sees them.
namespace FormDriver {

template<typename T> T* child(QWidget* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

template<typename T> T* withText(QWidget* parent, const QString& text)
{
    for (T* candidate : parent->findChildren<T*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

inline QCheckBox* checkBox(QWidget* parent, const QString& text)
{
    return withText<QCheckBox>(parent, text);
}

inline QPushButton* pushButton(QWidget* parent, const QString& text)
{
    return withText<QPushButton>(parent, text);
}

inline void pressOk(QDialog* dialog)
{
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace FormDriver
