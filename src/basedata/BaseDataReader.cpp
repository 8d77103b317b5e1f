/*
 * Reads a base-data document into the catalogues of a data holder, and offers static helpers:
 * reading a stored document as Qt JSON, the document's version, whether a catalogue holds dishes,
 * and the usable picture entries. read() calls the step readers in a fixed order, and each later
 * step uses the working tables that earlier steps filled. Dishes, reasons and pages are read while
 * an insert-only guard holds the dish tree. The two closing calls on the tree run only after that
 * guard has been released.
 */
#include "basedata/BaseDataReader.h"

#include "basedata/BaseDataFields.h"
#include "foundation/Constance.h"
#include "model/ForEachDish.h"
#include "model/MenuData.h"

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
    const std::optional<QByteArray> text = decodeCleanText(bytes);
    if (!text)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    // Both a syntax error and a valid top-level array or scalar give nothing.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

void BaseDataReader::read(const BaseDataDocument &document)
{
    const TopLevel top(document.root());
    // Reserves one working entry per dish of item_list, the most that per-code dish tables usually
    // need.
    m_dishTables.reserve(top.value<"item_list">().size());
    if (m_recordVersion)
        recordVersion(versionOf(document));
    readTables(top);
    readKinds(top);
    readMemos(top);
    readServingModesAndLimits(top);
    readDishAttributes(top);
    readSetMeals(top);
    {
        // From here on the reader changes the dish tree only by inserting dishes.
        const FoodInfoOper::InsertOnly insertOnly(*m_menuData.foodInfoOper);
        readDishes(top);
        readReasons(top);
        readPages(top);
    }

    // These run after the inner scope ends, so the insert-only guard no longer restricts them.
    m_menuData.foodInfoOper->noFoodItemHidden();
    m_menuData.foodInfoOper->sortFoodItem();
}

QString BaseDataReader::versionOf(const BaseDataDocument &document)
{
    return TopLevel(document.root()).optionalText<"data_base_version">();
}

void BaseDataReader::recordVersion(const QString &version)
{
    // An empty version leaves both the stored version and the download count untouched.
    if (version.isEmpty())
        return;
    Constance::setOLD_BASE_DATA_VERSION(version);
    Constance::setNOW_BASE_DATA_DOWNLOAD_COUNT(6);
}

bool BaseDataReader::holdsDishes(const MenuData &menuData)
{
    bool found = false;
    forEachDish(menuData.foodInfoOper->firstKindArr, [&found](const FoodItemPtr &) {
        found = true;
        return false;
    });
    // Stays false when the walk never reaches a dish.
    return found;
}

QList<QJsonObject> BaseDataReader::pictureEntries(const BaseDataDocument &document)
{
    static constexpr KeyList PICTURE_KEYS{"item_no", "pic_name", "pic_size"};
    QList<QJsonObject> entries;
    for (const BaseDataValue value : TopLevel(document.root()).list<"item_pic_list">()) {
        if (!value.isObject())
            continue;
        const Fields<PICTURE_KEYS> entry(value);
        const BaseDataValue &itemNo = entry.value<"item_no">();
        const BaseDataValue &picName = entry.value<"pic_name">();
        // Item_no and pic_name must be non-empty texts, but pic_size only has to be a text. For
        // example, {"item_no":"1014","pic_name":"1014.JPG","pic_size":""} is kept, while a numeric
        // pic_size drops the entry.
        if (!itemNo.isString() || itemNo.bytes().isEmpty() || !picName.isString() || picName.bytes().isEmpty()
            || !entry.value<"pic_size">().isString())
            continue;
        // Converts the whole element, so keys beyond the three checked ones are kept.
        entries.append(value.toJsonValue().toObject());
    }
    return entries;
}
