/*
 * Builds catalogue records as shared pointers with only the fields a test needs filled, and fills
 * a MenuData with one sample restaurant through its managers' own insert calls. Most builders
 * derive the record's id by putting "id-" before its code, so ids stay distinct exactly as far as
 * codes do. dish and packageGroup also write their own codes into the specs and items they are
 * handed, linking each child to its parent before the parent takes the vector. fillSampleMenu
 * needs a MenuData whose managers exist and are empty. It fills memos, customer types, kinds and
 * dishes first, then serving modes, reasons and tables, and last the pages, which look up the
 * kinds and dishes already inserted.
 */
#include "support/CatalogueFixture.h"

#include "model/MMPageModeManage.h"

namespace testsupport {

FirstKindPtr CatalogueFixture::firstKind(const QString &code, const QString &name)
{
    auto kind = std::make_shared<FirstKind>();
    kind->id = QStringLiteral("id-") + code;
    kind->code = code;
    kind->name = name;
    return kind;
}

// firstKind_code links the kind to its parent, and skhidden is stored exactly as given, empty
// included.
SecondKindPtr CatalogueFixture::secondKind(const QString &code, const QString &name, const QString &firstCode,
                                           const QString &skhidden)
{
    auto kind = std::make_shared<SecondKind>();
    kind->id = QStringLiteral("id-") + code;
    kind->code = code;
    kind->name = name;
    kind->firstKind_code = firstCode;
    kind->skhidden = skhidden;
    return kind;
}

// The one vipPrice argument fills both memPrice and vipPrice, so a spec built here never has two
// different member prices; leaving it out leaves both empty.
FoodItemSpecPtr CatalogueFixture::spec(const QString &code, const QString &price, const QString &unit,
                                       const QString &vipPrice)
{
    auto s = std::make_shared<FoodItemSpec>();
    s->code = code;
    s->price = price;
    s->unit = unit;
    s->memPrice = vipPrice;
    s->vipPrice = vipPrice;
    return s;
}

// Every dish gets foodOrderMode "1". The specs are stamped with the dish's code before the vector
// is moved in.
FoodItemPtr CatalogueFixture::dish(const QString &code, const QString &name, const QString &kindCode,
                                   std::vector<FoodItemSpecPtr> specs, const QString &sortNumber,
                                   const QString &briefCode)
{
    auto food = std::make_shared<FoodItem>();
    food->id = QStringLiteral("id-") + code;
    food->code = code;
    food->name = name;
    food->kindCode = kindCode;
    food->briefCode = briefCode;
    food->sortNumber = sortNumber;
    food->foodOrderMode = QStringLiteral("1");
    // This writes through the shared pointers, so a spec handed to two dishes would carry the code
    // of the later dish.
    for (const FoodItemSpecPtr &s : specs)
        s->foodItemCode = code;
    food->foodSpec = std::move(specs);
    // The dish's vipPrice mirrors its first spec: for 1001, with price 28 and member 25, it
    // becomes 25. With no specs it is not set here.
    if (!food->foodSpec.empty())
        food->vipPrice = food->foodSpec.front()->vipPrice;
    return food;
}

// maxOrderNumber defaults to "0"; fillSampleMenu passes "2" and "1" only for the per-size copies.
CustomerTypePtr CatalogueFixture::customerType(const QString &code, const QString &name,
                                               const QString &maxOrderNumber)
{
    auto type = std::make_shared<CustomerType>();
    type->id = QStringLiteral("id-") + code;
    type->code = code;
    type->name = name;
    type->maxOrderNumber = maxOrderNumber;
    return type;
}

// The id field here is memoInfoid; it gets the same "id-" prefix as the other records.
MemoInfoPtr CatalogueFixture::memo(const QString &code, const QString &name, const QString &kindCode,
                                   const QString &style, const QString &price, const QString &addPriceType)
{
    auto m = std::make_shared<MemoInfo>();
    m->memoInfoid = QStringLiteral("id-") + code;
    m->memoInfoCode = code;
    m->memoInfoName = name;
    m->kindCode = kindCode;
    m->memoStyle = style;
    m->memoInfoPrice = price;
    m->addPriceType = addPriceType;
    return m;
}

// Only the group, dish, name, addPrice, defaultSel and defaultnum vary. Every item gets num 1,
// unit "-1", addType "0", chgNumTag "1" and selMode "2", and packageId and packageCode are left
// for packageGroup.
PackageItemPtr CatalogueFixture::packageItem(const QString &groupCode, const QString &foodCode,
                                             const QString &name, const QString &addPrice,
                                             const QString &defaultSel, float defaultnum)
{
    auto item = std::make_shared<PackageItem>();
    item->groupId = QStringLiteral("id-") + groupCode;
    item->groupCode = groupCode;
    item->foodItemId = QStringLiteral("id-") + foodCode;
    item->foodItemCode = foodCode;
    item->foodItemName = name;
    item->num = 1;
    item->defaultnum = defaultnum;
    item->unitCode = QStringLiteral("-1");
    item->unitName = QStringLiteral("份");
    item->addType = QStringLiteral("0");
    item->addPrice = addPrice;
    item->defaultSel = defaultSel;
    item->chgNumTag = QStringLiteral("1");
    item->selMode = QStringLiteral("2");
    return item;
}

// The items are incomplete until they pass through here, because their package fields are filled
// only on this path.
PackageGroupPtr CatalogueFixture::packageGroup(const QString &packageCode, const QString &groupCode,
                                               const QString &name, float canSelNum,
                                               std::vector<PackageItemPtr> items)
{
    auto group = std::make_shared<PackageGroup>();
    group->packageId = QStringLiteral("id-") + packageCode;
    group->packageCode = packageCode;
    group->groupId = QStringLiteral("id-") + groupCode;
    group->groupCode = groupCode;
    group->groupName = name;
    group->canSelNum = canSelNum;
    for (const PackageItemPtr &item : items) {
        // Each item shares the group's derived package id, so the items and their group agree on
        // it, for example "id-1003".
        item->packageId = group->packageId;
        item->packageCode = packageCode;
    }
    group->packageItemArr = std::move(items);
    return group;
}

// Unlike the code-keyed builders, the id is taken as given and not derived from the code.
QcfsPtr CatalogueFixture::qcfs(const QString &id, const QString &code, const QString &name)
{
    auto mode = std::make_shared<Qcfs>();
    mode->id = id;
    mode->code = code;
    mode->name = name;
    return mode;
}

// The id is used as given, as in qcfs.
TDReasonPtr CatalogueFixture::reason(const QString &id, const QString &name)
{
    auto r = std::make_shared<TDReason>();
    r->id = id;
    r->name = name;
    return r;
}

// rgb is cut into two-character pairs: "00AA00" gives bgR "00", bgG "AA" and bgB "00". A shorter
// string yields shorter or empty parts, because mid stops at the end of the text.
SeatStatePtr CatalogueFixture::seatState(const QString &code, const QString &name, const QString &rgb)
{
    auto state = std::make_shared<SeatState>();
    state->stateid = QStringLiteral("id-") + code;
    state->stateCode = code;
    state->stateName = name;
    state->bgR = rgb.mid(0, 2);
    state->bgG = rgb.mid(2, 2);
    state->bgB = rgb.mid(4, 2);
    state->bgA = QStringLiteral("FF");
    // The background alpha and all four text channels are "FF".
    state->fR = state->fG = state->fB = state->fA = QStringLiteral("FF");
    return state;
}

// groupid is the bare code with no "id-" prefix, so group "-1" has id "-1".
SeatGroupPtr CatalogueFixture::seatGroup(const QString &code, const QString &name)
{
    auto group = std::make_shared<SeatGroup>();
    group->groupid = code;
    group->groupCode = code;
    group->groupName = name;
    return group;
}

SeatInfoPtr CatalogueFixture::seat(const QString &code, const QString &name, const QString &groupCode)
{
    auto table = std::make_shared<SeatInfo>();
    table->id = QStringLiteral("id-") + code;
    table->code = code;
    table->name = name;
    table->groupCode = groupCode;
    return table;
}

// pageMode comes from the layout code through MMPageModeManage::getPageMode; only the id is
// derived from the code.
MMPagePtr CatalogueFixture::page(const QString &code, int nowIndex, const QString &layoutCode)
{
    auto p = std::make_shared<MMPage>();
    p->id = QStringLiteral("id-") + code;
    p->code = code;
    p->nowIndex = nowIndex;
    p->pageMode = MMPageModeManage::getPageMode(layoutCode);
    return p;
}

void CatalogueFixture::fillSampleMenu(MenuData &data)
{
    // Memos first: dishes take copies of them.
    FoodMemoOper &memos = *data.foodMemoOper;
    memos.insertKindInfo(QStringLiteral("k1"), QStringLiteral("K1"), QStringLiteral("做法"));
    memos.insertKindInfo(QStringLiteral("k2"), QStringLiteral("K2"), QStringLiteral("口味"));
    memos.insertKindInfo(QStringLiteral("k3"), QStringLiteral("K3"), QStringLiteral("整单"));
    // eggs is kept in a variable so that dish 1002 can copy it further down. It is priced "2" with
    // ADDPRICE_NUM, while the builder's default is "0" with ADDPRICE_FIX.
    const MemoInfoPtr eggs = memo(QStringLiteral("M02"), QStringLiteral("加蛋"), QStringLiteral("K1"),
                                  QStringLiteral("0"), QStringLiteral("2"), MemoInfo::ADDPRICE_NUM);
    // M01, M11 and M21 use the default price "0"; their styles are "0", "1" and "2".
    memos.insertMemoInfo(memo(QStringLiteral("M01"), QStringLiteral("少辣"), QStringLiteral("K1"), QStringLiteral("0")));
    memos.insertMemoInfo(eggs);
    memos.insertMemoInfo(memo(QStringLiteral("M11"), QStringLiteral("微辣"), QStringLiteral("K2"), QStringLiteral("1")));
    memos.insertMemoInfo(memo(QStringLiteral("M21"), QStringLiteral("打包"), QStringLiteral("K3"), QStringLiteral("2")));
    memos.insertMemoInfo(memo(QStringLiteral("M22"), QStringLiteral("加急"), QStringLiteral("K3"), QStringLiteral("2"),
                              QStringLiteral("5"), MemoInfo::ADDPRICE_FIX));

    CustomerTypeOper &types = *data.customerTypeQper;
    types.insertCustomerType(customerType(QStringLiteral("1"), QStringLiteral("成人")));
    types.insertCustomerType(customerType(QStringLiteral("2"), QStringLiteral("儿童")));

    FoodInfoOper &foods = *data.foodInfoOper;
    foods.insert(firstKind(QStringLiteral("10"), QStringLiteral("热菜类")));
    foods.insert(firstKind(QStringLiteral("20"), QStringLiteral("酒水类")));
    // For a second kind, insert also takes the parent's code, which here matches the
    // firstKind_code given to the builder.
    foods.insert(secondKind(QStringLiteral("101"), QStringLiteral("热菜"), QStringLiteral("10")), QStringLiteral("10"));
    // 102 passes an empty skhidden explicitly, while 101, 201 and 203 take the default "1" and 202
    // takes "2".
    foods.insert(secondKind(QStringLiteral("102"), QStringLiteral("凉菜"), QStringLiteral("10"), QString()),
                 QStringLiteral("10"));
    foods.insert(secondKind(QStringLiteral("201"), QStringLiteral("酒水"), QStringLiteral("20")), QStringLiteral("20"));
    foods.insert(secondKind(QStringLiteral("202"), QStringLiteral("员工餐"), QStringLiteral("20"), QStringLiteral("2")),
                 QStringLiteral("20"));
    // No dish below names 203, so it stays without dishes.
    foods.insert(secondKind(QStringLiteral("203"), QStringLiteral("空类"), QStringLiteral("20")), QStringLiteral("20"));

    FoodItemPtr chicken = dish(QStringLiteral("1001"), QStringLiteral("宫保鸡丁"), QStringLiteral("101"),
                               {spec(QStringLiteral("-1"), QStringLiteral("28"), QStringLiteral("份"), QStringLiteral("25"))},
                               QStringLiteral("2"), QStringLiteral("GBJD"));
    // large and small stay in variables so that the loop below can add per-size customer limits to
    // each before both are handed to dish 1002.
    FoodItemSpecPtr large = spec(QStringLiteral("01"), QStringLiteral("38"), QStringLiteral("大份"), QStringLiteral("35"));
    // small has no member price, so only large carries "35".
    FoodItemSpecPtr small = spec(QStringLiteral("02"), QStringLiteral("22"), QStringLiteral("小份"));
    for (const FoodItemSpecPtr &s : {large, small}) {
        s->foodCustomerType.push_back(customerType(QStringLiteral("1"), QStringLiteral("成人"), QStringLiteral("2")));
        s->foodCustomerType.push_back(customerType(QStringLiteral("2"), QStringLiteral("儿童"), QStringLiteral("1")));
    }
    // The order {large, small} makes large the first spec, so pork's vipPrice becomes "35".
    FoodItemPtr pork = dish(QStringLiteral("1002"), QStringLiteral("鱼香肉丝"), QStringLiteral("101"), {large, small},
                            QStringLiteral("1"), QStringLiteral("YXRS"));
    auto ownEggs = std::make_shared<MemoInfo>(*eggs); // the dish's own copy with its own surcharge
    // Only the copy's price changes; the registered M02 keeps "2".
    ownEggs->memoInfoPrice = QStringLiteral("3");
    pork->itemRequestList.push_back(ownEggs);

    // The set meal passes an empty sortNumber instead of the builder's default "0".
    FoodItemPtr setMeal = dish(QStringLiteral("1003"), QStringLiteral("双人套餐"), QStringLiteral("101"),
                               {spec(QStringLiteral("-1"), QStringLiteral("88"), QStringLiteral("套"))}, QString(),
                               QStringLiteral("SRTC"));
    // isPackage and the groups are set after dish() returns, because dish() touches neither.
    setMeal->isPackage = true;
    setMeal->packGroupArr.push_back(packageGroup(
        QStringLiteral("1003"), QStringLiteral("G1"), QStringLiteral("主菜"), 1,
        {packageItem(QStringLiteral("G1"), QStringLiteral("1001"), QStringLiteral("宫保鸡丁"), QStringLiteral("2.5"),
                     QStringLiteral("1"), 1),
         packageItem(QStringLiteral("G1"), QStringLiteral("3001"), QStringLiteral("可乐"), QStringLiteral("5"),
                     QStringLiteral("0"))}));
    setMeal->packGroupArr.push_back(packageGroup(
        QStringLiteral("1003"), QStringLiteral("G2"), QStringLiteral("凉菜"), 2,
        {packageItem(QStringLiteral("G2"), QStringLiteral("2001"), QStringLiteral("拍黄瓜"), QStringLiteral("3"),
                     QStringLiteral("1"), 1),
         packageItem(QStringLiteral("G2"), QStringLiteral("2002"), QStringLiteral("凉拌木耳"), QStringLiteral("0"),
                     QStringLiteral("0"))}));

    // The list holds two dishes with code 1001, in kinds 101 and 201; both are inserted, because
    // insert is called once per entry.
    const std::vector<FoodItemPtr> dishes = {
        chicken,
        pork,
        setMeal,
        dish(QStringLiteral("2001"), QStringLiteral("拍黄瓜"), QStringLiteral("102"),
             {spec(QStringLiteral("-1"), QStringLiteral("12"), QStringLiteral("份"))}, QStringLiteral("0"),
             QStringLiteral("PHG")),
        dish(QStringLiteral("2002"), QStringLiteral("凉拌木耳"), QStringLiteral("102"),
             {spec(QStringLiteral("-1"), QStringLiteral("16"), QStringLiteral("份"))}, QStringLiteral("0"),
             QStringLiteral("LBME")),
        dish(QStringLiteral("3001"), QStringLiteral("可乐"), QStringLiteral("201"),
             {spec(QStringLiteral("-1"), QStringLiteral("6"), QStringLiteral("瓶"), QStringLiteral("5"))},
             QStringLiteral("0"), QStringLiteral("KL")),
        dish(QStringLiteral("1001"), QStringLiteral("宫保鸡丁(酒水)"), QStringLiteral("201"),
             {spec(QStringLiteral("-1"), QStringLiteral("30"), QStringLiteral("份"))}, QStringLiteral("5"),
             QStringLiteral("GBJD")),
        dish(QStringLiteral("4001"), QStringLiteral("员工饭"), QStringLiteral("202"),
             {spec(QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("份"))}, QStringLiteral("0"),
             QStringLiteral("YGF")),
    };
    // Each dish goes under the second kind named by its own kindCode.
    for (const FoodItemPtr &food : dishes)
        foods.insert(food, food->kindCode);
    // These two run once, after every dish is inserted and before any page lookup below.
    foods.noFoodItemHidden();
    foods.sortFoodItem();

    // The ids are given literally; the codes are "1" and "2".
    data.qcfsQper->insertQcfs(qcfs(QStringLiteral("000000001"), QStringLiteral("1"), QStringLiteral("!即起")));
    data.qcfsQper->insertQcfs(qcfs(QStringLiteral("000000002"), QStringLiteral("2"), QStringLiteral("?叫起")));

    // Only the return reason gets is_sellout "true". It goes through insertTDReason, while the
    // gift reason goes through insertZDReason.
    TDReasonPtr quality = reason(QStringLiteral("1"), QStringLiteral("菜品质量"));
    quality->is_sellout = QStringLiteral("true");
    data.tdreasonOper->insertTDReason(quality);
    data.tdreasonOper->insertZDReason(reason(QStringLiteral("11"), QStringLiteral("老顾客")));

    SeatInfoOper &seats = *data.seatInfoOper;
    seats.insertState(seatState(QStringLiteral("1"), QStringLiteral("空闲"), QStringLiteral("00AA00")));
    seats.insertState(seatState(QStringLiteral("2"), QStringLiteral("占用"), QStringLiteral("CC0000")));
    seats.insertState(seatState(QStringLiteral("3"), QStringLiteral("预付"), QStringLiteral("0000CC")));
    SeatStatePtr secondAll = SeatState::defaultValue();
    secondAll->stateName = QStringLiteral("全部2");
    seats.insertState(secondAll);
    seats.insertState(SeatState::defaultValue());
    seats.insertGroup(seatGroup(QStringLiteral("A"), QStringLiteral("大厅")));
    seats.insertGroup(seatGroup(QStringLiteral("B"), QStringLiteral("包间")));
    // Group "-1" is inserted after A and B.
    seats.insertGroup(seatGroup(QStringLiteral("-1"), QStringLiteral("全部")));
    seats.insertInfo(seat(QStringLiteral("T01"), QStringLiteral("一号桌"), QStringLiteral("A")));
    seats.insertInfo(seat(QStringLiteral("T02"), QStringLiteral("二号桌"), QStringLiteral("A")));
    seats.insertInfo(seat(QStringLiteral("T03"), QStringLiteral("三号桌"), QStringLiteral("B")));
    // A second T02 is placed in group B, with the same code as the one in A.
    seats.insertInfo(seat(QStringLiteral("T02"), QStringLiteral("二号包间"), QStringLiteral("B")));

    MMPageManage &pages = *data.mmPageManage;
    // One row per page gives its code, nowIndex, layout code, second kind code and the codes of
    // its dishes in the order shown.
    const struct
    {
        const char *code;
        int nowIndex;
        const char *layout;
        const char *kind;
        std::vector<const char *> dishes;
    } pageRows[] = {
        {"P1", 2, "5", "101", {"1001", "1002", "1003"}},
        {"P2", 1, "2", "201", {"3001"}},
        {"P3", 3, "1", "102", {"2001", "2002"}},
    };
    // First pass: build each page, take its kind codes from the catalogue and insert it.
    for (const auto &row : pageRows) {
        MMPagePtr p = page(QString::fromLatin1(row.code), row.nowIndex, QString::fromLatin1(row.layout));
        const auto kinds = foods.findKindsBySecondKindCode(QString::fromLatin1(row.kind));
        // A row whose second kind is not found is skipped, so its page is not inserted.
        if (!kinds)
            continue;
        // Both codes come from the pair found for the second kind, so the first kind code is read
        // from the catalogue and not from the row.
        p->firstKindCode = kinds->firstKind->code;
        p->secondKindCode = kinds->secondKind->code;
        pages.insertPage(p);
    }
    // Pages are sorted once all are inserted and before any dish is attached.
    pages.sort();
    // Second pass: attach the dishes to the pages, which now exist.
    for (const auto &row : pageRows) {
        // position restarts for each page, so P1 numbers 1001, 1002 and 1003 as 1, 2 and 3, and P3
        // numbers 2001 and 2002 as 1 and 2.
        int position = 0;
        for (const char *code : row.dishes) {
            const FoodItemPtr food = foods.findFoodInfoByItemCode(QString::fromLatin1(code));
            // A code that is not found is skipped without using up a position.
            if (!food)
                continue;
            // pageIndex is stored on the shared dish, so a dish listed on two pages would keep the
            // later number.
            food->pageIndex = ++position;
            pages.getPage(QString::fromLatin1(row.code))->foodItemList.push_back(food);
        }
    }
}

} // namespace testsupport
