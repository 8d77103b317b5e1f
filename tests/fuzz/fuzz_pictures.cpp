// The picture lists: "item_pic_list" of the base-data file and "pic_info" of
// the configuration file, read as the sync reads them, then every entry's
// local name and size check. The first byte chooses the file: even for the
// base-data file, odd for the configuration file.
#include "FuzzSupport.h"

#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataPictures.h"
#include "basedata/ConfigOper.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {

// The size rule written out in wide arithmetic: the declared size, a
// number below 2^53 truncated to whole bytes, within 2 bytes of the file's.
bool currentByRule(qint64 actual, const QString &declared)
{
    const std::optional<float> size = basedata::strictFloat(declared);
    if (!size || std::fabs(*size) >= 0x1p53f)
        return false;
    return std::fabs(static_cast<long double>(actual) - std::trunc(static_cast<long double>(*size))) <= 2;
}

void checkEntry(const QJsonObject &entry, const QString &folder)
{
    const QJsonValue name = entry.value(QLatin1String("pic_name"));
    if (name.isString()) {
        const QString local = BaseDataPictures::localName(name.toString());
        if (platform::isSinglePathComponent(local)
            && QFileInfo(QDir::cleanPath(folder + local)).path() != QDir::cleanPath(folder))
            fuzzsupport::fail("a picture name leaves its folder", local.toUtf8());
    }
    const QJsonValue size = entry.value(QLatin1String("pic_size"));
    if (!size.isString())
        return;
    for (const qint64 actual : {qint64(0), qint64(1), qint64(3), qint64(52218), qint64(1) << 40,
                                std::numeric_limits<qint64>::max()}) {
        if (BaseDataPictures::isCurrent(actual, size.toString()) != currentByRule(actual, size.toString()))
            fuzzsupport::fail("the size check breaks its rule", size.toString().toUtf8(),
                              QByteArray::number(actual));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray payload(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    static MenuData menu;
    QList<QJsonObject> entries;
    if (data[0] % 2 == 0) {
        static const auto loader = [] {
            auto l = std::make_shared<T12BaseData>(menu);
            l->setBaseDataDir(platform::AppFolders::documentsRoot() + QStringLiteral("/fuzz-basedata/"));
            QDir().mkpath(l->baseDataDir());
            return l;
        }();
        fuzzsupport::writeBytes(loader->baseDataFile(), payload);
        menu.configOper->pic_info.clear();
        int reports = 0;
        loader->loadBaseDataPicture([&](int, const QString &) { ++reports; });
        if (reports != 1)
            fuzzsupport::fail("the picture list load did not report once");
        entries = menu.configOper->pic_info;
    } else {
        fuzzsupport::writeBytes(MenuTools::getConfigDir() + Constance::DOWN_FILE_NAME_CONFIG, payload);
        ConfigOper config;
        config.loadConfig();
        entries = config.pic_info;
    }
    const QString folder = MenuTools::getConfigDir();
    for (const QJsonObject &entry : entries)
        checkEntry(entry, folder);
    return 0;
}
