#include "support/SampleRestaurant.h"

#include "basedata/BaseDataPictures.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

void loadSampleRestaurant(MenuData &data, const QString &sampleDir)
{
    ASSERT_TRUE(QFileInfo::exists(sampleDir + QLatin1Char('/') + Constance::E_JCSJ));
    data.clear();
    auto loader = std::make_shared<T12BaseData>(data);
    loader->setBaseDataDir(sampleDir);
    int result = -1;
    loader->loadBaseData([&result](int code, const QString &) { result = code; });
    ASSERT_EQ(result, Constance::RESULT_CODE_YES);
    const QString config = MenuTools::getConfigDir();
    const QDir pictures(sampleDir);
    for (const QString &name : pictures.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files))
        QFile::copy(pictures.filePath(name), config + BaseDataPictures::localName(name));
    BaseDataPictures::makeDishPictures(data, config);
}

} // namespace testsupport
