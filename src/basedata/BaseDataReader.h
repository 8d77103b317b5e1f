#pragma once
#include "basedata/BaseDataFields.h"
#include "model/CustomerType.h"
#include "model/FoodItemSpec.h"
#include "model/MemoInfo.h"
#include "model/PackageGroup.h"
#include "model/PackageItem.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class MenuData;

// Reads the base-data document ("基础数据.txt") into the catalogues of a data
// holder. The lists are read in a fixed order, because later lists use what
// earlier ones left in the working tables below: tables need the desk group
// table, second kinds the kind group pairs, dishes the memos, limits,
// sizes and set-meal groups, pages the kinds and dishes. Each group
// of lists has its own source file (ReadTables.cpp, ReadKinds.cpp, ...).
//
// The reader only adds to the catalogues; the caller empties them first.
// Working tables live for one read() and are keyed by codes compared as
// exact texts.
class BaseDataReader
{
public:
    explicit BaseDataReader(MenuData &menuData);

    // The base-data document stored at path as Qt's JSON object, read as
    // BaseDataDocument reads it: for tools and tests that change a document
    // and write it again. Nothing when the file is missing or unreadable,
    // not GB 18030 or not a JSON object.
    static std::optional<QJsonObject> readDocument(const QString &path);
    // The same for bytes already read.
    static std::optional<QJsonObject> parseDocument(const QByteArray &bytes);

    // Reads every list of the document, then drops empty kinds and sorts the
    // dish catalogue. Records the data's version for the process unless
    // setRecordVersion(false) was called.
    void read(const BaseDataDocument &document);
    void setRecordVersion(bool record) { m_recordVersion = record; }

    // The version text of a document ("data_base_version"; empty when it is
    // absent, empty or not a text), and recording it for the process as a
    // read does.
    static QString versionOf(const BaseDataDocument &document);
    static void recordVersion(const QString &version);

    // Whether the catalogue of a data holder holds at least one dish.
    static bool holdsDishes(const MenuData &menuData);

    // The usable entries of the document's picture list ("item_pic_list"),
    // each as the object the file holds with all its keys, in file order.
    static QList<QJsonObject> pictureEntries(const BaseDataDocument &document);

private:
    struct LimitRow
    {
        QString unitCode;
        QString customerTypeCode;
        QString maximum;
    };
    struct PackageEntry
    {
        QString packageCode;
        QString groupCode;
        PackageItemPtr item;
    };

    using TopLevel = basedata::TopLevel;

    // Steps 1-4: table states, desk groups of tables, tables, table groups.
    void readTables(const TopLevel &document);
    // Steps 5-7: first kinds, kind group pairs, second kinds.
    void readKinds(const TopLevel &document);
    // Steps 8-10: memo kinds, memos, the memos of each dish.
    void readMemos(const TopLevel &document);
    // Steps 11-13: serving modes, customer types, order limits.
    void readServingModesAndLimits(const TopLevel &document);
    // Steps 14-17: sizes, order modes, sold-out states, descriptions.
    void readDishAttributes(const TopLevel &document);
    // Steps 19-20: set-meal items, set-meal groups.
    void readSetMeals(const TopLevel &document);
    // Steps 18 and 21: the names of the dishes set meals offer, and the
    // dishes, in one pass over the dish list.
    void readDishes(const TopLevel &document);
    // Steps 22-23: gift and return reasons.
    void readReasons(const TopLevel &document);
    // Steps 24-25: menu pages and the dishes on them.
    void readPages(const TopLevel &document);

    // What the lists before item_list say about one dish code; one entry
    // per code keeps the dish's look-ups to one.
    struct DishTables
    {
        std::vector<FoodItemSpecPtr> specs;        // item_spec_list, in file order
        std::optional<QString> orderMode;          // item_order_mode_list, the last one
        std::vector<LimitRow> limits;              // item_max_order_number_list, in file order
        std::optional<QString> soldOutState;       // item_state_list, the last one
        std::optional<QString> describe;           // item_describe_list, the last one
        std::vector<MemoInfoPtr> memos;            // item_request_list: the dish's own copies
    };

    MenuData &m_menuData;
    bool m_recordVersion = true; // read() records the data's version for the process

    // Working tables of one read.
    QHash<QString, QString> m_deskGroupOf;                         // table code -> group code
    std::vector<std::pair<QString, QString>> m_kindGroupPairs;     // (group code, kind code)
    QHash<QString, MemoInfoPtr> m_memoTable;                       // memo code -> memo
    QHash<QString, CustomerTypePtr> m_customerTypeTable;           // type code -> type
    QHash<QString, DishTables> m_dishTables;                       // dish code -> what the lists say
    std::vector<PackageEntry> m_packageItems;                      // in file order
    QHash<QString, std::vector<PackageGroupPtr>> m_packageGroups;  // set-meal code -> groups in file order
    QHash<QString, std::vector<PackageItemPtr>> m_packageItemsOfDish; // dish code -> set-meal items offering it
};
