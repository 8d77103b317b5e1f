/*
 * Lays out a dish's sizes as checkable buttons, three to a line, under a caption. Whenever another
 * button is marked, the one in previousButton is unchecked. setTitlesArr rebuilds the buttons and
 * checks the one equal to the preselected size; setIndexFoodItemSpec and showMarked later move or
 * clear the mark. A tap marks its button and passes the button's index, kept in the tag property,
 * to callBack.
 */
#include "dish/SpecificationView.h"

#include "platform/ElidingButton.h"

#include <QLabel>
#include <QPushButton>

SpecificationView::SpecificationView(QWidget *parent)
    : BaseView(parent)
{
    setObjectName(QStringLiteral("SpecificationView"));
}

void SpecificationView::awakeFromNib()
{
    BaseView::awakeFromNib();
    auto *caption = new QLabel(QStringLiteral("选择规格:"), this);
    caption->setObjectName(QStringLiteral("selectedLable"));
    caption->setGeometry(0, 0, 100, 20);
    QFont font = caption->font();
    font.setPixelSize(13);
    caption->setFont(font);
    selectedLable = caption;
}

void SpecificationView::setTitlesArr(const std::vector<FoodItemSpecPtr> &titles)
{
    // A new list replaces the buttons of the earlier one.
    for (QPushButton *old : std::as_const(m_buttons))
        delete old;
    m_buttons.clear();
    previousButton = nullptr;
    modelExists = false;
    if (selectedLable)
        selectedLable->show();
    m_titlesArr = titles;

    for (size_t i = 0; i < titles.size(); ++i) {
        const int column = int(i % 3);
        const int line = int(i / 3);
        // A long size name ends in "…" on its button.
        auto *b = new platform::ElidingButton(titles[i] ? titles[i]->unit : QString(), this);
        b->setObjectName(QStringLiteral("specButton%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->setGeometry(5 + 85 * column, 25 + 65 * line, 80, 40);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: black; font-size: 13px; background: transparent; border: 1px solid rgb(170, 170, 170);"
            " border-radius: 5px; } QPushButton:checked { background: #fbe3e3; border-color: #d1171a; }"));
        // The tag holds the size's index in the list, which buttonClick reports.
        b->setProperty("tag", int(i));
        // The match is by pointer identity with the size set before the list.
        if (m_indexFoodItemSpec && titles[i] == m_indexFoodItemSpec) {
            b->setChecked(true);
            previousButton = b;
            modelExists = true;
        }
        // A lone size needs no choice, so its button and the caption are hidden. The button still
        // stays in the list for showMarked.
        if (titles.size() == 1) {
            b->hide();
            if (selectedLable)
                selectedLable->hide();
        } else {
            b->show();
        }
        connect(b, &QPushButton::clicked, this, [this, b] { buttonClick(b); });
        m_buttons << b;
    }
}

void SpecificationView::setIndexFoodItemSpec(const FoodItemSpecPtr &spec)
{
    m_indexFoodItemSpec = spec;
    if (!spec || !m_titlesArr)
        return;
    // The loop stops at the shorter of the list and the buttons. With no match, the old mark
    // stays.
    for (size_t i = 0; i < m_titlesArr->size() && i < size_t(m_buttons.size()); ++i) {
        if ((*m_titlesArr)[i] == spec) {
            mark(m_buttons[qsizetype(i)]);
            modelExists = true;
            return;
        }
    }
}

void SpecificationView::mark(QPushButton *button)
{
    // Marking the button that is already marked leaves it checked instead of unchecking it.
    if (previousButton && previousButton != button)
        previousButton->setChecked(false);
    button->setChecked(true);
    previousButton = button;
}

void SpecificationView::showMarked(int index)
{
    // Any index outside the buttons, such as -1, clears every mark.
    if (index >= 0 && index < m_buttons.size()) {
        mark(m_buttons[index]);
        modelExists = true;
        return;
    }
    for (QPushButton *b : std::as_const(m_buttons))
        b->setChecked(false);
    previousButton = nullptr;
    modelExists = false;
}

void SpecificationView::buttonClick(QPushButton *button)
{
    if (!button)
        return;
    // Being checkable, the button has just toggled. mark checks it again, so tapping the marked
    // size keeps it marked.
    mark(button);
    modelExists = false;
    if (callBack)
        callBack(button->property("tag").toInt());
}
