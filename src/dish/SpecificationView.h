#pragma once
#include "foundation/BaseView.h"
#include "model/FoodItemSpec.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

// The size row of the size and quantity chooser: the caption "选择规格:"
// and one button per size of a dish, three to a line, each titled with the
// size's unit. At most one button is marked; a tap marks the tapped one and
// reports its index (its tag).
class SpecificationView : public BaseView
{
    Q_OBJECT
public:
    explicit SpecificationView(QWidget *parent = nullptr);

    std::function<void(int)> callBack;   // receives the index of each tapped button
    QPointer<QLabel> selectedLable;       // the caption
    // True when the size to preselect was marked and no button was tapped since.
    bool modelExists = false;
    QPointer<QPushButton> previousButton; // the marked button

    FoodItemSpecPtr indexFoodItemSpec() const { return m_indexFoodItemSpec; }
    // The size to preselect (the same record): its button is marked now when
    // the row shows it, and at every later assignment of titlesArr.
    void setIndexFoodItemSpec(const FoodItemSpecPtr &spec);

    const std::optional<std::vector<FoodItemSpecPtr>> &titlesArr() const { return m_titlesArr; }
    // Lays out one button per size in place of the buttons of an earlier
    // list; with a single size, its button and the caption are hidden.
    void setTitlesArr(const std::vector<FoodItemSpecPtr> &titles);

    // The buttons of the current list, in order.
    QList<QPushButton *> buttons() const { return m_buttons; }

    void buttonClick(QPushButton *button);
    // Marks the button of that index as the owner's choice, or no button for
    // an index outside the list; reports nothing.
    void showMarked(int index);

protected:
    void awakeFromNib() override;

private:
    void mark(QPushButton *button);
    FoodItemSpecPtr m_indexFoodItemSpec;
    std::optional<std::vector<FoodItemSpecPtr>> m_titlesArr;
    QList<QPushButton *> m_buttons;
};
