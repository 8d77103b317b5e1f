#pragma once
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>

// One of the eight page layouts of the page-mode menu: its tile frames in
// screen points, already scaled from the 1024 x 768 design, in tile order.
class MMPageMode
{
public:
    QString id;
    QString code; // "1" to "8"
    QString name;
    QString tag;
    QVector<QRectF> frameList;
};

using MMPageModePtr = std::shared_ptr<MMPageMode>;
