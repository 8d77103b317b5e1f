/*
 * Loads the generated sample restaurant into a data holder. loadSampleRestaurant copies its
 * pictures into the configuration folder and makes the dish pictures from the loaded data.
 * loadSampleRestaurantLinked instead builds the pictures once per process in a temporary folder
 * and symlinks them in, which saves the copying and resizing on every test.
 */
#include "support/SampleRestaurant.h"

#include "basedata/BaseDataPictures.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

void loadSampleRestaurant(MenuData &data, const QString &sampleDir)
{
    // An ASSERT in a void helper returns only from this function, so the caller carries on unless
    // it checks for a fatal failure.
    ASSERT_TRUE(QFileInfo::exists(sampleDir + QLatin1Char('/') + Constance::E_JCSJ));
    data.clear();
    auto loader = std::make_shared<T12BaseData>(data);
    loader->setBaseDataDir(sampleDir);
    // Starts at -1, so a loader that never calls back before returning fails the check at 187.
    int result = -1;
    loader->loadBaseData([&result](int code, const QString &) { result = code; });
    ASSERT_EQ(result, Constance::RESULT_CODE_YES);
    const QString config = MenuTools::getConfigDir();
    const QDir pictures(sampleDir);
    // Copies only .jpg and .JPG files. QFile::copy leaves an existing target in place and returns
    // false, which is ignored here.
    for (const QString &name : pictures.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files))
        QFile::copy(pictures.filePath(name), config + BaseDataPictures::localName(name));
    BaseDataPictures::makeDishPictures(data, config);
}

QString preparedSamplePictures(const QString &sampleDir)
{
    // Static, so the folder and its pictures last until the process ends and later calls reuse
    // them.
    static QTemporaryDir dir;
    static bool made = false;
    if (made)
        return dir.path();
    // Set before the work, so a later call returns this folder even if making the pictures went
    // wrong.
    made = true;
    // A scratch holder whose catalogue only feeds makeDishPictures; its load result is not
    // checked.
    MenuData scratch;
    auto loader = std::make_shared<T12BaseData>(scratch);
    loader->setBaseDataDir(sampleDir);
    loader->loadBaseData([](int, const QString &) {});
    const QDir source(sampleDir);
    for (const QString &name : source.entryList(QDir::Files)) {
        // Skips the base data file and dot files. Every other file is copied, not only pictures.
        if (name == Constance::E_JCSJ || name.startsWith(QLatin1Char('.')))
            continue;
        QFile::copy(source.filePath(name), dir.path() + QLatin1Char('/') + BaseDataPictures::localName(name));
    }
    BaseDataPictures::makeDishPictures(scratch, dir.path() + QLatin1Char('/'));
    return dir.path();
}

void loadSampleRestaurantLinked(MenuData &data, const QString &sampleDir)
{
    ASSERT_TRUE(QFileInfo::exists(sampleDir + QLatin1Char('/') + Constance::E_JCSJ))
        << "build the sample_restaurant target first";
    // The pictures are ready before the load, unlike loadSampleRestaurant, so no dish pictures are
    // made from data here.
    const QDir pictures(preparedSamplePictures(sampleDir));
    const QString config = MenuTools::getConfigDir();
    // QFile::link makes symbolic links and does not replace a name that already exists.
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::link(pictures.filePath(name), config + name);
    data.clear();
    auto loader = std::make_shared<T12BaseData>(data);
    loader->setBaseDataDir(sampleDir);
    int result = -1;
    loader->loadBaseData([&result](int code, const QString &) { result = code; });
    ASSERT_EQ(result, Constance::RESULT_CODE_YES);
}

} // namespace testsupport
