#include "basedata/BaseDataReader.h"

#include "basedata/BaseDataFields.h"
#include "foundation/Constance.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QJsonDocument>

using namespace basedata;

BaseDataReader::BaseDataReader(MenuData &menuData)
    : m_menuData(menuData)
{
}

std::optional<QJsonObject> BaseDataReader::readDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseDocument(file.readAll());
}

std::optional<QJsonObject> BaseDataReader::parseDocument(const QByteArray &bytes)
{
    std::optional<QString> text = platform::decodeGb18030(bytes);
    if (!text)
        return std::nullopt;
    basedata::cleanJsonText(*text);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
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

void BaseDataReader::readVersion(const QJsonObject &document)
{
    const QString version = optionalText(document, QLatin1String("data_base_version"));
    if (version.isEmpty())
        return;
    Constance::setOLD_BASE_DATA_VERSION(version);
    Constance::setNOW_BASE_DATA_DOWNLOAD_COUNT(6);
}
