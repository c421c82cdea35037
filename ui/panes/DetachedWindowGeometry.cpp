/*
 * Turns a window's geometry into Base64 text in the preferences and back, doing nothing when the
 * state or its preferences are null.
 */
#include "ui/panes/DetachedWindowGeometry.h"

#include "app/AppState.h"
#include "storage/PreferencesRepository.h"

#include <QByteArray>
#include <QWidget>

namespace DetachedWindowGeometry {

void restore(AppState* state, QWidget* window, const QString& key)
{
    if (!state || !state->preferences())
        return;
    const QString text = state->preferences()->get(key, QString());
    if (text.isEmpty())
        return;
    // Without the abort flag, decoding would skip invalid characters and yield wrong bytes; with
    // it, damaged text gives a result that tests false.
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && !decoded.decoded.isEmpty())
        window->restoreGeometry(decoded.decoded);
}

void save(AppState* state, const QWidget* window, const QString& key)
{
    if (state && state->preferences())
        state->preferences()->set(key, QString::fromLatin1(window->saveGeometry().toBase64()));
}

} // namespace DetachedWindowGeometry
