#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMTableView.h"
#include "model/MemoKind.h"
#include "model/Qcfs.h"
#include "platform/FittingLabel.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class MMImageView;
class MMTapRecognizer;
class QLabel;
class QPushButton;
class QTextEdit;
class ScrollNavBar;
class SpecificationCountView;
namespace platform {
class Screen;
}

// The customisation pop-up of the page-mode menu for one cart line: it dims
// the screen and shows a panel with the dish's picture, name, unit price,
// quantity and total (and a member row), and four pages: "规格数量" (the
// size and quantity chooser), "做法" (cooking methods), "自定义做法"
// (a free-text request) and "上菜方式" (serving mode). The chooser writes the
// size and quantity into the line at once; methods, request, text
// and serving mode reach the line on "保存", which also writes the saved
// cart. "返回" or a tap beside the panel closes without saving and takes
// out a line that the opening tap had just added (hasItem false).
//
// Presenters show it through present(): made over their whole view with the
// screen as controller, shopCartInfo, hasItem, closeCustomView and
// deleteItemFromCustomView set, showView called, then added on top of their
// view (setParent, show, raise).
class MMCustomView : public QWidget, public MMTableViewDataSource
{
    Q_OBJECT
public:
    MMCustomView(const QRect &frame, platform::Screen *controller, QWidget *parent = nullptr);
    ~MMCustomView() override;

    QColor brcolor = QColor::fromRgbF(0, 0, 0, 0.7f);
    QPointer<platform::Screen> controller;
    bool hasItem = false;
    const std::vector<QcfsPtr> qicaifangshiArray;
    std::vector<MemoKindPtr> putongzuofaArray;
    bool iszhanshuzuofa = false;
    int zuofaSelectIndex = -1;
    std::vector<MemoKindPtr> zuofaArray;
    MMShopCartInfoPtr shopCartInfo;
    static constexpr float topNavBarWidth = 628;
    static constexpr float topNavBarHight = 350;
    std::function<void()> closeCustomView;
    std::function<void(const FoodItemPtr &)> deleteItemFromCustomView;

    QWidget *backView = nullptr;
    QWidget *homeView = nullptr;
    std::optional<QRect> homeViewFrame;
    MMImageView *titleBackImageView = nullptr;
    MMImageView *backImageView = nullptr;
    QPushButton *backButton = nullptr;
    MMImageView *deleteImageView = nullptr;
    QPushButton *deleteButton = nullptr;
    MMImageView *saveImageView = nullptr;
    QPushButton *saveButton = nullptr;
    MMImageView *foodImageView = nullptr;
    QLabel *foodNameLabel = nullptr;
    platform::FittingLabel *foodPriceLabel = nullptr;
    platform::FittingLabel *foodPriceUnitLabel = nullptr;
    platform::FittingLabel *foodNumberLabel = nullptr;
    QPointer<SpecificationCountView> specView; // page 1: the size and quantity chooser
    MMTableView *zuofaTableView = nullptr;
    QWidget *zidingyizuofaView = nullptr;
    QTextEdit *zuofaTextView = nullptr;
    MMTableView *qicaifangshiTableView = nullptr;
    float foodItemNumber = 1.0f;
    bool modelExists = false;
    platform::FittingLabel *vipPriceLable = nullptr;
    platform::FittingLabel *vipCount = nullptr;
    platform::FittingLabel *vipTotalPrice = nullptr;
    ScrollNavBar *topNavBar = nullptr;

    // Fills every view from the line (once, after the fields are set).
    void showView();
    // The line total at that unit price, and at the chosen size's price.
    float getCustomVipTotal(float unitPrice) const;
    float getCustomTotal() const;
    // The chooser's report: a quantity text, the chosen size and whether a
    // size counts as chosen.
    void specCallBack(const QString &count, const FoodItemSpecPtr &model, bool modelExists);

    void clickHandleTapGesture(MMTapRecognizer *recognizer);
    static bool onlyInputTheNumber(const QString &text);
    void backButtonClick();
    void deleteButtonClick();
    void saveButtonClick();
    // Takes the pop-up off the screen (it is deleted later).
    void removeFromSuperview();

    // What a presenter does with the pop-up's close and delete.
    using CloseAction = std::function<void(const QPointer<MMCustomView> &custom)>;
    using DeleteAction = std::function<void(const QPointer<MMCustomView> &custom, const FoodItemPtr &dish)>;
    // Shows a pop-up for line over the whole of presenter, the way every
    // presenter does: made with viewController, shopCartInfo, hasItem and
    // the two actions set, presenter as its controller, filled, then put on
    // top of presenter's view; with takeFocus it takes the keyboard focus.
    static MMCustomView *present(platform::Screen *presenter, platform::Screen *viewController,
                                 const MMShopCartInfoPtr &line, bool hasItem, CloseAction onClose,
                                 DeleteAction onDelete, bool takeFocus);
    // The page-mode menus' delete from the pop-up: asks "确定要删除所选的菜品吗"
    // ("取消", "确定"); on "确定", while context lives, the dish leaves the
    // page-mode cart, the pop-up (while there) leaves the screen and after runs.
    static void confirmDelete(QObject *context, const QPointer<MMCustomView> &custom, const FoodItemPtr &dish,
                              std::function<void()> after);

    // MMTableViewDataSource, for both option tables.
    int numberOfSectionsInTableView(MMTableView *table) override;
    int tableView_numberOfRowsInSection(MMTableView *table, int section) override;
    qreal tableView_heightForHeaderInSection(MMTableView *table, int section) override;
    QWidget *tableView_viewForHeaderInSection(MMTableView *table, int section) override;
    qreal tableView_heightForRowAtIndexPath(MMTableView *table, int section, int row) override;
    MMTableViewCell *tableView_cellForRowAtIndexPath(MMTableView *table, int section, int row) override;
    void tableView_didSelectRowAtIndexPath(MMTableView *table, int section, int row) override;

    // The surcharge text of a memo row: "加价¥" or "每例加价¥" and the price
    // as stored; empty when the price is no number above 0 or the type is
    // neither "1" nor "0".
    static QString memoDescription(const MemoInfo &memo);
    // The pop-up's float text of a total: printf %g with six digits, ".0"
    // added to a whole number (76 gives "76.0").
    static QString totalText(float value);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildViews();
    void refreshTotal();
    float surcharges() const;
    bool m_removed = false;
};
