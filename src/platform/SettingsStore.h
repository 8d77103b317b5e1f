#pragma once
#include <QString>
#include <QVariant>

class QSettings;

namespace platform {

// The user-defaults store: one flat namespace of keys in an INI file in the
// configuration folder. Every write is flushed at once. Opening the store
// (once per process) first removes what a stopped process left beside the
// file: a lock file that no running process owns and unfinished saves.
class SettingsStore
{
public:
    static QSettings &settings();
    static QString filePath();

    static bool contains(const QString &key);
    static QVariant value(const QString &key);
    static void setValue(const QString &key, const QVariant &value); // flushed
    static void remove(const QString &key);                            // flushed
    static void clear();                                               // flushed

    // Drops the open store so the next access opens the file under the
    // current configuration root (tests switch roots between cases).
    static void reopen();
};

} // namespace platform
