#pragma once
#include <QString>
#include <QStringList>

// The day log: one UTF-8 file per local date ("yyyyMMdd.txt") in the
// "LogFile" folder of the caches root. Each entry is a line feed, the time
// "HH:mm:ss SSSS", three blanks and the text. Nothing here reports a
// failure: a log that cannot be written is skipped, the caller goes on.
namespace LogFile {

// The caches root followed by "/LogFile" (read from the current caches
// root on each call, so tests that switch roots get their own folder).
QString folderPath();
// Creates the folder with any missing parents when nothing exists there.
void createFolder(const QString &path);
// Appends one entry to today's day file in folder, creating it if missing.
// The text goes in unchanged: callers that log request texts or replies use
// writeRequestLog, which masks secrets first.
void writeLog(const QString &folder, const QString &text);
// Several entries in one append, in order.
void writeLogs(const QString &folder, const QStringList &texts);
// When the folder holds 5 or more entries, removes every entry (sub-folders
// included) that is not the day file of today or of the four days before.
void removeOldFiles(const QString &folder);
// folderPath() + ".zip", the archive beside the folder.
QString zipPath();
// The archive's bytes as Base64; the empty text when it cannot be read.
QString zipBase64();

// Inner steps, public for tests.
bool createDayFile(const QString &fileName, const QString &folder, const QString &text);
QStringList keptDayFileNames();
void removeFilesNotIn(const QString &folder, const QStringList &kept, const QStringList &names);
// One entry's bytes for the current time: "\n" + "HH:mm:ss SSSS" + "   " + text.
QByteArray entryBytes(const QString &text);

// --- Secrets in the log -------------------------------------------------
// All but the last four characters of value replaced by '*' (a value of
// four characters or fewer comes back unchanged).
QString maskSecret(const QString &value);
// A request text or a reply (request lines or compact JSON) with the values
// of "user_password" and "auth_code" replaced by "******" and those of
// "card_no" masked with maskSecret; the "number" of a member query
// ("operation" "HYCX") is masked with maskSecret too. Other bytes unchanged.
QString masked(const QString &text);
// writeLog(folderPath(), masked(text)): the log copy of a request or reply.
void writeRequestLog(const QString &text);

} // namespace LogFile
