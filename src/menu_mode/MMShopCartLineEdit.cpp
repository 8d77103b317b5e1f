// The page-mode cart screen's line editing: the expanded rows' callback,
// the delete confirmation, the serving-mode step, the price dialog and the
// two editors (set-meal chooser, customisation pop-up).
#include "menu_mode/MMShopCartViewCtl.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMCustomView.h"
#include "model/MenuData.h"
#include "platform/Alert.h"

#include <QLineEdit>
#include <QVariant>

namespace {

MMShopCartManage &cart() { return *MenuData::sharedInstance().mmShopCartManage; }

} // namespace

// Takes a tap that an expanded row reports. A null line, or a line without a dish, is dropped.
// Each edit goes to the shared cart through updateShopCart, with true as the last argument. Every
// case except the price change then reloads the view; the price dialog reloads only when it saves.
void MMShopCartViewCtl::handleShopCartInfoOperaction(const MMShopCartInfoPtr &line, ItemOperaction itemOper)
{
    if (!line || !line->foodItem)
        return;
    const FoodItemPtr dish = line->foodItem;
    switch (itemOper) {
    case ItemOperaction::AddOne:
        // Adds one of the dish. selectIndex is left as it is, so the row stays expanded.
        cart().updateShopCart(dish, 1, MMShopCartOperaction::AddOne, true);
        reloadShopCartView();
        break;
    case ItemOperaction::SubOne: {
        cart().updateShopCart(dish, -1, MMShopCartOperaction::SubOne, true);
        // The row collapses when the dish is left without a line.
        const MMShopCartInfoPtr left = cart().getShopCartInfoWithFoodItem(dish);
        // A quantity of 0 or less counts as no line. For example, 1 - 1 = 0 resets selectIndex to
        // defaultIndexPath, and the row collapses on reload.
        if (!left || !(left->num > 0))
            selectIndex = defaultIndexPath;
        reloadShopCartView();
        break;
    }
    case ItemOperaction::Delete:
        // Only the question is shown here. The delete and its own reload happen in the dialog's
        // callback, so this reload still shows the dish.
        confirmDelete(dish, {});
        reloadShopCartView();
        break;
    case ItemOperaction::Alert:
        // A set meal opens the set-meal chooser. Any other dish opens the customisation pop-up,
        // with this screen as the presenting screen.
        if (dish->isPackage)
            showMMPackageViewCtl(dish);
        else
            showCustomViewCtl(line, this);
        reloadShopCartView();
        break;
    case ItemOperaction::ServingMode:
        stepServingMode(line);
        reloadShopCartView();
        break;
    case ItemOperaction::ChangePrice:
        // No reload here, because the dialog reloads after a valid save.
        showPriceAlert(line);
        break;
    case ItemOperaction::Quantity:
        // No row asks for it.
        break;
    }
}

// Only the button at index 1 (确定) deletes. The cart is changed even if the screen is gone by then,
// because QPointer guards only the screen's reset. afterDelete runs after the delete, for example
// to close the customisation pop-up.
void MMShopCartViewCtl::confirmDelete(const FoodItemPtr &foodItem, std::function<void()> afterDelete)
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("删除");
    spec.message = QStringLiteral("确定要删除所选的菜品吗");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("确定")};
    spec.destructiveButton = 0;
    const QPointer<MMShopCartViewCtl> self(this);
    platform::Alerts::show(spec, [self, foodItem, afterDelete](platform::AlertView *, int index) {
        if (index != 1)
            return;
        // A quantity of 0 with the Delete operation takes the dish's line out of the cart.
        cart().updateShopCart(foodItem, 0, MMShopCartOperaction::Delete, true);
        if (self) {
            self->selectIndex = self->defaultIndexPath;
            self->reloadShopCartView();
        }
        if (afterDelete)
            afterDelete();
    });
}

void MMShopCartViewCtl::stepServingMode(const MMShopCartInfoPtr &line)
{
    // Steps the line to the next serving mode in the base data's list, matched by code. With three
    // modes and the line on index 2, (2 + 1) % 3 = 0 wraps it to the first mode. Nothing changes
    // with fewer than two modes, with no mode on the line, or with a code that is not in the list.
    const auto &modes = MenuData::sharedInstance().qcfsQper->qcfsArr;
    if (modes.size() < 2 || !line->qcfs)
        return;
    for (size_t i = 0; i < modes.size(); ++i) {
        // Null entries in the list are skipped, so they never match.
        if (modes[i] && modes[i]->code == line->qcfs->code) {
            line->qcfs = modes[(i + 1) % modes.size()];
            // The saved cart keeps the line's serving mode over a restart.
            cart().writePList();
            return;
        }
    }
}

void MMShopCartViewCtl::showPriceAlert(const MMShopCartInfoPtr &line)
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("修改价格");
    spec.message = QStringLiteral("请输入数字");
    spec.input = platform::AlertSpec::Input::PlainText;
    spec.placeholder = QStringLiteral("价格");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("保存")};
    spec.destructiveButton = 0;
    const QPointer<MMShopCartViewCtl> self(this);
    // The returned dialog is kept so that its field's font can be set after it is shown.
    platform::AlertView *alert = platform::Alerts::show(spec, [self, line](platform::AlertView *shown, int index) {
        if (index != 1)
            return;
        // Without a dialog the text is empty and the price is refused.
        const QString text = shown ? shown->inputText() : QString();
        QString message;
        if (text.isEmpty())
            message = QStringLiteral("请输入价格");
        // The digit check runs second, so its message replaces the empty-text message when both
        // fail.
        if (!onlyInputTheNumber(text))
            message = QStringLiteral("请输入数字");
        if (!message.isEmpty()) {
            platform::AlertSpec refusal;
            refusal.title = QStringLiteral("修改价格");
            refusal.message = message;
            refusal.otherButtons = {QStringLiteral("好的")};
            refusal.destructiveButton = 0;
            platform::Alerts::show(refusal);
            return;
        }
        // The changed price is shown only; it is in no total, file or order.
        line->chgPrice = text;
        if (self)
            self->reloadShopCartView();
    });
    // Sets the input field to 23 pixels, and only when the dialog has a field.
    if (alert && alert->textField()) {
        QFont font = alert->textField()->font();
        font.setPixelSize(23);
        alert->textField()->setFont(font);
    }
}

void MMShopCartViewCtl::showMMPackageViewCtl(const FoodItemPtr &foodItem)
{
    // The set-meal chooser of its own folder, by its TAG and its properties.
    platform::Screen *chooser = platform::ScreenRegistry::create(QStringLiteral("MMPackageViewCtl"));
    // An unknown registry name gives no chooser, and nothing is shown.
    if (!chooser)
        return;
    const QPointer<MMShopCartViewCtl> self(this);
    chooser->setProperty("foodInfo", QVariant::fromValue(foodItem));
    // The chooser calls this when it closes, and the cart list reloads if the screen still exists.
    chooser->setProperty("closePackageViewCtl", QVariant::fromValue(std::function<void()>([self] {
                             if (self)
                                 self->reloadShopCartView();
                         })));
    present(chooser, false);
}

void MMShopCartViewCtl::showCustomViewCtl(const MMShopCartInfoPtr &line, platform::Screen *viewController)
{
    const QPointer<MMShopCartViewCtl> self(this);
    // The line is in the cart already: back and a tap beside the panel keep it.
    MMCustomView::present(
        this, viewController, line, true,
        [self](const QPointer<MMCustomView> &custom) {
            // Closing removes the pop-up and reloads the cart list.
            if (custom)
                custom->removeFromSuperview();
            if (self)
                self->reloadShopCartView();
        },
        [self](const QPointer<MMCustomView> &custom, const FoodItemPtr &foodItem) {
            if (!self)
                return;
            // The pop-up is removed only after a confirmed delete, so a cancel leaves it open.
            self->confirmDelete(foodItem, [custom] {
                if (custom)
                    custom->removeFromSuperview();
            });
        },
        false);
}
