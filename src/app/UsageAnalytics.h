#pragma once
#include <QString>

// A local usage-analytics client: events are appended, one line each, to a
// file in the "Analytics" folder of the caches directory. Nothing is sent.
class UsageAnalytics
{
public:
    // Starts the client with its application key and channel.
    static void start(const QString &appKey, const QString &channel);
    // Its own log output: each event also goes to the console.
    static void setLogEnabled(bool enabled);
    // Its crash reports: crash records found at start become events.
    static void setCrashReportEnabled(bool enabled);
    static bool crashReportEnabled();

    // Appends one event ("time<TAB>key<TAB>channel<TAB>name<TAB>detail").
    static void event(const QString &name, const QString &detail = QString());

    static bool isStarted();
    static QString logPath();
};
