/*
 * Helpers for the base-data tests. They write and read GB18030-encoded files, load base data from
 * a folder into a MenuData, and look up dishes and second kinds in the loaded menu. loadJson
 * writes the given JSON as the E_JCSJ file, runs a T12BaseData loader over that folder, and
 * returns the code its callback reports. The lookups walk first kinds, then their second kinds,
 * then their dishes, and return the first match or nullptr.
 */
#include "BaseDataTestSupport.h"

#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>

namespace basedatatest {

QByteArray gb(const QString &text)
{
    return platform::encodeGb18030(text);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates any missing parent folders so that writing into a fresh temporary folder works.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Succeeds only when every byte was written.
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int loadJson(MenuData &menuData, const QString &folder, const QString &json)
{
    if (!writeFile(folder + QStringLiteral("/") + Constance::E_JCSJ, gb(json)))
        return -1;
    auto loader = std::make_shared<T12BaseData>(menuData);
    loader->setBaseDataDir(folder);
    int result = -1;
    // result is captured by reference. It stays -1 unless the callback runs before loadBaseData
    // returns.
    loader->loadBaseData([&](int code, const QString &) { result = code; });
    return result;
}

FoodItemPtr dish(const MenuData &menuData, const QString &code)
{
    for (const auto &first : menuData.foodInfoOper->firstKindArr)
        for (const auto &second : first->secKindArr)
            for (const auto &food : second->foodItemArr)
                if (food->code == code)
                    return food;
    return nullptr;
}

SecondKindPtr secondKind(const MenuData &menuData, const QString &code)
{
    for (const auto &first : menuData.foodInfoOper->firstKindArr)
        for (const auto &second : first->secKindArr)
            if (second->code == code)
                return second;
    return nullptr;
}

int dishCount(const MenuData &menuData)
{
    int count = 0;
    for (const auto &first : menuData.foodInfoOper->firstKindArr)
        for (const auto &second : first->secKindArr)
            count += int(second->foodItemArr.size());
    return count;
}

QString sampleDir()
{
    return QStringLiteral(POSSIM_SAMPLE_DIR);
}

QString sampleFile()
{
    return sampleDir() + QStringLiteral("/") + Constance::E_JCSJ;
}

} // namespace basedatatest
