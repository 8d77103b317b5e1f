#include "basedata/BaseDataReader.h"

#include "basedata/BaseDataFields.h"
#include "foundation/Constance.h"
#include "model/ForEachDish.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QJsonDocument>

using namespace basedata;

BaseDataReader::BaseDataReader(MenuData &menuData)
    : m_menuData(menuData)
{
}

namespace {
// Parses the UTF-8 text of a base-data document after the clean-up. A
// leading byte order mark is dropped, as decoding to a QString would.
std::optional<QJsonObject> parseUtf8(QByteArray utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8.remove(0, 3);
    basedata::cleanJsonText(utf8);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}
} // namespace

std::optional<QJsonObject> BaseDataReader::readDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file's bytes are let go before parsing: the file runs to megabytes.
    std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(file.readAll());
    file.close();
    if (!utf8)
        return std::nullopt;
    return parseUtf8(std::move(*utf8));
}

std::optional<QJsonObject> BaseDataReader::parseDocument(const QByteArray &bytes)
{
    std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(bytes);
    if (!utf8)
        return std::nullopt;
    return parseUtf8(std::move(*utf8));
}

void BaseDataReader::read(const QJsonObject &document)
{
    m_dishTables.reserve(listOf(document, QLatin1String("item_list")).size());
    readVersion(document);
    readTables(document);
    readKinds(document);
    readMemos(document);
    readServingModesAndLimits(document);
    readDishAttributes(document);
    readSetMeals(document);
    readDishes(document);
    readReasons(document);
    readPages(document);

    m_menuData.foodInfoOper->noFoodItemHidden();
    m_menuData.foodInfoOper->sortFoodItem();
}

bool BaseDataReader::yieldsDishes(const QJsonObject &document)
{
    MenuData scratch;
    BaseDataReader reader(scratch);
    reader.m_recordVersion = false;
    reader.read(document);
    bool found = false;
    forEachDish(scratch.foodInfoOper->firstKindArr, [&found](const FoodItemPtr &) {
        found = true;
        return false;
    });
    return found;
}

void BaseDataReader::readVersion(const QJsonObject &document)
{
    if (!m_recordVersion)
        return;
    const QString version = optionalText(document, QLatin1String("data_base_version"));
    if (version.isEmpty())
        return;
    Constance::setOLD_BASE_DATA_VERSION(version);
    Constance::setNOW_BASE_DATA_DOWNLOAD_COUNT(6);
}
