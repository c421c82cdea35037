#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The update service: a feed of releases that the program reads to tell the
// user about newer builds. It only ever points the user to a download page;
// nothing downloaded is run or installed.
//
// The feed is one JSON document, "releases.json" inside the feed folder:
//   { "releases": [ { "version": "1.4.0", "date": "2025-03-01",
//                     "notes": "plain text", "download": "https://..." } ] }
namespace OrvoUpdate {

struct Config
{
    QString product;
    QString channel;
    QUrl feedUrl; // the feed folder; empty when the build has no update feed
    QString currentVersion;
};

// One release of the feed.
struct Artifact
{
    QString version;
    QDate date;
    QString notes; // plain text
    QUrl downloadUrl; // an http(s) page, or empty
};

// How the manual calls report progress; unset callbacks are skipped.
struct StatusHandler
{
    std::function<void(const QString& text)> showMessage;
    std::function<void()> clearMessage;
    std::function<void(const QString& text, int milliseconds)> showMessageFor;
};

// The update site of this build followed by path; empty when the build names no site.
QUrl feedUrl(const QString& path);

// Checks now and reports through the handler; offers the update in a dialog.
void runManualCheck(const Config& config, const QString& applicationName, QWidget* parent,
    const StatusHandler& handler);

// Shows the release notes of the running version.
void showWhatsNewManual(const Config& config, const QString& applicationName, QWidget* parent,
    const StatusHandler& handler);

} // namespace OrvoUpdate
