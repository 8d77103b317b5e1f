/*
 * Helpers for the fuzz targets that give each target a private application and folders, read the
 * sample menu, move input bytes through files and stop the run on a finding. start must run once
 * before any input; it holds the QApplication and the temporary folder in statics, so both last
 * for the whole process. settle runs between inputs, and fail ends the process with the two sides
 * compared.
 */
#include "FuzzSupport.h"

#include "basedata/BaseDataDocument.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

void start(int *argc, char ***argv)
{
    // The platform variable must be set before QApplication is constructed, or it has no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir root;
    if (!root.isValid())
        fail("no temporary folder");
    platform::AppFolders::useBase(root.path());
    platform::SettingsStore::reopen();
}

void loadSampleRestaurant(MenuData &menuData)
{
    QFile file(QStringLiteral(MENU_SAMPLE_SOURCE));
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the sample restaurant", QFile::encodeName(file.fileName()));
    const std::optional<BaseDataDocument> document = BaseDataDocument::fromJson(file.readAll());
    if (!document)
        fail("the sample restaurant is no JSON object");
    // The menu is cleared first, so nothing read earlier stays mixed with the sample.
    menuData.clear();
    BaseDataReader(menuData).read(*document);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate keeps a shorter input from leaving the tail of the previous one. A short write is
    // treated as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write", QFile::encodeName(path));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void settle()
{
    platform::Alerts::dismissAll();
    // This runs the deleteLater deletions now, including any the dismissed alerts posted, so they
    // are done before the next input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void fail(const char *what, const QByteArray &left, const QByteArray &right)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    if (!left.isEmpty() || !right.isEmpty()) {
        std::fprintf(stderr, "  left  (%lld bytes): %s\n", static_cast<long long>(left.size()),
                     left.left(2000).toPercentEncoding(" {}[]\":,<>/=").constData());
        std::fprintf(stderr, "  right (%lld bytes): %s\n", static_cast<long long>(right.size()),
                     right.left(2000).toPercentEncoding(" {}[]\":,<>/=").constData());
    }
    std::fflush(stderr);
    // abort makes libFuzzer treat the input as a crash and keep it.
    std::abort();
}

} // namespace fuzzsupport
