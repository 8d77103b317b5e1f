#pragma once
#include "tables/GiftReturnRequest.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

// One reason on the return and gift screens: a bordered button with the
// reason's name. It keeps no choice: a tap reports the position the screen
// gave it, and the screen colours the chosen reason.
class TDReasonCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "TDReasonCell";
    using IndexPath = GiftReturnRequest::ItemPosition;

    explicit TDReasonCell(QWidget *parent = nullptr);

    std::function<void(const IndexPath &)> reasonCallBack;
    std::optional<IndexPath> nowIndexPath;
    QPushButton *resonBtn = nullptr;

    // The button's action: reasonCallBack with nowIndexPath, when both are set.
    void resonClick();

    // The button's background and title colours, as the screen sets them.
    void setColors(const QColor &background, const QColor &title);
    QColor backgroundColor() const { return m_background; }
    QColor titleColor() const { return m_title; }

private:
    QColor m_background = Qt::white;
    QColor m_title = Qt::black;
};
