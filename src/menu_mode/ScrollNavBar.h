#pragma once
#include "menu_mode/MMGestures.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class QPushButton;

// Told the index of a tapped title.
class ScrollNavBarChangeListener
{
public:
    virtual ~ScrollNavBarChangeListener() = default;
    virtual void onChangeListener(int index) = 0;
};

// The paging content area of a ScrollNavBar: one page per view, each page
// the width of the area; the views keep the frames their owner gives them.
class ScrollNavBarSegment : public QWidget, public MMDragTarget
{
    Q_OBJECT
public:
    explicit ScrollNavBarSegment(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_content; }
    void setContentSize(const QSize &size);
    QSize contentSize() const;
    qreal contentOffsetX() const { return m_offset; }
    void setContentOffsetX(qreal x);
    // Scrolls so that the rectangle (content coordinates) shows.
    void scrollRectToVisible(const QRectF &rect);
    std::function<void()> didEndDecelerating;

    bool acceptsDrag(const QPointF &delta) const override;
    void dragBegan(const QPointF &globalStart) override;
    void dragMoved(const QPointF &global) override;
    void dragEnded(const QPointF &global) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_content = nullptr;
    qreal m_offset = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    qreal m_dragStartOffset = 0;
};

// A strip of title buttons over a horizontally paging content area with
// one page per title: a tap on a title pages to it and marks it, a swipe of
// the content marks the title of the page reached. In scrolling mode each
// title is as wide as it needs (at least 145) and the strip scrolls to a
// tapped title; in fixed mode the titles share the strip's width.
class ScrollNavBar : public QWidget, public ScrollNavBarChangeListener
{
    Q_OBJECT
public:
    explicit ScrollNavBar(const QRectF &frame, QWidget *parent = nullptr);

    ScrollNavBarChangeListener *delegate = nullptr; // told first on a title tap
    QList<QPushButton *> btnList;
    QWidget *titleScrollView = nullptr; // clips the strip of titles
    QWidget *titleStrip = nullptr;
    int nLastIndex = 0;
    QPointer<ScrollNavBarSegment> segmentScroll;
    QRectF screenSize;
    bool bIsTitleScroll = false;
    qreal averageItemWidth = 0;
    // The move that a tap configures; nothing is animated with it (the bar
    // draws no line under the selected title).
    struct MoveAnimation
    {
        QPointF fromValue;
        QPointF toValue;
        double duration = 0;
    } moveAnimation;

    void initTitle(const QStringList &titles, bool isScroll);
    void initSegmentView(const QList<QWidget *> &views);
    void onClickListener(QPushButton *button);
    void titleLabelMoveLogic(int index);
    void updateTitleBtnStatus(int index);
    void resetBottomLineWidth(int index);
    void startLineMoveAnimFromValue(const QPointF &from, const QPointF &to, double duration);
    void scrollViewDidEndDecelerating(QWidget *scrollView);
    // Reloads the tables among the content pages.
    void reloadTableViewDate();
    void onChangeListener(int index) override {}

    // The colour of a title as last set.
    QColor titleColor(int index) const;

private:
    void setTitleColor(QPushButton *button, const QColor &colour);
};
