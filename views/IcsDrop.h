#pragma once

#include <QMimeData>
#include <QStringList>
#include <QUrl>

// Local iCalendar files in a drag, whatever the letter case of ".ics".
namespace IcsDrop {

// The local paths of the drag's .ics files in URL order, as the URLs give them.
inline QStringList localPathsIn(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.toLower().endsWith(QLatin1String(".ics")))
            paths.append(path);
    }
    return paths;
}

inline bool hasIcs(const QMimeData* data)
{
    return !localPathsIn(data).isEmpty();
}

} // namespace IcsDrop
