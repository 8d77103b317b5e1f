/*
 * start() first reads the marker left by the previous run. If the crash record named by the
 * marker's stamp already exists, that record is returned; otherwise, when detection is on, an
 * unexpected-termination record is written from the marker's text. It then writes a new marker
 * headed by the current stamp, application id, device id and process id. It also fills the fixed
 * buffers the signal handler uses and installs onFatalSignal for each signal in kSignals. finish()
 * restores the default handlers and deletes the marker, so a marker that survives to the next
 * start means the run had no clean exit.
 */
#include "app/CrashReporter.h"

#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Each of these gets onFatalSignal in start() and SIG_DFL back in finish().
const int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the signal handler needs, prepared before any signal can come:
// only async-signal-safe calls run inside the handler.
char g_recordPath[4096];
char g_recordHead[1024];
bool g_started = false;

// Appends value in decimal to a NUL-terminated buffer with no allocation or formatting library, so
// it can run inside the signal handler. Digits are gathered lowest first and copied back in
// reverse: 123 collects "3","2","1" and appends "123". Output is cut short rather than written
// past size.
void appendNumber(char *buffer, size_t size, int value)
{
    char digits[16];
    int n = 0;
    unsigned v = value < 0 ? unsigned(-value) : unsigned(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v && n < 15);
    size_t len = strlen(buffer);
    if (value < 0 && len + 1 < size)
        buffer[len++] = '-';
    while (n > 0 && len + 1 < size)
        buffer[len++] = digits[--n];
    buffer[len] = '\0';
}

// Writes the prepared head and a "signal: N" line into this run's crash record, using only open,
// write and close.
void onFatalSignal(int sig)
{
    const int fd = ::open(g_recordPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        char line[64] = "signal: ";
        appendNumber(line, sizeof line, sig);
        const size_t used = strlen(line);
        // The newline is added only when it and the terminator still fit in line.
        if (used + 1 < sizeof line) {
            line[used] = '\n';
            line[used + 1] = '\0';
        }
        ssize_t ignored = ::write(fd, g_recordHead, strlen(g_recordHead));
        ignored = ::write(fd, line, strlen(line));
        (void)ignored;
        ::close(fd);
    }
    // The marker stays: the next start also sees the run as ended unexpectedly,
    // but finds this record and reports it instead.
    std::signal(sig, SIG_DFL);
    // With the default action restored, re-raising lets the signal end the process as it normally
    // would.
    std::raise(sig);
}

void copyTo(char *buffer, size_t size, const QByteArray &text)
{
    // At most size - 1 bytes are copied, so the terminator always fits; longer text is cut.
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(buffer, text.constData(), n);
    buffer[n] = '\0';
}

QString timeStamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyyMMddHHmmsszzz")); }
} // namespace

QString CrashReporter::folderPath()
{
    return platform::AppFolders::cachesRoot() + QStringLiteral("/CrashReports");
}

QString CrashReporter::markerPath()
{
    return folderPath() + QStringLiteral("/running.marker");
}

bool CrashReporter::isStarted() { return g_started; }

QStringList CrashReporter::records()
{
    return QDir(folderPath()).entryList({QStringLiteral("*.crash")}, QDir::Files, QDir::Name);
}

QStringList CrashReporter::start(const QString &appId, const Config &config)
{
    QDir().mkpath(folderPath());
    const QStringList before = records();
    QStringList found;

    // Records written by the previous run's signal handler and not yet reported.
    QFile marker(markerPath());
    if (marker.exists() && marker.open(QIODevice::ReadOnly)) {
        const QByteArray previous = marker.readAll();
        marker.close();
        // The marker's first line is "started: <stamp>", so the text after its first space is the
        // stamp. It is used to match the crash-<stamp>.crash name the handler would have written.
        const QString previousStamp = QString::fromUtf8(previous).section(QLatin1Char('\n'), 0, 0).section(
            QLatin1Char(' '), 1);
        const QString crashName = QStringLiteral("crash-") + previousStamp + QStringLiteral(".crash");
        // before was listed before anything in this run wrote to the folder.
        if (before.contains(crashName)) {
            found.append(crashName);
        } else if (config.unexpectedTerminationDetection) {
            const QString name = QStringLiteral("termination-") + previousStamp + QStringLiteral(".crash");
            QFile record(folderPath() + QLatin1Char('/') + name);
            if (record.open(QIODevice::WriteOnly)) {
                record.write(previous);
                record.write("ended: without a clean exit\n");
                found.append(name);
            }
        }
    }

    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = timeStamp(now);
    const QByteArray head = QStringLiteral("started: %1\napp: %2\ndevice: %3\npid: %4\n")
                                .arg(stamp, appId, config.deviceId)
                                .arg(QCoreApplication::applicationPid())
                                .toUtf8();
    // The same QFile is reused; Truncate replaces the previous run's marker with this run's head.
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        marker.write(head);
        marker.close();
    }

    // The path is encoded here because the handler cannot build it with Qt calls.
    copyTo(g_recordPath, sizeof g_recordPath,
           QFile::encodeName(folderPath() + QStringLiteral("/crash-") + stamp + QStringLiteral(".crash")));
    copyTo(g_recordHead, sizeof g_recordHead, head);
    for (int sig : kSignals)
        std::signal(sig, onFatalSignal);
    g_started = true;
    return found;
}

void CrashReporter::finish()
{
    if (!g_started)
        return;
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    // Once the marker is gone, the next start() reports nothing for this run.
    QFile::remove(markerPath());
    g_started = false;
}
