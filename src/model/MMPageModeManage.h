#pragma once
#include "model/MMPageMode.h"

#include <QMap>
#include <QString>

// The process-wide catalogue of the eight page layouts, built on the first
// look-up from the layout scale factors of MenuTools and kept for the life
// of the process (the data holder's clear does not touch it).
class MMPageModeManage
{
public:
    // The layout registered under the code (building the eight layouts first
    // when the catalogue is empty); none for any other code.
    static MMPageModePtr getPageMode(const QString &code);
    // Builds the eight layouts and registers each under its code.
    static void initPageModeList();
    static QMap<QString, MMPageModePtr> pageModeList();
    static void setPageModeList(const QMap<QString, MMPageModePtr> &list);
};
