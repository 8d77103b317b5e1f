/*
 * Builds a base-data JSON document of any size for the POS simulator and writes it to disk.
 * LargeMenuShape::scaled derives the kind, page and table counts from a dish count.
 * largeMenuDocument fills each list (desk states, groups, tables, kinds, memos, dishes with their
 * specs, limits, set meals, reasons and pages) with codes, names and prices computed from loop
 * indices, so one shape always gives the same document. Side features are switched on by index
 * remainders, so a fixed share of dishes carries each one. writeLargeMenu encodes the document
 * with encodeBaseDataFile and writes it as BASE_DATA_FILE in the output folder.
 */
#include "LargeMenu.h"

#include "SampleRestaurant.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QJsonArray>

namespace possimgen {

namespace {
const char *const PREFIXES[] = {"红烧", "清蒸", "干煸", "香辣", "蒜蓉", "糖醋", "椒盐", "酱爆", "白灼", "黑椒"};
const char *const MAINS[] = {"牛肉", "鸡丁", "鱼片", "豆腐", "排骨", "虾仁", "茄子", "土豆丝", "羊肉", "鸭血", "时蔬", "蘑菇"};
const char *const UNITS[] = {"份", "例", "碗", "盘", "只"};
const char *const SPEC_NAMES[] = {"小份", "中份", "大份"};

QString str(int value) { return QString::number(value); }

// insert replaces an existing key, so when a key appears twice the later value wins.
QJsonObject obj(std::initializer_list<std::pair<const char *, QJsonValue>> members)
{
    QJsonObject object;
    for (const auto &[key, value] : members)
        object.insert(QLatin1String(key), value);
    return object;
}

// Dish codes are 100000 plus the index, and kind codes are 1000 plus the index. Group codes start
// at 1, and memo codes run M000 to M049, padded to three digits.
QString dishCode(int i) { return str(100000 + i); }
QString kindCode(int k) { return str(1000 + k); }
QString groupCode(int g) { return str(g + 1); }
QString memoCode(int m) { return QStringLiteral("M%1").arg(m, 3, 10, QLatin1Char('0')); }
} // namespace

// For 3000 dishes this gives 60 kinds, 150 pages and 60 tables. For 100 dishes the minimums apply:
// 20 kinds, 5 pages and 24 tables.
LargeMenuShape LargeMenuShape::scaled(int dishes)
{
    LargeMenuShape shape;
    shape.dishes = dishes;
    shape.kinds = qMax(20, dishes / 50);
    shape.pages = qMax(1, dishes / 20);
    shape.tables = qMax(24, dishes / 50);
    return shape;
}

QJsonObject largeMenuDocument(const LargeMenuShape &shape)
{
    // One kind group per 20 kinds, at least one: 60 kinds give 3 groups.
    const int groups = qMax(1, shape.kinds / 20);
    // Rounded-up division, so shape.kinds and shape.pages must be positive. For example, 101
    // dishes over 20 kinds gives 6 dishes per kind.
    const int dishesPerKind = qMax(1, (shape.dishes + shape.kinds - 1) / shape.kinds);
    const int dishesPerPage = qMax(1, (shape.dishes + shape.pages - 1) / shape.pages);
    QJsonObject doc;
    // The version carries the dish count, so documents of different sizes report different
    // versions.
    doc.insert(QStringLiteral("data_base_version"), QStringLiteral("large-%1").arg(shape.dishes));

    // Dining room: four states, ten groups.
    QJsonArray states;
    const char *const stateNames[] = {"空闲", "占用", "预结", "预订"};
    const char *const colours[] = {"FF43A047", "FFE53935", "FFFB8C00", "FF1E88E5"};
    for (int s = 0; s < 4; ++s)
        states.append(obj({{"id", str(s + 1)}, {"no", str(s + 1)}, {"name", QString::fromUtf8(stateNames[s])},
                           {"back_color", QLatin1String(colours[s])}, {"font_color", QStringLiteral("FFFFFFFF")}}));
    doc.insert(QStringLiteral("desk_state_list"), states);
    QJsonArray tableGroups, tables, tableDetails;
    for (int g = 0; g < 10; ++g)
        tableGroups.append(obj({{"id", str(g + 1)}, {"no", str(g + 1)}, {"name", QStringLiteral("区域%1").arg(g + 1)}}));
    // Table codes run T0001, T0002 and so on; tables are dealt to the ten groups in turn, so table
    // 11 joins group 1 again.
    for (int t = 0; t < shape.tables; ++t) {
        const QString code = QStringLiteral("T%1").arg(t + 1, 4, 10, QLatin1Char('0'));
        tables.append(obj({{"id", code}, {"no", code}, {"name", QStringLiteral("%1号桌").arg(t + 1)}}));
        tableDetails.append(obj({{"desk_group_no", str(t % 10 + 1)}, {"desk_no", code}}));
    }
    doc.insert(QStringLiteral("desk_group_list"), tableGroups);
    doc.insert(QStringLiteral("desk_name_list"), tables);
    doc.insert(QStringLiteral("desk_group_detail_list"), tableDetails);

    // Kinds.
    QJsonArray kindGroups, kinds, kindDetails;
    for (int g = 0; g < groups; ++g)
        kindGroups.append(obj({{"id", groupCode(g)}, {"no", groupCode(g)}, {"name", QStringLiteral("菜系%1").arg(g + 1)},
                               {"other_name", QStringLiteral("Group %1").arg(g + 1)}}));
    // Every kind is marked hidden, and kind k joins group k % groups.
    for (int k = 0; k < shape.kinds; ++k) {
        kinds.append(obj({{"id", kindCode(k)}, {"no", kindCode(k)}, {"name", QStringLiteral("类别%1").arg(k + 1)},
                          {"other_name", QStringLiteral("Kind %1").arg(k + 1)}, {"is_hidden", QStringLiteral("1")}}));
        kindDetails.append(obj({{"kind_group_no", groupCode(k % groups)}, {"kind_no", kindCode(k)}}));
    }
    doc.insert(QStringLiteral("kind_group_list"), kindGroups);
    doc.insert(QStringLiteral("kind_list"), kinds);
    doc.insert(QStringLiteral("kind_group_detail_list"), kindDetails);

    // Memos: five kinds, fifty memos of the three styles.
    QJsonArray memoKinds, memos, dishMemos;
    for (int k = 0; k < 5; ++k)
        memoKinds.append(obj({{"id", str(k + 1)}, {"no", str(k + 1)}, {"name", QStringLiteral("备注类%1").arg(k + 1)}}));
    // Memo m belongs to memo kind m % 5 + 1. Its request flag cycles 0 to 2, its add money 0 to 3
    // and its money mode 0 to 1.
    for (int m = 0; m < 50; ++m)
        memos.append(obj({{"id", memoCode(m)}, {"no", memoCode(m)}, {"name", QStringLiteral("要求%1").arg(m + 1)},
                          {"pinyin_coding", QStringLiteral("yq%1").arg(m + 1)}, {"kind_no", str(m % 5 + 1)},
                          {"request_flag", str(m % 3)}, {"add_money", str(m % 4)}, {"add_money_mode", str(m % 2)}}));
    doc.insert(QStringLiteral("request_kind_list"), memoKinds);
    doc.insert(QStringLiteral("request_list"), memos);

    doc.insert(QStringLiteral("up_item_mode_list"),
               QJsonArray{obj({{"id", QStringLiteral("1")}, {"no", QStringLiteral("1")}, {"name", QStringLiteral("!即起")}}),
                          obj({{"id", QStringLiteral("2")}, {"no", QStringLiteral("2")}, {"name", QStringLiteral("?叫起")}})});
    doc.insert(QStringLiteral("customer_type_list"),
               QJsonArray{obj({{"id", QStringLiteral("1")}, {"no", QStringLiteral("1")}, {"name", QStringLiteral("成人")}}),
                          obj({{"id", QStringLiteral("2")}, {"no", QStringLiteral("2")}, {"name", QStringLiteral("儿童")}})});

    // Dishes and their side lists.
    QJsonArray items, specs, orderModes, limits, itemStates, describes, pictures;
    // At least one set meal is planned, but a menu under 100 dishes has no index ending in 99 and
    // so gets none.
    const int setMeals = qMax(1, shape.dishes / 100);
    QJsonArray packageDetails, packageGroups;
    for (int i = 0; i < shape.dishes; ++i) {
        const QString code = dishCode(i);
        const int kind = qMin(i / dishesPerKind, shape.kinds - 1);
        // The prefix changes with every dish and the main ingredient every ten dishes. The first
        // 120 dishes thus get distinct names, and the suffix number, which rises every 120 dishes,
        // keeps all names distinct.
        const QString name = QString::fromUtf8(PREFIXES[i % 10]) + QString::fromUtf8(MAINS[(i / 10) % 12])
                             + QStringLiteral("%1号").arg(i / 120 + 1);
        // Prices cycle through 10 to 199.
        const int price = 10 + (i * 7) % 190;
        // Set meals are the dishes ending in 99 within the first setMeals hundreds: for 3000
        // dishes they are 99, 199 and so on up to 2999.
        const bool isSetMeal = i % 100 == 99 && i / 100 < setMeals;
        QJsonObject item = obj({{"id", code}, {"no", code}, {"kind_no", kindCode(kind)}, {"name", name},
                                {"price", str(price)}, {"unit", QString::fromUtf8(UNITS[i % 5])},
                                {"weight_unit", QString()}, {"need_weight", QStringLiteral("0")},
                                {"pinyin_coding", QStringLiteral("cp%1").arg(i)},
                                {"horizontal_picture", code + QStringLiteral(".jpg")},
                                {"other_name", QStringLiteral("Dish %1").arg(i)},
                                {"member_price", str(price - 1)}, {"sort_number", str(i % dishesPerKind)},
                                {"pkg_flag", isSetMeal ? QStringLiteral("1") : QStringLiteral("0")}});
        if (i % 3 == 0)
            item.insert(QStringLiteral("vertical_picture"), code + QStringLiteral("_v.jpg"));
        if (i % 7 == 0)
            item.insert(QStringLiteral("enable_half"), QStringLiteral("1"));
        items.append(item);
        pictures.append(obj({{"item_no", code}, {"pic_name", code + QStringLiteral(".jpg")},
                             {"pic_size", str(30000 + i % 5000)}}));

        // Dishes with i % 4 == 0 get three sizes, those with i % 4 == 1 get two, and the rest get
        // none.
        const int specCount = i % 4 == 0 ? 3 : (i % 4 == 1 ? 2 : 0);
        for (int s = 0; s < specCount; ++s)
            specs.append(obj({{"item_no", code}, {"unit_code", QStringLiteral("0%1").arg(s + 1)},
                              {"price", str(price + s * 10)}, {"unit_name", QString::fromUtf8(SPEC_NAMES[s])},
                              {"vip_price", str(price + s * 10 - 2)}}));
        // One dish per hundred, at index 5 within it, gets order mode 2 and per-customer-type
        // limits: 2 for type 1 and 1 for type 2.
        if (i % 100 == 5) {
            orderModes.append(obj({{"item_no", code}, {"order_mode", QStringLiteral("2")}}));
            for (int c = 1; c <= 2; ++c)
                limits.append(obj({{"item_no", code}, {"unit_code", QStringLiteral("-1")},
                                   {"customer_type_no", str(c)}, {"max_order_number", str(3 - c)}}));
        }
        if (i % 50 == 7)
            itemStates.append(obj({{"item_no", code}, {"state", QStringLiteral("0")}}));
        if (i % 3 == 1)
            describes.append(obj({{"item_no", code}, {"describe", QStringLiteral("%1，选料讲究，现点现做。").arg(name)}}));
        // Half of the remaining dishes get three memos spaced 17 apart modulo 50: dish 2 gets
        // M002, M019 and M036.
        if (i % 4 == 2) {
            for (int m = 0; m < 3; ++m)
                dishMemos.append(obj({{"item_no", code}, {"request_no", memoCode((i + m * 17) % 50)},
                                      {"add_money", str(m)}, {"add_money_mode", str(m % 2)}}));
        }
        if (isSetMeal) {
            // Three groups: group 01 allows 0 to 0 picks, group 02 exactly 1, and group 03 between
            // 1 and 2.
            for (int g = 0; g < 3; ++g) {
                const QString groupNo = QStringLiteral("0%1").arg(g + 1);
                packageGroups.append(obj({{"package_id", code}, {"package_no", code},
                                          {"package_group_id", code + groupNo}, {"package_group_no", groupNo},
                                          {"package_group_name", QStringLiteral("第%1组").arg(g + 1)},
                                          {"select_max", str(g)}, {"select_min", str(g == 0 ? 0 : 1)}}));
                for (int n = 0; n < 4; ++n) {
                    // Members are the twelve dishes just before the set meal, four per group,
                    // wrapping round the dish count: for dish 99, group 01 holds 98 to 95, group
                    // 02 holds 94 to 91 and group 03 holds 90 to 87.
                    const int member = (i - 1 - g * 4 - n + shape.dishes) % shape.dishes;
                    packageDetails.append(obj({{"package_id", code}, {"package_no", code},
                                               {"package_group_id", code + groupNo}, {"package_group_no", groupNo},
                                               {"item_id", dishCode(member)}, {"item_no", dishCode(member)},
                                               // Only the default item comes with a quantity.
                                               {"number", n == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                                               {"unit_id", QStringLiteral("-1")},
                                               {"unit_code", QStringLiteral("-1")}, {"unit_name", QStringLiteral("份")},
                                               {"add_money_mode", QStringLiteral("1")}, {"add_money", str(n)},
                                               {"default_select", n == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                                               {"max_order_number", QStringLiteral("2")}}));
                }
            }
        }
    }
    doc.insert(QStringLiteral("item_request_list"), dishMemos);
    doc.insert(QStringLiteral("item_max_order_number_list"), limits);
    doc.insert(QStringLiteral("item_spec_list"), specs);
    doc.insert(QStringLiteral("item_order_mode_list"), orderModes);
    doc.insert(QStringLiteral("item_state_list"), itemStates);
    doc.insert(QStringLiteral("item_describe_list"), describes);
    doc.insert(QStringLiteral("item_list"), items);
    doc.insert(QStringLiteral("package_detail_list"), packageDetails);
    doc.insert(QStringLiteral("package_group_list"), packageGroups);
    doc.insert(QStringLiteral("item_pic_list"), pictures);

    QJsonArray freeReasons, cancelReasons;
    for (int r = 0; r < 10; ++r) {
        freeReasons.append(obj({{"id", str(r + 1)}, {"name", QStringLiteral("赠送理由%1").arg(r + 1)}}));
        cancelReasons.append(obj({{"id", str(r + 1)}, {"name", QStringLiteral("退菜理由%1").arg(r + 1)},
                                  {"is_sellout", QStringLiteral("false")}, {"is_break", QStringLiteral("false")}}));
    }
    doc.insert(QStringLiteral("reason_free_list"), freeReasons);
    doc.insert(QStringLiteral("reason_cancel_list"), cancelReasons);

    // Pages: the layouts 1 to 8 in turn, written last page first so that the
    // reader has to sort them.
    QJsonArray pages, details;
    // Each page takes the kind of its first dish, and its layout cycles through modes 1 to 8.
    for (int p = shape.pages - 1; p >= 0; --p) {
        const int firstDish = qMin(p * dishesPerPage, shape.dishes - 1);
        const int kind = qMin(firstDish / dishesPerKind, shape.kinds - 1);
        const QString pageNo = QStringLiteral("P%1").arg(p + 1, 4, 10, QLatin1Char('0'));
        pages.append(obj({{"page_id", pageNo}, {"page_no", pageNo}, {"mode_id", str(p % 8 + 1)},
                          {"mode_no", str(p % 8 + 1)}, {"order_no", str(p + 1)}, {"kind_no", kindCode(kind)}}));
    }
    for (int i = 0; i < shape.dishes; ++i) {
        // A dish's page is its index divided by dishesPerPage, and order_no is its 1-based
        // position on that page. With 20 dishes per page, dish 45 is number 6 on P0003.
        const int p = qMin(i / dishesPerPage, shape.pages - 1);
        const QString pageNo = QStringLiteral("P%1").arg(p + 1, 4, 10, QLatin1Char('0'));
        details.append(obj({{"page_id", pageNo}, {"page_no", pageNo}, {"item_id", dishCode(i)},
                            {"item_no", dishCode(i)}, {"order_no", str(i - p * dishesPerPage + 1)}}));
    }
    doc.insert(QStringLiteral("menu_page_list"), pages);
    doc.insert(QStringLiteral("menu_detail_list"), details);
    return doc;
}

bool writeLargeMenu(const QString &outDir, const LargeMenuShape &shape, QString *error)
{
    // The error text is set only when a pointer is given; either failure returns false with
    // nothing written.
    if (!QDir().mkpath(outDir)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(outDir);
        return false;
    }
    const QString path = QDir(outDir).filePath(BASE_DATA_FILE);
    if (!platform::writeFileAtomically(path, encodeBaseDataFile(largeMenuDocument(shape)))) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace possimgen
