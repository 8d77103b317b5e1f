#pragma once
#include "foundation/BaseView.h"
#include "foundation/KeyBoardView.h"
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"
#include "platform/FittingLabel.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class SpecificationView;

// The size and quantity chooser that the page-mode menu's dish pop-up shows:
// the size row (SpecificationView), minus, plus and half-portion buttons, the
// quantity and a number pad. It keeps no cart state: every change goes to
// the owner's callBack with the quantity text, the chosen size and whether a
// size counts as chosen.
//
// Create it with SpecificationCountView::viewFromXib() (628 x 350), set
// callBack, then count, titlesArr, modelExists, indexFoodItemSpec and
// indexFoodItem in any order: the chooser reports indexFoodItemSpec as its
// size until the guest taps another.
//
// What the row shows is what the chooser holds: a size is marked exactly
// while one counts as chosen (modelExists), and it is the size reported.
// A dish with several sizes therefore shows no mark until the owner says
// its line has a size (modelExists true) or the guest taps one.
//
// The quantity text and count are two values: the text is what the guest
// sees and what is reported, count the base that minus and plus step from
// (after the half-portion button the text is "0.5" while count is 1; after
// "12." count is 12). Number-pad keys build a text of at most 5 characters.
class SpecificationCountView : public BaseView, public KeyBoardViewDelegate
{
    Q_OBJECT
public:
    using CallBack = std::function<void(const QString &count, const FoodItemSpecPtr &model, bool modelExists)>;

    explicit SpecificationCountView(QWidget *parent = nullptr);

    // Registers the interface file (once) and loads the chooser from it.
    static SpecificationCountView *viewFromXib();
    static void registerXib();

    CallBack callBack;
    int selectedIndex = 0;       // index in titlesArr of the chosen size
    bool numberFromInput = false; // the number pad is editing the text
    QPointer<QPushButton> halfButton;
    QPointer<QPushButton> minusButton;
    QPointer<QPushButton> addButton;
    QPointer<SpecificationView> specView;
    KeyBoardView *keyBoardView = nullptr;
    QPointer<platform::FittingLabel> countLable; // its text is what every report carries

    double count() const { return m_count; }
    // Shows the value in its text form.
    void setCount(double value);
    const std::optional<std::vector<FoodItemSpecPtr>> &titlesArr() const { return m_titlesArr; }
    // modelExists becomes whether the list has exactly one size; the row
    // lays out its buttons again.
    void setTitlesArr(const std::vector<FoodItemSpecPtr> &titles);
    std::optional<bool> modelExists() const { return m_modelExists; }
    // A size counts as chosen (or not); the row marks the chosen size only.
    void setModelExists(bool exists);
    FoodItemSpecPtr indexFoodItemSpec() const { return m_indexFoodItemSpec; }
    // The size to preselect: marked on the row and chosen (selectedIndex).
    void setIndexFoodItemSpec(const FoodItemSpecPtr &spec);
    FoodItemPtr indexFoodItem() const { return m_indexFoodItem; }
    // Shows the half-portion button only for a dish whose enable_half offers
    // a half portion (neither empty nor "0"); it is hidden before any dish.
    void setIndexFoodItem(const FoodItemPtr &dish);

    void minusButtonClick();
    void addButtonClick();
    void halfButtonClick();
    void clickNumberPad(QPushButton *key) override;

    // The text form of a quantity: the shortest decimal text that reads back
    // as the value, no point for a whole value, no trailing zeros. A value
    // that single precision holds exactly takes its single-precision form
    // (a quantity 1.1f gives "1.1").
    static QString textForm(double value);
    // The longest text the number pad builds.
    static constexpr int MAX_TEXT_LENGTH = 5;

protected:
    void awakeFromNib() override;

private:
    void specificationTapped(int index);
    void showCount();
    void report();
    void preselect();
    void showChoice();
    double m_count = 1.0;
    std::optional<bool> m_modelExists;
    FoodItemSpecPtr m_indexFoodItemSpec;
    FoodItemPtr m_indexFoodItem;
    std::optional<std::vector<FoodItemSpecPtr>> m_titlesArr;
};
