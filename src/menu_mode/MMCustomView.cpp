/*
 * The pop-up that customises one cart line. It shows the dish's picture, name, price per unit,
 * quantity and total, plus a red member row when the chosen size has a member price. A swiped bar
 * holds four pages: size and quantity, cooking methods, a typed method, and serving mode. present
 * binds the line and its callbacks, then showView copies the line's choices into the isSelect
 * flags of the method and serving-mode entries. Taps and the size chooser change those flags and
 * the quantity and recompute totals through surcharges. saveButtonClick writes the flags back into
 * the line and saves the cart. Every close runs through removeFromSuperview, which hides the view
 * and schedules its deletion once.
 */
#include "menu_mode/MMCustomView.h"

#include "basedata/BaseDataFields.h"
#include "cart/MMShopCartManage.h"
#include "dish/SpecificationCountView.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "menu_mode/HeaderView.h"
#include "menu_mode/MMGestures.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/MenuModeImages.h"
#include "menu_mode/OptionCell.h"
#include "menu_mode/ScrollNavBar.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Fixed panel size; buildViews centres a panel of this size on the main window.
constexpr int kPanelWidth = 724;
constexpr int kPanelHeight = 668;

// Copies the catalogue's list of serving modes, or gives an empty list when none is loaded. The
// entries are reached through the same pointers, so the isSelect flags this view sets are seen by
// every other holder of those entries.
std::vector<QcfsPtr> catalogueServingModes()
{
    const auto oper = MenuData::sharedInstance().qcfsQper;
    return oper ? oper->qcfsArr : std::vector<QcfsPtr>();
}

// The same for the catalogue's practice kinds. Their memo entries' isSelect flags are reset from
// the line in showView, so flags left by an earlier pop-up do not carry over.
std::vector<MemoKindPtr> cataloguePracticeKinds()
{
    const auto oper = MenuData::sharedInstance().foodMemoOper;
    return oper ? oper->memoPracKind : std::vector<MemoKindPtr>();
}

// The panel takes every touch that lands on it, so that none reaches the
// layer beside it that closes the pop-up.
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

// NoFocus keeps key focus on the pop-up, which asks for StrongFocus, rather than moving it to a
// button that was clicked.
QPushButton *titledButton(QWidget *parent, const QString &title)
{
    auto *button = new QPushButton(title, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; color: black; font-size: 20px; }"
        " QPushButton:pressed { color: #555555; }"));
    return button;
}

// One font is shared by every text label and number label of the panel.
QFont panelFont() { return MMViews::font(QStringLiteral("Chalkboard SE"), 30); }

QLabel *panelLabel(QWidget *parent, const QRect &frame, Qt::Alignment alignment, const QColor &colour)
{
    QLabel *label = MMViews::label(parent, panelFont(), colour, alignment);
    label->setGeometry(frame);
    return label;
}

// A price, quantity or total of the panel: shown whole.
platform::FittingLabel *panelNumber(QWidget *parent, const QRect &frame, Qt::Alignment alignment,
                                    const QColor &colour)
{
    platform::FittingLabel *label = MMViews::fittingLabel(parent, panelFont(), colour, alignment);
    label->setGeometry(frame);
    return label;
}

} // namespace

// Both option arrays are taken once, here. Catalogue changes made after the pop-up is built are
// not shown.
MMCustomView::MMCustomView(const QRect &frame, platform::Screen *controller_, QWidget *parent)
    : QWidget(parent)
    , controller(controller_)
    , qicaifangshiArray(catalogueServingModes())
    , putongzuofaArray(cataloguePracticeKinds())
{
    setGeometry(frame);
    MMViews::setBackgroundColor(this, brcolor);
    // Keys go to the pop-up while it is open, not to the pages beneath.
    setFocusPolicy(Qt::StrongFocus);
    buildViews();
}

// Logs each destruction, which comes through the deleteLater in removeFromSuperview.
MMCustomView::~MMCustomView() { appConsole(QStringLiteral("MMCustomView release")); }

void MMCustomView::buildViews()
{
    // backView covers the whole pop-up, behind the panel. A single tap anywhere outside the panel
    // counts as pressing the back button.
    backView = new QWidget(this);
    backView->setGeometry(0, 0, width(), height());
    new MMTapRecognizer(backView, [this](MMTapRecognizer *r) { clickHandleTapGesture(r); });

    // Centred on the main window, as the panel is on the tablet's screen.
    QWidget *window = platform::ScreenHost::window();
    // Without a main window the panel is centred on the pop-up itself.
    const int screenWidth = window ? window->width() : width();
    const int screenHeight = window ? window->height() : height();
    // Example: a 1024×768 window gives a panel at x (1024−724)/2 = 150 and y (768−668)/2 = 50.
    homeViewFrame = QRect((screenWidth - kPanelWidth) / 2, (screenHeight - kPanelHeight) / 2, kPanelWidth,
                          kPanelHeight);
    homeView = new Panel(this);
    homeView->setObjectName(QStringLiteral("homeView"));
    homeView->setGeometry(*homeViewFrame);

    // Buttons are placed from the right edge: delete at x 724−220 = 504 and save at x 724−110 =
    // 614.
    const int W = kPanelWidth;
    titleBackImageView = new MMImageView(homeView);
    titleBackImageView->setGeometry(0, 0, W, kPanelHeight);
    titleBackImageView->setImageNamed(QStringLiteral("customTabback.png"));

    backImageView = new MMImageView(homeView);
    backImageView->setGeometry(7, 7, 100, 40);
    backImageView->setImageNamed(QStringLiteral("floatingcellImage.png"));
    // Each button sits over an image view with the same frame. Its transparent style lets that
    // image show as the button face.
    backButton = titledButton(homeView, QStringLiteral("返回"));
    backButton->setGeometry(7, 7, 100, 40);
    connect(backButton, &QPushButton::clicked, this, [this] { backButtonClick(); });

    deleteImageView = new MMImageView(homeView);
    deleteImageView->setGeometry(W - 220, 7, 100, 40);
    deleteImageView->setImageNamed(QStringLiteral("customfeesdel1.png"));
    deleteButton = titledButton(homeView, QStringLiteral("删除"));
    deleteButton->setGeometry(W - 220, 7, 100, 40);
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteButtonClick(); });

    saveImageView = new MMImageView(homeView);
    saveImageView->setGeometry(W - 110, 7, 100, 40);
    saveImageView->setImageNamed(QStringLiteral("customsave2.png"));
    saveButton = titledButton(homeView, QStringLiteral("保存"));
    saveButton->setGeometry(W - 110, 7, 100, 40);
    connect(saveButton, &QPushButton::clicked, this, [this] { saveButtonClick(); });

    foodImageView = new MMImageView(homeView);
    foodImageView->setGeometry(20, 65, 150, 150);
    foodImageView->setCornerRadius(8);
    foodImageView->setBorder(5, Qt::white);

    // The dish name gets the width left beside the picture, 724−302 = 422 pixels. The
    // price-per-unit, quantity and total labels share the row at y 110, and the member row copies
    // that layout at y 170.
    foodNameLabel = panelLabel(homeView, QRect(180, 60, W - 302, 50), Qt::AlignLeft, Qt::black);
    foodPriceUnitLabel = panelNumber(homeView, QRect(180, 110, 180, 50), Qt::AlignLeft, Qt::black);
    foodPriceLabel = panelNumber(homeView, QRect(W - 120, 110, 100, 50), Qt::AlignHCenter, Qt::black);
    foodNumberLabel = panelNumber(homeView, QRect(330, 110, 100, 50), Qt::AlignHCenter, Qt::black);
    vipPriceLable = panelNumber(homeView, QRect(180, 170, 180, 50), Qt::AlignLeft, Qt::red);
    vipCount = panelNumber(homeView, QRect(330, 170, 100, 50), Qt::AlignHCenter, Qt::red);
    vipTotalPrice = panelNumber(homeView, QRect(W - 120, 170, 100, 50), Qt::AlignHCenter, Qt::red);

    topNavBar = new ScrollNavBar(QRectF(50, 230, 628, 400), homeView);
    // The titles must stay in the same order as the four pages passed to initSegmentView below.
    topNavBar->initTitle({QStringLiteral("规格数量"), QStringLiteral("做法"), QStringLiteral("自定义做法"),
                          QStringLiteral("上菜方式")},
                         true);

    // Page 1: the size and quantity chooser.
    QWidget *specPage = SpecificationCountView::viewFromXib();
    // specView is null when the loaded view is not a SpecificationCountView. The size chooser is
    // then skipped everywhere, and a missing view is replaced by an empty page so the bar still
    // gets four pages.
    specView = qobject_cast<SpecificationCountView *>(specPage);
    if (!specPage)
        specPage = new QWidget;
    specPage->setGeometry(0, 0, 628, 350);
    if (specView) {
        // The QPointer makes a chooser callback that arrives after this pop-up was deleted do
        // nothing.
        const QPointer<MMCustomView> self(this);
        specView->callBack = [self](const QString &count, const FoodItemSpecPtr &model, bool exists) {
            if (self)
                self->specCallBack(count, model, exists);
        };
    }

    zuofaTableView = new MMTableView;
    zuofaTableView->setObjectName(QStringLiteral("zuofaTableView"));
    zuofaTableView->setGeometry(648, 0, 628, 350);
    // Both tables take their sections, rows, headers and cells from the tableView_ methods below.
    // Each method tells the two tables apart by pointer.
    zuofaTableView->dataSource = this;

    zidingyizuofaView = new QWidget;
    zidingyizuofaView->setGeometry(1256, 0, 628, 350);
    zuofaTextView = new QTextEdit(zidingyizuofaView);
    zuofaTextView->setObjectName(QStringLiteral("zuofaTextView"));
    // Plain text only, so saveButtonClick reads back with toPlainText exactly what was typed or
    // loaded.
    zuofaTextView->setAcceptRichText(false);
    zuofaTextView->setGeometry(100, 30, 430, 170);
    zuofaTextView->setFont(MMViews::systemFont(23));
    zuofaTextView->setStyleSheet(QStringLiteral(
        "QTextEdit { background: transparent; border: 3px solid rgb(255, 127, 0); border-radius: 8px; }"));

    qicaifangshiTableView = new MMTableView;
    qicaifangshiTableView->setObjectName(QStringLiteral("qicaifangshiTableView"));
    qicaifangshiTableView->setGeometry(1904, 0, 588, 350);
    qicaifangshiTableView->dataSource = this;

    topNavBar->initSegmentView({specPage, zuofaTableView, zidingyizuofaView, qicaifangshiTableView});
    topNavBar->show();
    // Only the serving-mode table is filled here. The method table stays empty until showView
    // builds zuofaArray.
    qicaifangshiTableView->reloadData();
}

void MMCustomView::showView()
{
    // Precondition: a bound line whose dish is set. present binds the line and calls this once.
    // zuofaArray is appended to and never cleared here.
    if (!shopCartInfo || !shopCartInfo->foodItem)
        return;
    const MMShopCartInfoPtr line = shopCartInfo;
    const FoodItemPtr dish = line->foodItem;
    const FoodItemSpecPtr spec = line->selSpec;

    // A dish with exactly one size counts as already sized, so save is allowed without using the
    // chooser. Otherwise the chooser's callback or hasItem must set this flag.
    modelExists = dish->foodSpec.size() == 1;

    // The reduced picture the picture load leaves for the dish.
    foodImageView->setContentMode(MMImageView::ContentMode::ScaleAspectFit);
    foodImageView->setImage(MenuModeImages::dishPicture(MenuModeImages::thumbnailPath(*dish)));

    foodNameLabel->setText(dish->name);
    if (spec)
        foodPriceUnitLabel->setText(QStringLiteral("¥") + spec->price + QStringLiteral("/") + spec->unit);
    foodNumberLabel->setText(MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(line->num)));

    // The member row exists only when the size has a non-empty member price. Otherwise its three
    // labels are hidden, and refreshTotal then leaves them alone.
    const bool memberRow = spec && !spec->vipPrice.isEmpty();
    if (memberRow) {
        vipCount->setText(foodNumberLabel->text());
        vipPriceLable->setText(QStringLiteral("¥") + spec->vipPrice + QStringLiteral("/") + spec->unit);
    } else {
        vipPriceLable->hide();
        vipCount->hide();
        vipTotalPrice->hide();
    }

    // The chooser starts on the line's own size: a line already in the cart
    // keeps the size it was given, also through the first plus or minus.
    if (specView) {
        specView->setCount(line->num);
        specView->setIndexFoodItemSpec(spec);
        specView->setTitlesArr(dish->foodSpec);
        // A line that is already in the cart counts as sized, both for the chooser and, below, for
        // save.
        if (hasItem)
            specView->setModelExists(true);
        if (!dish->enable_half.isEmpty())
            specView->setIndexFoodItem(dish);
    }
    // saveButtonClick saves foodItemNumber. An existing line therefore starts from its own
    // quantity, while a new line's quantity comes only through specCallBack.
    if (hasItem) {
        foodItemNumber = line->num;
        modelExists = true;
    }

    // Methods: the dish's own, as one kind chosen singly, or the catalogue's
    // practice kinds chosen freely.
    if (!dish->itemRequestList.empty()) {
        // The dish's own methods go into one synthetic kind with id and code "0". Each entry is
        // marked when its code equals the code of the line's chosen request, so the match is by
        // code, not by pointer.
        iszhanshuzuofa = true;
        auto kind = std::make_shared<MemoKind>();
        kind->kindid = QStringLiteral("0");
        kind->kindCode = QStringLiteral("0");
        kind->kindName = QStringLiteral("专属做法");
        for (const MemoInfoPtr &memo : dish->itemRequestList) {
            if (!memo)
                continue;
            memo->isSelect = line->selItemRequest && line->selItemRequest->memoInfoCode == memo->memoInfoCode;
            kind->memoInfoArr.push_back(memo);
        }
        zuofaArray.push_back(kind);
    } else {
        iszhanshuzuofa = false;
        // Each catalogue entry is marked when its code appears among the line's chosen memos.
        // Example: chosen codes {A, C} and a kind holding A and B give A marked and B unmarked.
        for (const MemoKindPtr &kind : putongzuofaArray) {
            if (!kind)
                continue;
            for (const MemoInfoPtr &memo : kind->memoInfoArr) {
                if (!memo)
                    continue;
                memo->isSelect = false;
                for (const MemoInfoPtr &chosen : line->selMemoInfoArr) {
                    if (chosen && chosen->memoInfoCode == memo->memoInfoCode) {
                        memo->isSelect = true;
                        break;
                    }
                }
            }
            zuofaArray.push_back(kind);
        }
    }
    zuofaTableView->reloadData();
    zuofaTextView->setPlainText(line->inputMemo);
    // Only modes whose code equals the line's serving-mode code are marked. A line without a
    // serving mode leaves every mode unmarked.
    for (const QcfsPtr &mode : qicaifangshiArray) {
        if (mode)
            mode->isSelect = line->qcfs && mode->code == line->qcfs->code;
    }
    qicaifangshiTableView->reloadData();

    // The first total carries a "¥" prefix. Totals written later by refreshTotal and specCallBack
    // do not.
    foodPriceLabel->setText(QStringLiteral("¥") + totalText(getCustomTotal()));
    if (memberRow) {
        // A member price that is no number shows no member total.
        if (const std::optional<float> vip = basedata::strictFloat(spec->vipPrice))
            vipTotalPrice->setText(totalText(getCustomVipTotal(*vip)));
        else
            vipTotalPrice->hide();
    }
}

QString MMCustomView::totalText(float value) { return MenuTools::floatStr(value); }

float MMCustomView::surcharges() const
{
    if (!shopCartInfo || !shopCartInfo->foodItem)
        return 0;
    const float num = shopCartInfo->num;
    auto charge = [num](const MemoInfo &memo) {
        const float price = MenuTools::str2Float(memo.memoInfoPrice, 0.0f);
        return memo.addPriceType == MemoInfo::ADDPRICE_FIX ? price : price * num;
    };
    float total = 0;
    if (!shopCartInfo->foodItem->itemRequestList.empty()) {
        if (!zuofaArray.empty() && zuofaArray.front()) {
            for (const MemoInfoPtr &memo : zuofaArray.front()->memoInfoArr) {
                if (memo && memo->isSelect) {
                    total += charge(*memo);
                    break;
                }
            }
        }
        return total;
    }
    for (const MemoKindPtr &kind : zuofaArray) {
        if (!kind)
            continue;
        for (const MemoInfoPtr &memo : kind->memoInfoArr) {
            if (memo && memo->isSelect)
                total += charge(*memo);
        }
    }
    return total;
}

// The line's quantity times the given unit price, plus the method surcharges. Example: 12 × 2 + 6
// = 30.
float MMCustomView::getCustomVipTotal(float unitPrice) const
{
    if (!shopCartInfo)
        return 0;
    return unitPrice * shopCartInfo->num + surcharges();
}

// The ordinary total is built the same way from the chosen size's price. A line with no size gets
// price 0, so only the surcharges remain.
float MMCustomView::getCustomTotal() const
{
    if (!shopCartInfo)
        return 0;
    const float price = shopCartInfo->selSpec ? MenuTools::str2Float(shopCartInfo->selSpec->price, 0.0f) : 0.0f;
    return getCustomVipTotal(price);
}

// Called after a method tap. The line total is rewritten only after showView has filled it. The
// member total changes only while both member labels are visible and the member price is a number.
void MMCustomView::refreshTotal()
{
    if (!foodPriceLabel->text().isEmpty())
        foodPriceLabel->setText(totalText(getCustomTotal()));
    // The member total counts the same surcharges: it follows the line
    // total while the member row is shown and its price is a number.
    const FoodItemSpecPtr spec = shopCartInfo ? shopCartInfo->selSpec : nullptr;
    if (!spec || spec->vipPrice.isEmpty() || vipPriceLable->isHidden() || vipTotalPrice->isHidden())
        return;
    if (const std::optional<float> vip = basedata::strictFloat(spec->vipPrice))
        vipTotalPrice->setText(totalText(getCustomVipTotal(*vip)));
}

// Runs on each chooser change. It sets the line's size, and its quantity when the text is numeric,
// on the line itself at once rather than waiting for save. The reported flag replaces modelExists,
// and a null size is stored as-is.
void MMCustomView::specCallBack(const QString &count, const FoodItemSpecPtr &model, bool reportedModelExists)
{
    if (!shopCartInfo)
        return;
    modelExists = reportedModelExists;
    shopCartInfo->selSpec = model;
    // A quantity text that is no number leaves the quantity as it was.
    if (const std::optional<float> number = basedata::strictFloat(count)) {
        foodItemNumber = *number;
        shopCartInfo->num = *number;
        foodNumberLabel->setText(MenuTools::quxiaoshudianhoudeling(count));
    }
    const FoodItemSpecPtr spec = shopCartInfo->selSpec;
    if (spec)
        foodPriceUnitLabel->setText(QStringLiteral("¥") + spec->price + QStringLiteral("/") + spec->unit);
    foodPriceLabel->setText(totalText(getCustomTotal()));
    // Unlike showView, this path can show the member row again when the newly chosen size has a
    // member price. The member total is hidden when that price is not numeric.
    if (model && !model->vipPrice.isEmpty()) {
        vipPriceLable->show();
        vipCount->show();
        vipCount->setText(foodNumberLabel->text());
        vipPriceLable->setText(QStringLiteral("¥") + model->vipPrice + QStringLiteral("/") + (spec ? spec->unit : QString()));
        if (const std::optional<float> vip = basedata::strictFloat(model->vipPrice)) {
            vipTotalPrice->show();
            vipTotalPrice->setText(totalText(getCustomVipTotal(*vip)));
        } else {
            vipTotalPrice->hide();
        }
    } else {
        vipPriceLable->hide();
        vipCount->hide();
        vipTotalPrice->hide();
    }
}

bool MMCustomView::onlyInputTheNumber(const QString &text) { return MenuTools::onlyInputTheNumber(text); }

MMCustomView *MMCustomView::present(platform::Screen *presenter, platform::Screen *viewController,
                                   const MMShopCartInfoPtr &line, bool hasItem, CloseAction onClose,
                                   DeleteAction onDelete, bool takeFocus)
{
    // The pop-up first takes viewController as its parent, then moves to presenter once showView
    // has filled it. controller is replaced by presenter, so save's alerts appear over presenter.
    auto *custom = new MMCustomView(QRect(0, 0, presenter->width(), presenter->height()), viewController);
    custom->shopCartInfo = line;
    custom->hasItem = hasItem;
    const QPointer<MMCustomView> guard(custom);
    // Both callbacks receive a QPointer. It is still valid when back or save call them, because
    // removeFromSuperview only schedules deletion; it turns null once the view is gone.
    custom->closeCustomView = [guard, onClose = std::move(onClose)] {
        if (onClose)
            onClose(guard);
    };
    custom->deleteItemFromCustomView = [guard, onDelete = std::move(onDelete)](const FoodItemPtr &dish) {
        if (onDelete)
            onDelete(guard, dish);
    };
    custom->controller = presenter;
    custom->showView();
    custom->setParent(presenter);
    custom->show();
    custom->raise();
    if (takeFocus)
        custom->setFocus(Qt::OtherFocusReason);
    return custom;
}

// Asks before deleting. Only the second button, index 1, deletes, and only while context still
// exists. The dish is then removed from the shared cart with quantity 0, the pop-up is closed if
// it still exists, and after runs last.
void MMCustomView::confirmDelete(QObject *context, const QPointer<MMCustomView> &custom, const FoodItemPtr &dish,
                                 std::function<void()> after)
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("删除");
    spec.message = QStringLiteral("确定要删除所选的菜品吗");
    spec.otherButtons = {QStringLiteral("取消"), QStringLiteral("确定")};
    spec.destructiveButton = 0;
    const QPointer<QObject> self(context);
    platform::Alerts::show(spec, [self, custom, dish, after = std::move(after)](platform::AlertView *, int index) {
        if (index != 1 || !self)
            return;
        MenuData::sharedInstance().mmShopCartManage->updateShopCart(dish, 0, MMShopCartOperaction::Delete, true);
        if (custom)
            custom->removeFromSuperview();
        if (after)
            after();
    });
}

// Safe to call more than once: m_removed makes later calls return early. Deletion waits for the
// event loop, so callers further up the stack can still use this object.
void MMCustomView::removeFromSuperview()
{
    if (m_removed)
        return;
    m_removed = true;
    hide();
    deleteLater();
}

void MMCustomView::clickHandleTapGesture(MMTapRecognizer *recognizer)
{
    // Only a recogniser that needs one tap closes the pop-up.
    if (recognizer && recognizer->numberOfTapsRequired == 1)
        backButtonClick();
}

void MMCustomView::backButtonClick()
{
    // m_removed stops a second close, for example a backdrop tap after a save.
    if (m_removed)
        return;
    removeFromSuperview();
    // A line that was not in the cart when the pop-up opened is removed from the cart on back,
    // dropping whatever the chooser already changed on it.
    if (!hasItem && shopCartInfo && shopCartInfo->foodItem)
        MenuData::sharedInstance().mmShopCartManage->updateShopCart(shopCartInfo->foodItem, 0,
                                                                    MMShopCartOperaction::Delete, true);
    if (closeCustomView)
        closeCustomView();
}

void MMCustomView::deleteButtonClick()
{
    // The pop-up does not remove itself here. Removal is left to the delete action given to
    // present, which can use confirmDelete.
    if (deleteItemFromCustomView && shopCartInfo)
        deleteItemFromCustomView(shopCartInfo->foodItem);
}

void MMCustomView::saveButtonClick()
{
    // Checks run in order and the first failure shows an alert and stops: size chosen, quantity
    // not 0, then quantity text accepted by onlyInputTheNumber.
    if (m_removed || !shopCartInfo)
        return;
    if (!modelExists) {
        MenuTools::showAlertView(controller, QStringLiteral("请选择菜品规格"));
        return;
    }
    if (foodItemNumber == 0) {
        MenuTools::showAlertView(controller, QStringLiteral("菜品数量不能为0"));
        return;
    }
    if (!onlyInputTheNumber(totalText(foodItemNumber))) {
        MenuTools::showAlertView(controller, QStringLiteral("输入的数量中有特殊符号"));
        return;
    }
    shopCartInfo->num = foodItemNumber;
    // With the dish's own methods, the request is replaced only when one entry is marked, so
    // leaving all unmarked keeps the old one. Catalogue memos are instead cleared and rebuilt from
    // the marks.
    if (iszhanshuzuofa) {
        if (!zuofaArray.empty() && zuofaArray.front()) {
            for (const MemoInfoPtr &memo : zuofaArray.front()->memoInfoArr) {
                if (memo && memo->isSelect) {
                    shopCartInfo->selItemRequest = memo;
                    break;
                }
            }
        }
    } else {
        shopCartInfo->selMemoInfoArr.clear();
        for (const MemoKindPtr &kind : zuofaArray) {
            if (!kind)
                continue;
            for (const MemoInfoPtr &memo : kind->memoInfoArr) {
                if (memo && memo->isSelect)
                    shopCartInfo->selMemoInfoArr.push_back(memo);
            }
        }
    }
    shopCartInfo->inputMemo = zuofaTextView->toPlainText();
    // The serving mode is likewise replaced only when a mode is marked.
    for (const QcfsPtr &mode : qicaifangshiArray) {
        if (mode && mode->isSelect) {
            shopCartInfo->qcfs = mode;
            break;
        }
    }
    // The saved cart keeps the customisation across a restart.
    if (const auto cart = MenuData::sharedInstance().mmShopCartManage)
        cart->writePList();
    // Without a close callback the pop-up stays open after saving.
    if (closeCustomView) {
        removeFromSuperview();
        closeCustomView();
    }
}

// Presses that reach the pop-up itself are accepted, so they never pass to the pages under it.
void MMCustomView::mousePressEvent(QMouseEvent *event) { event->accept(); }

// ---------------------------------------------------------------- option tables

QString MMCustomView::memoDescription(const MemoInfo &memo)
{
    // Gives an empty note for a price that is missing, not numeric, or not above 0, and for
    // add-price types other than the two named here. Note that surcharges still charges such other
    // types per portion.
    const std::optional<float> price = basedata::strictFloat(memo.memoInfoPrice);
    if (!price || !(*price > 0))
        return {};
    if (memo.addPriceType == MemoInfo::ADDPRICE_FIX)
        return QStringLiteral("加价¥") + memo.memoInfoPrice;
    if (memo.addPriceType == MemoInfo::ADDPRICE_NUM)
        return QStringLiteral("每例加价¥") + memo.memoInfoPrice;
    return {};
}

int MMCustomView::numberOfSectionsInTableView(MMTableView *table)
{
    // With no kind opened (zuofaSelectIndex below 0), there is one header-only section per kind.
    // With a kind opened, there is one section for it. Dishes with their own methods have a single
    // kind, so they get one section either way.
    if (table == zuofaTableView) {
        if (zuofaArray.empty())
            return 0;
        return zuofaSelectIndex >= 0 ? 1 : int(zuofaArray.size());
    }
    if (table == qicaifangshiTableView)
        return 1;
    return 0;
}

int MMCustomView::tableView_numberOfRowsInSection(MMTableView *table, int)
{
    // Own methods give one row per entry. An opened catalogue kind gives its entries plus a return
    // row at row 0; example: 3 entries give 4 rows, and rows 1–3 map to entries 0–2. The list of
    // kinds has no rows, only headers.
    if (table == zuofaTableView) {
        if (zuofaArray.empty())
            return 0;
        if (iszhanshuzuofa)
            return zuofaArray.front() ? int(zuofaArray.front()->memoInfoArr.size()) : 0;
        if (zuofaSelectIndex < 0 || zuofaSelectIndex >= int(zuofaArray.size()) || !zuofaArray[zuofaSelectIndex])
            return 0;
        return int(zuofaArray[zuofaSelectIndex]->memoInfoArr.size()) + 1;
    }
    if (table == qicaifangshiTableView)
        return int(qicaifangshiArray.size());
    return 0;
}

qreal MMCustomView::tableView_heightForHeaderInSection(MMTableView *table, int)
{
    // Headers, 60 high, appear only in the list of catalogue kinds.
    if (table == zuofaTableView && !iszhanshuzuofa && !zuofaArray.empty() && zuofaSelectIndex < 0)
        return 60;
    return 0;
}

QWidget *MMCustomView::tableView_viewForHeaderInSection(MMTableView *table, int section)
{
    // The header reads "name[count]". Tapping it opens that kind, which switches the table from
    // headers to the kind's rows.
    if (table == zuofaTableView && !iszhanshuzuofa && !zuofaArray.empty() && zuofaSelectIndex < 0
        && section >= 0 && section < int(zuofaArray.size()) && zuofaArray[section]) {
        auto *header = new HeaderView(QRect(0, 0, table->viewport()->width(), 60));
        const MemoKind &kind = *zuofaArray[section];
        header->resetView(kind.kindName + QStringLiteral("[") + QString::number(kind.memoInfoArr.size())
                              + QStringLiteral("]"),
                          section);
        const QPointer<MMCustomView> self(this);
        header->selectSectionView = [self](int index) {
            if (!self)
                return;
            self->zuofaSelectIndex = index;
            self->zuofaTableView->reloadData();
        };
        return header;
    }
    // Every other case gets an empty widget, which the zero height above hides.
    return new QWidget;
}

qreal MMCustomView::tableView_heightForRowAtIndexPath(MMTableView *, int, int) { return 60; }

MMTableViewCell *MMCustomView::tableView_cellForRowAtIndexPath(MMTableView *table, int, int row)
{
    // Out-of-range rows and null entries fall back to a plain reused cell, so the table never gets
    // a null cell.
    auto plainCell = [table]() {
        MMTableViewCell *cell = table->dequeueReusableCell(QStringLiteral("cell"));
        if (!cell)
            cell = new MMTableViewCell(QStringLiteral("cell"));
        cell->selectionStyle = MMTableViewCell::SelectionStyle::None;
        return cell;
    };
    auto radioCell = [table]() {
        auto *cell = qobject_cast<RadioCell *>(table->dequeueReusableCell(QLatin1String(RadioCell::TAG)));
        if (!cell)
            cell = new RadioCell;
        cell->selectionStyle = MMTableViewCell::SelectionStyle::None;
        return cell;
    };
    // Serving modes and the dish's own methods use radio cells because one choice is kept. Opened
    // catalogue kinds use MultiCell, where entries toggle independently.
    if (table == qicaifangshiTableView) {
        if (row < 0 || row >= int(qicaifangshiArray.size()) || !qicaifangshiArray[row])
            return plainCell();
        RadioCell *cell = radioCell();
        cell->resetView(qicaifangshiArray[row]->name, QString(), qicaifangshiArray[row]->isSelect);
        return cell;
    }
    if (table != zuofaTableView || zuofaArray.empty())
        return plainCell();
    if (iszhanshuzuofa) {
        const MemoKindPtr &kind = zuofaArray.front();
        if (!kind || row < 0 || row >= int(kind->memoInfoArr.size()) || !kind->memoInfoArr[row])
            return plainCell();
        const MemoInfo &memo = *kind->memoInfoArr[row];
        RadioCell *cell = radioCell();
        cell->resetView(memo.memoInfoName, memoDescription(memo), memo.isSelect);
        return cell;
    }
    if (zuofaSelectIndex < 0 || zuofaSelectIndex >= int(zuofaArray.size()) || !zuofaArray[zuofaSelectIndex])
        return plainCell();
    if (row == 0) {
        // The return row: one picture, whatever the reused cell held.
        MMTableViewCell *cell = plainCell();
        MMViews::setBackgroundColor(cell, Qt::transparent);
        for (QObject *child : cell->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child)) {
                widget->hide();
                widget->deleteLater();
            }
        }
        auto *image = new MMImageView(cell);
        image->setObjectName(QStringLiteral("returnImage"));
        image->setGeometry(245, 5, 100, 50);
        image->setImageNamed(QStringLiteral("ReturnButton.png"));
        image->show();
        return cell;
    }
    const MemoKind &kind = *zuofaArray[zuofaSelectIndex];
    if (row - 1 >= int(kind.memoInfoArr.size()) || !kind.memoInfoArr[row - 1])
        return plainCell();
    const MemoInfo &memo = *kind.memoInfoArr[row - 1];
    auto *cell = qobject_cast<MultiCell *>(table->dequeueReusableCell(QLatin1String(MultiCell::TAG)));
    if (!cell)
        cell = new MultiCell;
    cell->selectionStyle = MMTableViewCell::SelectionStyle::None;
    cell->resetView(memo.memoInfoName, memoDescription(memo), memo.isSelect);
    return cell;
}

void MMCustomView::tableView_didSelectRowAtIndexPath(MMTableView *table, int, int row)
{
    // Serving-mode taps clear every mark and set one. Serving mode adds no charge, so totals are
    // not refreshed.
    if (table == qicaifangshiTableView) {
        if (row < 0 || row >= int(qicaifangshiArray.size()))
            return;
        for (const QcfsPtr &mode : qicaifangshiArray) {
            if (mode)
                mode->isSelect = false;
        }
        if (qicaifangshiArray[row])
            qicaifangshiArray[row]->isSelect = true;
        qicaifangshiTableView->reloadData();
        return;
    }
    if (table != zuofaTableView) {
        appConsole(QStringLiteral("otherItem"));
        return;
    }
    if (zuofaArray.empty())
        return;
    // Own-method taps act as a radio choice and then refresh the totals, since the chosen entry's
    // surcharge may change.
    if (iszhanshuzuofa) {
        const MemoKindPtr &kind = zuofaArray.front();
        if (!kind || row < 0 || row >= int(kind->memoInfoArr.size()))
            return;
        for (const MemoInfoPtr &memo : kind->memoInfoArr) {
            if (memo)
                memo->isSelect = false;
        }
        if (kind->memoInfoArr[row])
            kind->memoInfoArr[row]->isSelect = true;
        zuofaTableView->reloadData();
        refreshTotal();
        return;
    }
    if (zuofaSelectIndex < 0 || zuofaSelectIndex >= int(zuofaArray.size()) || !zuofaArray[zuofaSelectIndex])
        return;
    // Row 0 is the return row. It goes back to the list of kinds and keeps every mark.
    if (row == 0) {
        zuofaSelectIndex = -1;
        zuofaTableView->reloadData();
        refreshTotal();
        return;
    }
    const MemoKind &kind = *zuofaArray[zuofaSelectIndex];
    // Other rows toggle entry row−1. Example: tapping row 2 flips entry 1, then the totals follow
    // the changed surcharge.
    if (row - 1 < int(kind.memoInfoArr.size()) && kind.memoInfoArr[row - 1]) {
        MemoInfo &memo = *kind.memoInfoArr[row - 1];
        memo.isSelect = !memo.isSelect;
    }
    zuofaTableView->reloadData();
    refreshTotal();
}
