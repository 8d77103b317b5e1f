/*
 * Builds the size and quantity chooser from a registered interface file and keeps its quantity
 * text, count and chosen size in step. The setters for the size list, the preselected size and the
 * chosen flag each end in showChoice, which makes the row's mark follow selectedIndex and
 * modelExists. Buttons, number-pad keys and row taps change the text or the count and then call
 * report. report hands callBack the label text, the size at selectedIndex and the chosen flag.
 * readNumber and textForm convert between quantity text and number, so typed text is shown in its
 * number form.
 */
#include "dish/SpecificationCountView.h"

#include "dish/SpecificationView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <charconv>
#include <cmath>

namespace {

// The number a quantity text reads (C locale, the whole text); nothing for
// an empty text or a lone ".".
std::optional<double> readNumber(const QString &text)
{
    // Characters outside Latin-1 become '?' here, so such a text never reads as a number.
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty())
        return std::nullopt;
    double value = 0;
    const char *end = bytes.constData() + bytes.size();
    // Fixed format takes digits with an optional point and no exponent, so "12." reads as 12 while
    // "." fails.
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value, std::chars_format::fixed);
    // Text left after the number, as in "1.2.3", makes the whole text unreadable rather than
    // partly read.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The interface file: the chooser with its row, buttons and quantity label.
QList<QObject *> buildXib()
{
    // Sizes and positions are fixed pixels: the row fills the upper left, the quantity line sits
    // below it at y 250, and the part right of x 370 is where awakeFromNib puts the number pad.
    auto *chooser = new SpecificationCountView;
    chooser->resize(628, 350);

    auto *row = new SpecificationView(chooser);
    row->setGeometry(10, 10, 350, 225);
    chooser->specView = row;

    auto *caption = new QLabel(QStringLiteral("数量:"), chooser);
    caption->setObjectName(QStringLiteral("countCaption"));
    caption->setGeometry(15, 262, 50, 26);
    const QString round = QStringLiteral(
        "QPushButton { color: black; font-size: 24px; background: white; border: 1px solid rgb(170, 170, 170);"
        " border-radius: 5px; } QPushButton:pressed { background: #eeeeee; }");
    auto *minus = new QPushButton(QStringLiteral("－"), chooser);
    minus->setObjectName(QStringLiteral("minusButton"));
    minus->setGeometry(65, 250, 50, 50);
    minus->setStyleSheet(round);
    auto *count = new platform::FittingLabel(QStringLiteral("1"), chooser);
    count->setObjectName(QStringLiteral("countLable"));
    count->setTextFormat(Qt::PlainText);
    count->setAlignment(Qt::AlignCenter);
    count->setGeometry(120, 250, 90, 50);
    count->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid rgb(170, 170, 170);"
                                        " font-size: 22px; }"));
    auto *plus = new QPushButton(QStringLiteral("＋"), chooser);
    plus->setObjectName(QStringLiteral("addButton"));
    plus->setGeometry(215, 250, 50, 50);
    plus->setStyleSheet(round);
    auto *half = new QPushButton(QStringLiteral("半份"), chooser);
    half->setObjectName(QStringLiteral("halfButton"));
    half->setGeometry(275, 250, 80, 50);
    // Offered only once a dish that sells half portions is given.
    half->hide();
    // These buttons never take keyboard focus, so a tap leaves focus where it was.
    for (QPushButton *b : {minus, plus, half})
        b->setFocusPolicy(Qt::NoFocus);

    chooser->minusButton = minus;
    chooser->addButton = plus;
    chooser->halfButton = half;
    chooser->countLable = count;
    // The chooser is the context of each connection, so the connections end when it does.
    QObject::connect(minus, &QPushButton::clicked, chooser, [chooser] { chooser->minusButtonClick(); });
    QObject::connect(plus, &QPushButton::clicked, chooser, [chooser] { chooser->addButtonClick(); });
    QObject::connect(half, &QPushButton::clicked, chooser, [chooser] { chooser->halfButtonClick(); });
    return {chooser};
}

} // namespace

SpecificationCountView::SpecificationCountView(QWidget *parent)
    : BaseView(parent)
{
    setObjectName(QStringLiteral("SpecificationCountView"));
}

void SpecificationCountView::registerXib()
{
    // The function-local static runs the registration on the first call only; later calls find the
    // builder already registered.
    static const bool registered = [] {
        BaseView::registerXib(QStringLiteral("SpecificationCountView"), buildXib);
        return true;
    }();
    Q_UNUSED(registered);
}

SpecificationCountView *SpecificationCountView::viewFromXib()
{
    // Registering here lets viewFromXib work without an earlier setup call.
    registerXib();
    return BaseView::viewFromXib<SpecificationCountView>();
}

void SpecificationCountView::awakeFromNib()
{
    BaseView::awakeFromNib();
    // The half button is restyled with an 18px font instead of the 24px that minus and plus keep.
    if (halfButton)
        halfButton->setStyleSheet(QStringLiteral(
            "QPushButton { color: black; font-size: 18px; background: white; border: 1px solid rgb(170, 170, 170);"
            " border-radius: 5px; } QPushButton:pressed { background: #eeeeee; }"));
    // The number pad fills the right part of the chooser, with the chooser as its delegate, whose
    // clickNumberPad overrides the delegate's method.
    keyBoardView = new KeyBoardView(QRectF(370, 15, 220, 300), this);
    keyBoardView->setDelegate(this);
    keyBoardView->show();
    // The row's callback holds a guarded pointer, so a tap that arrives after the chooser is gone
    // does nothing.
    const QPointer<SpecificationCountView> self(this);
    if (specView)
        specView->callBack = [self](int index) {
            if (self)
                self->specificationTapped(index);
        };
}

QString SpecificationCountView::textForm(double value)
{
    // 400 characters hold the fixed-format text of any finite double, even the few hundred digits
    // of very large or very small values.
    char buffer[400];
    std::to_chars_result result;
    const float single = float(value);
    // A value that survives the trip through float prints in its float form. 1.1f held as a double
    // would print as 1.100000023841858 in double form, but prints "1.1" here. Values such as 0.5
    // or 12 give the same text either way.
    if (std::isfinite(value) && double(single) == value)
        result = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // A failed conversion gives an empty text.
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

void SpecificationCountView::setCount(double value)
{
    m_count = value;
    showCount();
}

void SpecificationCountView::showCount()
{
    if (countLable)
        countLable->setText(textForm(m_count));
}

void SpecificationCountView::setTitlesArr(const std::vector<FoodItemSpecPtr> &titles)
{
    m_titlesArr = titles;
    // A lone size counts as chosen at once. With several sizes, none counts until the owner or a
    // tap says so.
    m_modelExists = titles.size() == 1;
    // An index past the end of the new list falls back to the first size: a list of 2 after
    // selection 3 gives 0.
    if (selectedIndex >= int(titles.size()))
        selectedIndex = 0;
    // The row rebuilds its buttons with its own marks, so showChoice runs afterwards to put the
    // chooser's choice back on the row.
    if (specView)
        specView->setTitlesArr(titles);
    preselect();
    showChoice();
}

void SpecificationCountView::setModelExists(bool exists)
{
    m_modelExists = exists;
    showChoice();
}

void SpecificationCountView::setIndexFoodItemSpec(const FoodItemSpecPtr &spec)
{
    m_indexFoodItemSpec = spec;
    if (specView)
        specView->setIndexFoodItemSpec(spec);
    preselect();
    showChoice();
}

void SpecificationCountView::showChoice()
{
    if (!specView)
        return;
    // The row is cleared (index -1) unless a size counts as chosen and selectedIndex lies inside
    // the list. An unset modelExists counts as not chosen.
    const bool chosen = m_modelExists.value_or(false) && m_titlesArr && selectedIndex >= 0
                        && selectedIndex < int(m_titlesArr->size());
    specView->showMarked(chosen ? selectedIndex : -1);
}

void SpecificationCountView::preselect()
{
    // Sizes match by shared-pointer identity, not by contents, and the first match wins. With no
    // match, selectedIndex keeps its value.
    if (!m_indexFoodItemSpec || !m_titlesArr)
        return;
    for (size_t i = 0; i < m_titlesArr->size(); ++i) {
        if ((*m_titlesArr)[i] == m_indexFoodItemSpec) {
            selectedIndex = int(i);
            return;
        }
    }
}

void SpecificationCountView::setIndexFoodItem(const FoodItemPtr &dish)
{
    m_indexFoodItem = dish;
    // A dish without a half-portion flag, or with "0", is sold only as its
    // sizes say (a whole roast duck is not halved at half the price).
    const bool offered = dish && !dish->enable_half.isEmpty() && dish->enable_half != QLatin1String("0");
    if (halfButton)
        halfButton->setVisible(offered);
}

void SpecificationCountView::specificationTapped(int index)
{
    // Only the chooser's state changes here; the row has already marked the tapped button itself.
    selectedIndex = index;
    m_modelExists = true;
    // A lone "." is no quantity: the field shows the quantity it stands on.
    if (countLable && !readNumber(countLable->text())) {
        // Editing ends, so the next number-pad key starts a new text instead of appending to the
        // old one.
        numberFromInput = false;
        showCount();
    }
    report();
}

void SpecificationCountView::minusButtonClick()
{
    numberFromInput = false;
    // Steps down from the whole part, never below 1: 2.5 gives 1, 1 stays 1, and after the half
    // button (count 1) minus gives 1 again.
    m_count = std::max(1.0, std::trunc(m_count) - 1.0);
    showCount();
    report();
}

void SpecificationCountView::addButtonClick()
{
    numberFromInput = false;
    // Steps up from the whole part too: 2.5 gives 3, and after the half button the count of 1
    // gives 2.
    m_count = std::trunc(m_count) + 1.0;
    showCount();
    report();
}

void SpecificationCountView::halfButtonClick()
{
    numberFromInput = false;
    // The count becomes 1 while the label shows "0.5". The report carries "0.5", and minus or plus
    // then step from 1.
    m_count = 1.0;
    if (countLable)
        countLable->setText(QStringLiteral("0.5"));
    report();
}

void SpecificationCountView::clickNumberPad(QPushButton *key)
{
    if (!key || !countLable)
        return;
    // The first key after a button, a tap or a reset starts a fresh text instead of appending to
    // the shown quantity.
    if (!numberFromInput) {
        numberFromInput = true;
        countLable->clear();
    }
    QString text = countLable->text();
    const QString title = key->text();
    if (title.isEmpty()) {
        // Delete: the text in its number form loses its last character, and
        // the quantity follows what remains.
        if (const std::optional<double> read = readNumber(text))
            text = textForm(*read);
        if (!text.isEmpty())
            text.chop(1);
        const std::optional<double> rest = readNumber(text);
        // An empty or unreadable remainder resets the quantity to 1 and ends editing: deleting
        // from "3" gives "1".
        if (text.isEmpty() || !rest) {
            numberFromInput = false;
            m_count = 1.0;
            text = QStringLiteral("1");
        } else {
            m_count = *rest;
        }
        countLable->setText(text);
    } else if (title == QLatin1String(".")) {
        // A point is refused once the text holds 5 characters, and ignored if it already has one.
        if (text.size() >= MAX_TEXT_LENGTH)
            return;
        if (!text.contains(QLatin1Char('.')))
            countLable->setText(text + QLatin1Char('.'));
    } else if (title.size() == 1 && title.at(0) >= QLatin1Char('0') && title.at(0) <= QLatin1Char('9')) {
        if (text.size() >= MAX_TEXT_LENGTH)
            return;
        text += title;
        // A readable text is shown in its number form, which drops leading zeros: "0" then "7"
        // reads as 7 and shows "7".
        if (const std::optional<double> read = readNumber(text)) {
            m_count = *read;
            text = textForm(m_count);
        }
        countLable->setText(text);
    } else {
        // Any other key changes nothing and reports nothing.
        return;
    }
    const QString shown = countLable->text();
    // An empty text or a lone "." is not reported, because neither is a quantity; "12." is
    // reported.
    if (!shown.isEmpty() && shown.size() <= MAX_TEXT_LENGTH && shown != QLatin1String("."))
        report();
}

void SpecificationCountView::report()
{
    if (!callBack)
        return;
    FoodItemSpecPtr model;
    // With no list, or an index outside it, the report carries a null size. An unset modelExists
    // reports false.
    if (m_titlesArr && selectedIndex >= 0 && selectedIndex < int(m_titlesArr->size()))
        model = (*m_titlesArr)[size_t(selectedIndex)];
    callBack(countLable ? countLable->text() : QString(), model, m_modelExists.value_or(false));
}
