#pragma once
#include "cart/ShopCartInfo.h"
#include "model/FoodItem.h"
#include "model/MemoInfo.h"
#include "model/SecondKind.h"
#include "model/SeatInfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QObject;
namespace platform {
class Screen;
}

// Lines of the cart filed under the catalogue's own dish kind.
struct ShopCartKindGroup
{
    SecondKindPtr secondKind;
    std::vector<ShopCartInfoPtr> lines;
};

// The cart of the kind-list menu and of every waiter road: the table being
// served with its order context and the table's lines. One per process
// (MenuData::sharedInstance().shopCartOper); main thread only.
//
// The lines sit in four lists: every line (shopCartAllArr), the local lines
// not yet sent (shopCartArr), and the same grouped by their dish's second
// kind (shopCartKindAllArr, and shopCartKindArr for the lines not sent,
// bill lines included). Screens change a line's quantity on the line itself
// and hand it to insert(); only insert() and the clears, the sort and the
// merge below change the lists.
class ShopCartOper : public std::enable_shared_from_this<ShopCartOper>
{
public:
    bool isFromMain = false;        // the ordering road began at the waiter main screen
    bool isFromSenderPaper = false; // the kind-list menu opened the send-order screen
    QList<QPointer<QWidget>> controllerArr;
    std::vector<ShopCartInfoPtr> shopCartArr;    // local lines not yet sent
    std::vector<ShopCartInfoPtr> shopCartAllArr; // every line
    std::vector<ShopCartKindGroup> shopCartKindArr;
    std::vector<ShopCartKindGroup> shopCartKindAllArr;
    std::vector<MemoInfoPtr> tableMemoArr; // whole-order memos
    QString custInputMemo;
    QString sendPaperNo; // "HH:mm:ss" of the last insert()
    SeatInfoPtr seatInfoSelected = std::make_shared<SeatInfo>();
    SeatInfoPtr seatInfoChanged; // target table of a table change
    QString perNum;
    QString openDeskTime;
    QString userCode;
    QString userName;
    QString selfHelpMoney = QStringLiteral("0");
    QString waiter_mode = QStringLiteral("1");
    QString orderMode = QStringLiteral("2");
    QMap<QString, QString> manNumberArray; // customer-type code -> guest count
    std::vector<ShopCartInfoPtr> shopCartSelected; // ticked on the send-order screen
    QString orderClickMode = QStringLiteral("2");

    // A waiter login is asked before a send when waiter_mode is "0".
    bool isAutoLogin() const { return waiter_mode == QLatin1String("0"); }

    // ---- Filing (ShopCartOper.cpp) -----------------------------------------
    // What insert() did to the lists.
    enum class Filing {
        Unchanged, // no list changed (a quantity changed on a filed line, or none to file)
        Filed,     // the line went in
        TakenOut   // the line with its id went out
    };
    // Files a line the first time it has a quantity (above 0 by at least
    // 0.0005), takes it out once its quantity has fallen to zero, else
    // changes no list; a line is known by its shopCartInfoId among
    // shopCartAllArr (looked up by an index of the ids, not a walk over the
    // lines). Stamps sendPaperNo every time. A line taken out leaves
    // shopCartSelected too.
    Filing insert(const ShopCartInfoPtr &line);
    void printSecondKindArray() const;
    // Money total of shopCartArr, resp. of shopCartAllArr (single precision,
    // in list order).
    float getShopCartTotal() const;
    float getShopCartAllTotal() const;
    // The number of lines in shopCartArr (lines, not quantities).
    int getTotalRowNum() const;

    // ---- Look-up and clears (ShopCartOperClear.cpp) ----------------------------
    // The line the screen holds while shopCartArr still has it (same dish
    // code, same id: the last line of the list with that id), else a fresh
    // line for the dish that stands in no list.
    ShopCartInfoPtr shopCartInfoOf(const FoodItemPtr &foodItem, const ShopCartInfoPtr &line = {}) const;
    // The same over shopCartAllArr, without comparing the dish.
    ShopCartInfoPtr shopCartAllInfoOf(const FoodItemPtr &foodItem, const ShopCartInfoPtr &line = {}) const;
    // Take out (after resetting them) the lines not sent (sendFlag "1"),
    // the bill lines (submitFlag "2"), or every line. The first two untick
    // the lines they take out.
    void clearNOSenderItem();
    void clearSenderItem();
    void clear();

    // ---- Order and merge (ShopCartOperSort.cpp) ------------------------------
    // Sorts both group lists (kind order) and each group's lines (line order).
    void sortShopCart();
    // Line order: ascending by the integer sortNumber of the dish; a sort
    // number that is no integer counts lower than every integer.
    static bool onShopCartSort(const ShopCartInfoPtr &s1, const ShopCartInfoPtr &s2);
    // Kind order: ascending by the integer skhidden, then descending by the
    // integer kind code; a text that is no integer counts lower than every
    // integer (so such kinds come first by skhidden and last by code).
    static bool onShopCartKindSort(const ShopCartKindGroup &s1, const ShopCartKindGroup &s2);
    // Takes the local order out and back in with the lines that order the
    // same thing folded into one (quantities summed): same dish, size, memo
    // text, chosen set-meal items (item and quantity), serving mode and
    // typed memo. Bill and sent lines come back first, as copies.
    void mergeShopCart();
    // Rebuilds the cart from copies of its lines without the local order.
    void clearShopCartWithSubmitFlagOne();

    // ---- Sending (ShopCartOperSend.cpp) -----------------------------------------
    // With waiter_mode "0", shows the waiter login over screen and, after an
    // accepted login, runs waiterLoginSuccess; otherwise runs it at once with
    // userCode and userName.
    void sendPaperInController(platform::Screen *screen);
    // Closes the screens above the presenter of screen's presenter.
    void waiterLoginSuccess(platform::Screen *screen, const QString &waiterCode, const QString &waiterName);
    // The shared notice "通知" with message and "好".
    void sendPaperSuccess(const QObject *screen, const QString &message);

private:
    // insert()'s look-up by id over shopCartAllArr: each id's line, the last
    // one where two lines share an id. insert() keeps it up to date and the
    // clears drop it. A list changed elsewhere than here is noticed by its
    // length, a line found under an id it no longer carries by that id; the
    // index is then made again from the list. (A line of the list is not
    // found under a new id given to it elsewhere before that: lines get new
    // ids only as they leave the cart.)
    struct LineIndex
    {
        QHash<QString, std::weak_ptr<ShopCartInfo>> lineOfId;
        size_t listLength = 0;  // the length of shopCartAllArr it stands for
        bool valid = false;
        bool sharedIds = false; // two lines of the list carry one id
    };
    LineIndex m_lineIndex;

    // The last line of shopCartAllArr with the id, or none.
    ShopCartInfoPtr filedLineWithId(const QString &id);
    void rebuildLineIndex();
    void dropLineIndex() { m_lineIndex.valid = false; }
};

using ShopCartOperPtr = std::shared_ptr<ShopCartOper>;
