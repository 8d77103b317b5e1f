#pragma once
#include "model/MemoInfo.h"
#include "model/SecondKind.h"
#include "model/SeatInfo.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class ShopCartInfo;

// Lines of the cart filed under the catalogue's own dish kind.
struct ShopCartKindGroup
{
    SecondKindPtr secondKind;
    std::vector<std::shared_ptr<ShopCartInfo>> lines;
};

// The cart of the kind-list menu and of every waiter road: the table being
// served with its order context and the table's lines.
class ShopCartOper
{
public:
    bool isFromMain = false;
    bool isFromSenderPaper = false;
    QList<QPointer<QWidget>> controllerArr;
    std::vector<std::shared_ptr<ShopCartInfo>> shopCartArr;    // local lines not yet sent
    std::vector<std::shared_ptr<ShopCartInfo>> shopCartAllArr; // every line
    std::vector<ShopCartKindGroup> shopCartKindArr;
    std::vector<ShopCartKindGroup> shopCartKindAllArr;
    std::vector<MemoInfoPtr> tableMemoArr; // whole-order memos
    QString custInputMemo;
    QString sendPaperNo;
    SeatInfoPtr seatInfoSelected = std::make_shared<SeatInfo>();
    SeatInfoPtr seatInfoChanged;
    QString perNum;
    QString openDeskTime;
    QString userCode;
    QString userName;
    QString selfHelpMoney = QStringLiteral("0");
    QString waiter_mode = QStringLiteral("1");
    QString orderMode = QStringLiteral("2");
    QMap<QString, QString> manNumberArray; // customer-type code -> guest count
    std::vector<std::shared_ptr<ShopCartInfo>> shopCartSelected;
    QString orderClickMode = QStringLiteral("2");

    // A waiter login is asked before a send when waiter_mode is "0".
    bool isAutoLogin() const { return waiter_mode == QLatin1String("0"); }
};

using ShopCartOperPtr = std::shared_ptr<ShopCartOper>;
