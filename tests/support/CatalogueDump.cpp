/*
 * Turns the menu data holder's catalogue into plain text, one record per line, indented two spaces
 * per level, so that tests can compare loaded base data as a whole. dumpCatalogue walks the first
 * kinds down to dishes with their sizes, memos and set-meal groups, then writes the memo lists,
 * table states, tables, table groups, serving modes, customer types, reasons, pages and picture
 * entries, in that order. The Dump class only gathers lines. Text fields go through quoted and
 * picture entries through canonicalJson, so null against empty text, integer against floating
 * numbers, and object member order cannot blur a comparison.
 */
#include "CatalogueDump.h"

#include "model/MMPageMode.h"
#include "model/MenuData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <QStringList>

namespace testsupport {

namespace {

// Texts are quoted so that a null, an empty and a missing text differ.
QString quoted(const QString &text)
{
    // A null text prints as bare null and an empty text as "", so the two differ in the dump.
    return text.isNull() ? QStringLiteral("null") : QLatin1Char('"') + text + QLatin1Char('"');
}

class Dump
{
public:
    void line(int depth, const QString &kind, const QStringList &fields)
    {
        // Depth 2 gives four spaces. A record with no fields still ends in one space after its
        // kind, as in "memo list ".
        m_lines << QString(depth * 2, QLatin1Char(' ')) + kind + QLatin1Char(' ') + fields.join(QLatin1Char(' '));
    }
    void memo(int depth, const MemoInfo &m)
    {
        line(depth, QStringLiteral("memo"),
             {quoted(m.memoInfoid), quoted(m.memoInfoCode), quoted(m.memoInfoName), quoted(m.memoInfoPrice),
              quoted(m.memoInfoBrief), quoted(m.addPriceType), quoted(m.memoStyle), quoted(m.kindCode),
              QString::number(m.isSelect)});
    }
    void memoKind(int depth, const MemoKind &k)
    {
        line(depth, QStringLiteral("memo kind"), {quoted(k.kindid), quoted(k.kindCode), quoted(k.kindName)});
        for (const MemoInfoPtr &m : k.memoInfoArr)
            memo(depth + 1, *m);
    }
    void customerType(int depth, const CustomerType &t)
    {
        line(depth, QStringLiteral("customer type"), {quoted(t.id), quoted(t.code), quoted(t.name), quoted(t.maxOrderNumber)});
    }
    void packageItem(int depth, const PackageItem &i)
    {
        line(depth, QStringLiteral("set-meal item"),
             {quoted(i.packageId), quoted(i.packageCode), quoted(i.groupId), quoted(i.groupCode), quoted(i.foodItemId),
              quoted(i.foodItemCode), quoted(i.foodItemName), quoted(i.foodOtherName), QString::number(i.num),
              QString::number(i.defaultnum), quoted(i.unitId), quoted(i.unitCode), quoted(i.unitName), quoted(i.addType),
              quoted(i.addPrice), quoted(i.defaultSel), quoted(i.chgNumTag), quoted(i.selMode),
              QString::number(i.maxOrderNumber)});
    }
    // A dish writes its own fields first. Then, one level deeper, it writes its sizes (each with
    // its customer types two levels deeper), its memo kinds, its item requests as bare memo lines,
    // and its set-meal groups (each with its items two levels deeper).
    void dish(int depth, const FoodItem &f)
    {
        line(depth, QStringLiteral("dish"),
             {quoted(f.id), quoted(f.code), quoted(f.name), quoted(f.other_Name), quoted(f.briefCode), quoted(f.kindCode),
              QString::number(f.pageIndex), quoted(f.horizontal_picture), quoted(f.vertical_picture),
              quoted(f.enable_half), quoted(f.cofermWeight), quoted(f.weightUnit), QString::number(f.isPackage),
              QString::number(f.canChgPrice), QString::number(f.isSelOff), QString::number(f.canSelNum), quoted(f.state),
              QString::number(f.isTemp), quoted(f.sortNumber), quoted(f.fihidden), quoted(f.freeNumberMax),
              quoted(f.foodDescribe), quoted(f.foodOrderMode), quoted(f.itemType), quoted(f.discFlg), quoted(f.pkgFlg),
              quoted(f.unitId), quoted(f.isChangePrice), quoted(f.upItemModeId), quoted(f.upItemModeNo),
              quoted(f.orderMode), quoted(f.vipPrice)});
        for (const FoodItemSpecPtr &s : f.foodSpec) {
            line(depth + 1, QStringLiteral("size"),
                 {quoted(s->code), quoted(s->price), quoted(s->unit), quoted(s->memPrice), quoted(s->foodItemCode),
                  quoted(s->horizontal_picture), quoted(s->vertical_picture), quoted(s->enable_half),
                  quoted(s->freeNumberMax), quoted(s->discFlg), quoted(s->vipPrice)});
            for (const CustomerTypePtr &t : s->foodCustomerType)
                customerType(depth + 2, *t);
        }
        for (const MemoKindPtr &k : f.memoKindArr)
            memoKind(depth + 1, *k);
        for (const MemoInfoPtr &m : f.itemRequestList)
            memo(depth + 1, *m);
        for (const PackageGroupPtr &g : f.packGroupArr) {
            line(depth + 1, QStringLiteral("set-meal group"),
                 {quoted(g->packageId), quoted(g->packageCode), quoted(g->groupId), quoted(g->groupCode),
                  quoted(g->groupName), quoted(g->selectMode), QString::number(g->canSelNum),
                  QString::number(g->mustSelNum)});
            for (const PackageItemPtr &i : g->packageItemArr)
                packageItem(depth + 2, *i);
        }
    }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
};

} // namespace

QString dumpCatalogue(const MenuData &menuData)
{
    Dump dump;
    // First kinds sit at depth 0, second kinds at 1 and dishes at 2, so a set-meal item ends up at
    // depth 4, indented eight spaces.
    for (const FirstKindPtr &first : menuData.foodInfoOper->firstKindArr) {
        dump.line(0, QStringLiteral("first kind"),
                  {quoted(first->id), quoted(first->code), quoted(first->name), quoted(first->other_name)});
        for (const SecondKindPtr &second : first->secKindArr) {
            dump.line(1, QStringLiteral("second kind"),
                      {quoted(second->id), quoted(second->code), quoted(second->name), quoted(second->other_name),
                       quoted(second->firstKind_code), quoted(second->skhidden)});
            for (const FoodItemPtr &food : second->foodItemArr)
                dump.dish(2, *food);
        }
    }
    const FoodMemoOper &memos = *menuData.foodMemoOper;
    for (auto it = memos.allKindInfo.cbegin(); it != memos.allKindInfo.cend(); ++it)
        dump.line(0, QStringLiteral("memo kind name"), {quoted(it.key()), quoted(it.value())});
    // The three lists are written in a fixed order: memoTasteKind, memoPracKind, memoTableKind.
    // Each gets an unlabelled header line even when empty, so a list that lost all its kinds still
    // shows in the dump.
    for (const auto *list : {&memos.memoTasteKind, &memos.memoPracKind, &memos.memoTableKind}) {
        dump.line(0, QStringLiteral("memo list"), {});
        for (const MemoKindPtr &kind : *list)
            dump.memoKind(1, *kind);
    }
    const SeatInfoOper &seats = *menuData.seatInfoOper;
    for (const SeatStatePtr &s : seats.seatStateArr)
        dump.line(0, QStringLiteral("table state"),
                  {quoted(s->stateid), quoted(s->stateCode), quoted(s->stateName), quoted(s->stateMessage),
                   quoted(s->bgR), quoted(s->bgG), quoted(s->bgB), quoted(s->bgA), quoted(s->fR), quoted(s->fG),
                   quoted(s->fB), quoted(s->fA)});
    for (const SeatInfoPtr &s : seats.seatInfoArr)
        dump.line(0, QStringLiteral("table"),
                  {quoted(s->id), quoted(s->code), quoted(s->name), quoted(s->groupCode), quoted(s->stateCode)});
    for (const SeatGroupPtr &g : seats.seatGroupArr)
        dump.line(0, QStringLiteral("table group"), {quoted(g->groupid), quoted(g->groupCode), quoted(g->groupName)});
    for (const QcfsPtr &q : menuData.qcfsQper->qcfsArr)
        dump.line(0, QStringLiteral("serving mode"), {quoted(q->id), quoted(q->code), quoted(q->name)});
    for (const CustomerTypePtr &t : menuData.customerTypeQper->customerTypeArr)
        dump.customerType(0, *t);
    // ZDReasonArr is labelled "gift reason" and TDReasonArr "return reason", with the same four
    // fields each.
    for (const TDReasonPtr &r : menuData.tdreasonOper->ZDReasonArr)
        dump.line(0, QStringLiteral("gift reason"), {quoted(r->id), quoted(r->name), quoted(r->is_sellout), quoted(r->is_break)});
    for (const TDReasonPtr &r : menuData.tdreasonOper->TDReasonArr)
        dump.line(0, QStringLiteral("return reason"),
                  {quoted(r->id), quoted(r->name), quoted(r->is_sellout), quoted(r->is_break)});
    for (const MMPagePtr &p : menuData.mmPageManage->pageList) {
        QStringList dishes;
        for (const FoodItemPtr &food : p->foodItemList)
            dishes << quoted(food->code);
        // A missing page mode prints the bare word none. A missing kind code prints as the quoted
        // text "(none)", which is distinct from an empty code.
        dump.line(0, QStringLiteral("page"),
                  {quoted(p->id), quoted(p->code), QString::number(p->nowIndex),
                   p->pageMode ? quoted(p->pageMode->code) : QStringLiteral("none"),
                   quoted(p->firstKindCode.value_or(QStringLiteral("(none)"))),
                   quoted(p->secondKindCode.value_or(QStringLiteral("(none)"))), dishes.join(QLatin1Char(','))});
    }
    // Each picture entry goes through canonicalJson, so a difference in member order alone does
    // not change the line.
    for (const QJsonObject &entry : menuData.configOper->pic_info)
        dump.line(0, QStringLiteral("picture"), {canonicalJson(entry)});
    return dump.text();
}

QString canonicalJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // A double that holds an integer comes out of toVariant as LongLong, so 5 prints as
        // "int:5" while 5.5 prints as "double:5.5". 17 significant digits give a double back
        // exactly.
        return value.toVariant().typeId() == QMetaType::LongLong
                   ? QStringLiteral("int:") + QString::number(value.toInteger())
                   : QStringLiteral("double:") + QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::String: {
        QString units;
        // Each UTF-16 unit is written in hex followed by a dot, so "A" becomes "text:41." and
        // invisible characters stay visible.
        for (const QChar c : value.toString())
            units += QString::number(c.unicode(), 16) + QLatin1Char('.');
        return QStringLiteral("text:") + units;
    }
    case QJsonValue::Array: {
        QStringList elements;
        for (const QJsonValue &element : value.toArray())
            elements << canonicalJson(element);
        return QLatin1Char('[') + elements.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QJsonValue::Object: {
        // In the order of their names: QJsonObject keeps its members in the
        // order of what it stored, which for a name that is only a byte
        // order mark is not the order of the text the name reads as.
        const QJsonObject object = value.toObject();
        QStringList members;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            members << canonicalJson(it.key()) + QLatin1Char(':') + canonicalJson(it.value());
        // Members are sorted by their rendered text, which begins with the hex of the key, so
        // equal objects render the same whatever their stored order.
        members.sort();
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case QJsonValue::Undefined:
        break;
    }
    // Undefined, and any type the switch does not return for, falls through to the word undefined.
    return QStringLiteral("undefined");
}

} // namespace testsupport
