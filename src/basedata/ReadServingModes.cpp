// Serving modes, customer types and the order limits per customer type.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

namespace {
// The same three keys serve both the serving-mode list and the customer-type list.
constexpr KeyList CODE_NAME_KEYS{"id", "no", "name"};
constexpr KeyList LIMIT_KEYS{"item_no", "unit_code", "customer_type_no", "max_order_number"};
} // namespace

void BaseDataReader::readServingModesAndLimits(const TopLevel &document)
{
    // Modes go straight into the menu data's serving-mode store, whose qcfsArr is checked below to
    // decide whether the built-in modes are added.
    QcfsOper &modes = *m_menuData.qcfsQper;

    // Step 11: serving modes.
    for (const BaseDataValue value : document.list<"up_item_mode_list">()) {
        const Fields<CODE_NAME_KEYS> element(value);
        auto mode = std::make_shared<Qcfs>();
        mode->id = element.optionalText<"id">();
        // An element without a no or name is dropped, so the mode already created for it is never
        // inserted.
        if (!element.require<"no", "name">(mode->code, mode->name))
            continue;
        modes.insertQcfs(mode);
    }
    // The built-in modes when the server lists none.
    if (modes.qcfsArr.empty()) {
        // The check runs after the loop, so a list in which every element lacked no or name also
        // gets these three modes, inserted in this order.
        const struct { const char *id; const char *code; const char *name; } builtIn[] = {
            {"000000001", "1", "!即起"},
            {"000000002", "2", "?叫起"},
            {"000000003", "3", "V不打印"},
        };
        for (const auto &entry : builtIn) {
            auto mode = std::make_shared<Qcfs>();
            mode->id = QString::fromUtf8(entry.id);
            mode->code = QString::fromUtf8(entry.code);
            mode->name = QString::fromUtf8(entry.name);
            modes.insertQcfs(mode);
        }
    }

    // Step 12: customer types; the table keeps the last type of each code.
    m_customerTypeTable.clear();
    for (const BaseDataValue value : document.list<"customer_type_list">()) {
        const Fields<CODE_NAME_KEYS> element(value);
        auto type = std::make_shared<CustomerType>();
        type->id = element.optionalText<"id">();
        if (!element.require<"no", "name">(type->code, type->name))
            continue;
        // Every stored type starts with a maximum of "0"; the order limits below are kept per dish
        // and are not written into the type.
        type->maxOrderNumber = QStringLiteral("0");
        m_menuData.customerTypeQper->insertCustomerType(type);
        m_customerTypeTable.insert(type->code, type);
    }

    // Step 13: order limits, rows kept in file order as texts.
    for (const BaseDataValue value : document.list<"item_max_order_number_list">()) {
        const Fields<LIMIT_KEYS> element(value);
        QString itemNo;
        LimitRow row;
        // All four values are required, and one absent skips the row; the unit and customer-type
        // codes are not checked against anything read above.
        if (!element.require<"item_no", "unit_code", "customer_type_no", "max_order_number">(
                itemNo, row.unitCode, row.customerTypeCode, row.maximum))
            continue;
        // operator[] creates the dish's tables on first use, so a row for any item code opens an
        // entry for it.
        m_dishTables[itemNo].limits.push_back(std::move(row));
    }
}
