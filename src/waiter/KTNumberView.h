#pragma once
#include "platform/FittingLabel.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>

class QLabel;
class QPushButton;

// A people-count pad of the open-table screen: a title, the numbers 1 to 9
// and "更多" (any other count, typed on the numeric keypad). A tap on a
// number chooses it (red); a second tap withdraws it. The pad keeps the
// chosen count as text with the key it stands for (a customer type's code,
// or "man" for a single head-count) and reports presses to its owner:
// 1..9 a number chosen, 0 "更多" pressed while grey, -1 "更多" pressed while
// it shows a typed count. While isOrder is true every press only empties the
// pad. Always 570 x 50; built in code only.
class KTNumberView : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "KTNumberView";

    explicit KTNumberView(const QPoint &origin, QWidget *parent = nullptr);

    const QColor bgPurpleColor = QColor::fromRgbF(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f); // light grey
    const QColor bgRedColor = QColor(Qt::red);

    std::function<void(const QString &ktTag, int btnTag)> clickKeyButton;
    QString myTag;
    QString myclickNumber;
    platform::FittingLabel *myLabel = nullptr;
    std::array<QPushButton *, 9> myButtons{}; // myButton1 .. myButton9
    QPushButton *myButtonMore = nullptr;
    bool isOrder = false;

    QPushButton *myButton(int number) const { return number >= 1 && number <= 9 ? myButtons[number - 1] : nullptr; }
    // A button's background, as the pad set it.
    static QColor backgroundOf(const QPushButton *button);

    void clickMe(QPushButton *button);
    void editMyTag(const QString &tag) { myTag = tag; }
    void setSelectNumber(const QString &number) { myclickNumber = number; }
    std::pair<QString, QString> getSelectNumber() const { return {myTag, myclickNumber}; }
    void clearSelectNumber();
    void setTitleText(const QString &text);
    // Shows a typed count (or "更多") on the more button, every digit in
    // the part of it the pad shows.
    void setMoreText(const QString &text);
    void setMoreBGRed();
    // Where the more button's title may stand: the part of the button on
    // display, less the gap at its left (button coordinates).
    QRect moreTitleRect() const;

private:
    void setBackground(QPushButton *button, const QColor &color);
    QList<QPushButton *> allButtons() const;
};
