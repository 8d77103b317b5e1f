/*
 * Keeps one process-wide State and appends events as tab-separated lines to a file under the
 * caches root. start records the key and channel, marks the client started and writes a "launch"
 * event. event ignores every call made before start. The log flag also echoes each line to stdout;
 * the crash-report flag is only stored and read back here.
 */
#include "app/UsageAnalytics.h"

#include "platform/AppFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {
struct State
{
    bool started = false;
    bool log = false;
    bool crashReports = false;
    QString appKey;
    QString channel;
};
State &state()
{
    static State s;
    return s;
}

// Tabs and line breaks would split a field or an event, so each becomes a space.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}
} // namespace

QString UsageAnalytics::logPath()
{
    return platform::AppFolders::cachesRoot() + QStringLiteral("/Analytics/events.log");
}

void UsageAnalytics::start(const QString &appKey, const QString &channel)
{
    State &s = state();
    s.appKey = appKey;
    s.channel = channel;
    s.started = true;
    event(QStringLiteral("launch"));
}

void UsageAnalytics::setLogEnabled(bool enabled) { state().log = enabled; }
void UsageAnalytics::setCrashReportEnabled(bool enabled) { state().crashReports = enabled; }
bool UsageAnalytics::crashReportEnabled() { return state().crashReports; }
bool UsageAnalytics::isStarted() { return state().started; }

void UsageAnalytics::event(const QString &name, const QString &detail)
{
    const State &s = state();
    if (!s.started)
        return;
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char('\t') + s.appKey
        + QLatin1Char('\t') + oneLine(s.channel) + QLatin1Char('\t') + oneLine(name) + QLatin1Char('\t')
        + oneLine(detail) + QLatin1Char('\n');
    // The folder is created on every event, so a removed folder comes back. If the file cannot be
    // opened, the event is lost from the file but is still echoed when logging is on.
    QDir().mkpath(QFileInfo(logPath()).absolutePath());
    QFile file(logPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8());
    if (s.log)
        std::fprintf(stdout, "[analytics] %s", line.toUtf8().constData());
}
