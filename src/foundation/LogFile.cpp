#include "foundation/LogFile.h"

#include "foundation/DeviceClock.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdio>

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

void appendEntry(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(entryBytes(text));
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
    // "SSSS": the three digits of the milliseconds followed by 0.
    const QString stamp = formatted(DeviceClock::now(), QStringLiteral("HH:mm:ss zzz")) + QLatin1Char('0');
    return (QLatin1Char('\n') + stamp + QStringLiteral("   ") + text).toUtf8();
}

bool createDayFile(const QString &fileName, const QString &folder, const QString &text)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    bool created = false;
    {
        QFile file(path);
        created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    console(QStringLiteral("文件创建结果: ") + (created ? QStringLiteral("true") : QStringLiteral("false")));
    appendEntry(path, text);
    return true;
}

void writeLog(const QString &folder, const QString &text)
{
    // A log folder that went missing is made again rather than losing the entry.
    createFolder(folder);
    const QString name = dayFileName(DeviceClock::now());
    if (createDayFile(name, folder, text))
        return;
    appendEntry(folder + QLatin1Char('/') + name, text);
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

// "key" : "value with \" escapes"   or   "key" : bare-token
QRegularExpression keyValuePattern(const QStringList &keys)
{
    static const QString form = QStringLiteral(
        "\"(%1)\"(\\s*:\\s*)(?:\"((?:[^\"\\\\]|\\\\.)*)\"|([^\\s,}\\]\"]+))");
    QStringList escaped;
    for (const QString &key : keys)
        escaped.append(QRegularExpression::escape(key));
    QRegularExpression re(form.arg(escaped.join(QLatin1Char('|'))));
    re.optimize();
    return re;
}

QString maskedKeys(const QString &text, const QRegularExpression &re, const QStringList &fullKeys)
{
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1);
        const bool quoted = m.capturedStart(3) >= 0;
        const QString value = quoted ? m.captured(3) : m.captured(4);
        QString replacement;
        if (value.isEmpty())
            replacement = value;
        else if (fullKeys.contains(key))
            replacement = kHidden;
        else
            replacement = maskSecret(value);
        out += text.mid(last, m.capturedStart(0) - last);
        out += QLatin1Char('"') + key + QLatin1Char('"') + m.captured(2);
        out += quoted ? QLatin1Char('"') + replacement + QLatin1Char('"') : replacement;
        last = m.capturedEnd(0);
    }
    out += text.mid(last);
    return out;
}

} // namespace

QString masked(const QString &text)
{
    // Compiled once: the transport masks every request and reply it logs.
    static const QRegularExpression memberQuery(QStringLiteral("\"operation\"\\s*:\\s*\"HYCX\""));
    static const QStringList fullKeys{QStringLiteral("user_password"), QStringLiteral("auth_code")};
    static const QRegularExpression plain = keyValuePattern(fullKeys + QStringList{QStringLiteral("card_no")});
    static const QRegularExpression memberForm =
        keyValuePattern(fullKeys + QStringList{QStringLiteral("card_no"), QStringLiteral("number")});
    const bool member = memberQuery.match(text).hasMatch();
    return maskedKeys(text, member ? memberForm : plain, fullKeys);
}

void writeRequestLog(const QString &text)
{
    writeLog(folderPath(), masked(text));
}

} // namespace LogFile
