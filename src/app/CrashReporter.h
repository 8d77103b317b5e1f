#pragma once
#include <QString>
#include <QStringList>

// A small local crash reporter. It notices a run that ended without a clean
// exit (a marker file written at start and removed at a clean exit) and, on a
// fatal signal, writes a short crash record. Everything stays in the
// "CrashReports" folder of the caches directory; nothing is sent anywhere.
class CrashReporter
{
public:
    struct Config
    {
        bool unexpectedTerminationDetection = true;
        QString deviceId;
    };

    // Starts reporting for the application id. Returns the records left by
    // the previous run (its crash record, or an unexpected-termination record
    // written now from its marker), empty when it ended cleanly.
    static QStringList start(const QString &appId, const Config &config);

    // The clean exit: removes the marker and the fatal-signal handlers.
    static void finish();

    static bool isStarted();
    static QString folderPath();
    static QString markerPath();
    // Crash records in the folder, oldest name first.
    static QStringList records();
};
