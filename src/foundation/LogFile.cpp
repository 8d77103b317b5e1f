#include "foundation/LogFile.h"

#include "foundation/DeviceClock.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>
#include <cstdio>
#include <vector>

namespace LogFile {

namespace {

QString formatted(const QDateTime &moment, const QString &pattern)
{
    return QLocale::c().toString(moment, pattern);
}

QString dayFileName(const QDateTime &moment)
{
    return formatted(moment, QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

// Console lines go to standard output, never into the log.
void console(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// The day file stays open between entries: one stat to see that it is still
// there, one write and one flush per call. It is opened again when the day
// (so the file name) changes, the folder changes or the file vanished.
struct OpenDayFile
{
    QMutex mutex;
    QString path;
    QFile file;
};

OpenDayFile &openDayFile()
{
    static OpenDayFile *day = new OpenDayFile; // kept to the end of the process
    return *day;
}

// The open day file at path, made (with its console line) when missing.
QFile *dayFileAt(OpenDayFile &day, const QString &folder, const QString &path)
{
    if (day.file.isOpen() && day.path == path && QFileInfo::exists(path))
        return &day.file;
    day.file.close();
    day.path.clear();
    // A log folder that went missing is made again rather than losing the entry.
    createFolder(folder);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        bool created = false;
        {
            QFile file(path);
            created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
        console(QStringLiteral("文件创建结果: ") + (created ? QStringLiteral("true") : QStringLiteral("false")));
    }
    day.file.setFileName(path);
    if (!day.file.open(QIODevice::WriteOnly | QIODevice::Append))
        return nullptr;
    day.path = path;
    return &day.file;
}

// "\n" + "HH:mm:ss SSSS" + "   " at moment: the head of each entry.
QByteArray entryHead(const QDateTime &moment)
{
    // "SSSS": the three digits of the milliseconds followed by 0.
    return (QLatin1Char('\n') + formatted(moment, QStringLiteral("HH:mm:ss zzz")) + QStringLiteral("0   ")).toUtf8();
}

// The entries of one append share the moment of the append: a reading that
// logs a million entries reads the clock and formats the time once. They go
// out in pieces of about a megabyte, with the file held for the whole append.
void appendEntries(const QString &folder, const QString &path, const QDateTime &moment, const QStringList &texts)
{
    constexpr qsizetype kPiece = 1 << 20;
    const QByteArray head = entryHead(moment);
    OpenDayFile &day = openDayFile();
    QMutexLocker lock(&day.mutex);
    QFile *file = dayFileAt(day, folder, path);
    if (!file)
        return;
    QByteArray bytes;
    bytes.reserve(kPiece + 4096);
    for (const QString &text : texts) {
        bytes += head;
        bytes += text.toUtf8();
        if (bytes.size() >= kPiece) {
            file->write(bytes);
            bytes.resize(0);
        }
    }
    file->write(bytes);
    file->flush();
}

// The moment secs on the same clock as reference. Local time stays local
// time: a system zone that has no zone-database entry still formats, whereas
// its QTimeZone is invalid and would give empty dates (and so prune every
// day file).
QDateTime sameClockAt(const QDateTime &reference, qint64 secs)
{
    if (reference.timeSpec() == Qt::TimeZone)
        return QDateTime::fromSecsSinceEpoch(secs, reference.timeZone());
    return QDateTime::fromSecsSinceEpoch(secs, reference.timeSpec(), reference.offsetFromUtc());
}

} // namespace

QString folderPath()
{
    return platform::AppFolders::cachesRoot() + QStringLiteral("/LogFile");
}

void createFolder(const QString &path)
{
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
}

QByteArray entryBytes(const QString &text)
{
    return entryHead(DeviceClock::now()) + text.toUtf8();
}

bool createDayFile(const QString &fileName, const QString &folder, const QString &text)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    appendEntries(folder, path, DeviceClock::now(), {text});
    return true;
}

void writeLog(const QString &folder, const QString &text)
{
    writeLogs(folder, {text});
}

void writeLogs(const QString &folder, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    const QDateTime now = DeviceClock::now();
    appendEntries(folder, folder + QLatin1Char('/') + dayFileName(now), now, texts);
}

QStringList keptDayFileNames()
{
    const QDateTime now = DeviceClock::now();
    console(QStringLiteral("当前 期时间:") + formatted(now, QStringLiteral("yyyyMMdd")));
    const qint64 t = now.toSecsSinceEpoch();
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        const qint64 s = t - qint64(i) * 86400;
        console(QStringLiteral("当前时间的时间戳:") + QString::number(s));
        names.append(dayFileName(sameClockAt(now, s)));
    }
    return names;
}

void removeFilesNotIn(const QString &folder, const QStringList &kept, const QStringList &names)
{
    QStringList doomed;
    for (const QString &name : names) {
        if (!kept.contains(name))
            doomed.append(name);
    }
    for (const QString &name : doomed) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo info(path);
        // A link is removed itself; its target is left alone.
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void removeOldFiles(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    if (names.size() < 5)
        return;
    removeFilesNotIn(folder, keptDayFileNames(), names);
}

QString zipPath()
{
    return folderPath() + QStringLiteral(".zip");
}

QString zipBase64()
{
    QFile file(zipPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().toBase64());
}

// ---- Secrets --------------------------------------------------------------

QString maskSecret(const QString &value)
{
    if (value.size() <= 4)
        return value;
    return QString(value.size() - 4, QLatin1Char('*')) + value.right(4);
}

namespace {

const QString kHidden = QStringLiteral("******");

// The masking is one left-to-right scan: every character is looked at a
// bounded number of times, so a value of any length is found and masked
// (a regular expression over quoted values gives up past some length and
// would then leave every secret after it in clear).

// Whether text holds the quoted key at pos ('"' + key + '"').
bool quotedKeyAt(const QString &text, qsizetype pos, const QString &key)
{
    const qsizetype end = pos + key.size() + 2;
    return end <= text.size() && text.at(pos) == QLatin1Char('"') && text.at(end - 1) == QLatin1Char('"')
           && QStringView(text).mid(pos + 1, key.size()) == key;
}

qsizetype skipBlanks(const QString &text, qsizetype pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    return pos;
}

// After a quoted key at pos: where its value starts when blanks, a ':' and
// blanks follow, else -1.
qsizetype valueStart(const QString &text, qsizetype keyEnd)
{
    const qsizetype colon = skipBlanks(text, keyEnd);
    if (colon >= text.size() || text.at(colon) != QLatin1Char(':'))
        return -1;
    return skipBlanks(text, colon + 1);
}

// The end of the quoted text that opens at pos: just past its closing quote,
// or the end of text when it is not closed (a log head cut off inside it).
qsizetype quotedEnd(const QString &text, qsizetype pos, bool *closed = nullptr)
{
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (text.at(i) == QLatin1Char('"')) {
            if (closed)
                *closed = true;
            return i + 1;
        }
    }
    if (closed)
        *closed = false;
    return text.size();
}

// The end of the array or object that opens at pos, brackets inside quoted
// texts not counted; the end of text when it is not closed.
qsizetype nestedEnd(const QString &text, qsizetype pos)
{
    qsizetype depth = 0;
    for (qsizetype i = pos; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            i = quotedEnd(text, i);
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char(']') || c == QLatin1Char('}')) && --depth == 0)
            return i + 1;
        ++i;
    }
    return text.size();
}

// A bare value (a number, true, ...) runs to a blank, ',', '}', ']' or '"'.
qsizetype bareEnd(const QString &text, qsizetype pos)
{
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('}') || c == QLatin1Char(']')
            || c == QLatin1Char('"'))
            break;
        ++pos;
    }
    return pos;
}

struct MaskKey
{
    QString key;
    bool full; // hidden whole, else all but the last four characters
};

// Whether the member query's "operation" "HYCX" is in text.
bool isMemberQuery(const QString &text)
{
    static const QString operation = QStringLiteral("operation");
    static const QString hycx = QStringLiteral("\"HYCX\"");
    for (qsizetype pos = text.indexOf(QLatin1Char('"')); pos >= 0; pos = text.indexOf(QLatin1Char('"'), pos + 1)) {
        if (!quotedKeyAt(text, pos, operation))
            continue;
        const qsizetype value = valueStart(text, pos + operation.size() + 2);
        if (value >= 0 && QStringView(text).mid(value).startsWith(hycx))
            return true;
    }
    return false;
}

QString maskedKeys(const QString &text, const std::vector<MaskKey> &keys)
{
    QString out;
    qsizetype copied = 0; // text before this is in out already
    qsizetype pos = text.indexOf(QLatin1Char('"'));
    while (pos >= 0) {
        const MaskKey *found = nullptr;
        for (const MaskKey &k : keys) {
            if (quotedKeyAt(text, pos, k.key)) {
                found = &k;
                break;
            }
        }
        const qsizetype value = found ? valueStart(text, pos + found->key.size() + 2) : -1;
        if (value < 0 || value >= text.size()) {
            pos = text.indexOf(QLatin1Char('"'), pos + 1);
            continue;
        }
        const QChar first = text.at(value);
        qsizetype end;
        QString replacement;
        if (first == QLatin1Char('"')) {
            bool closed = false;
            end = quotedEnd(text, value, &closed);
            const QString inner = text.mid(value + 1, end - value - (closed ? 2 : 1));
            if (inner.isEmpty())
                replacement = text.mid(value, end - value);
            else
                replacement = QLatin1Char('"') + (found->full ? kHidden : maskSecret(inner))
                              + (closed ? QStringLiteral("\"") : QString());
        } else if (first == QLatin1Char('[') || first == QLatin1Char('{')) {
            // Whatever a masked key holds is hidden, also a list or an object.
            end = nestedEnd(text, value);
            replacement = kHidden;
        } else {
            end = bareEnd(text, value);
            if (end == value) {
                pos = text.indexOf(QLatin1Char('"'), pos + 1);
                continue;
            }
            replacement = found->full ? kHidden : maskSecret(text.mid(value, end - value));
        }
        out += QStringView(text).mid(copied, value - copied);
        out += replacement;
        copied = end;
        pos = end < text.size() ? text.indexOf(QLatin1Char('"'), end) : -1;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace

QString masked(const QString &text)
{
    static const std::vector<MaskKey> plain{{QStringLiteral("user_password"), true},
                                            {QStringLiteral("auth_code"), true},
                                            {QStringLiteral("card_no"), false}};
    static const std::vector<MaskKey> memberForm{{QStringLiteral("user_password"), true},
                                                 {QStringLiteral("auth_code"), true},
                                                 {QStringLiteral("card_no"), false},
                                                 {QStringLiteral("number"), false}};
    return maskedKeys(text, isMemberQuery(text) ? memberForm : plain);
}

void writeRequestLog(const QString &text)
{
    writeLog(folderPath(), masked(text));
}

} // namespace LogFile
