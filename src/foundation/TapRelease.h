#pragma once

class QEvent;
class QObject;
class QWidget;

// Whether the event, seen by an event filter on watched, ends a tap on
// target: a left-button release over target, which is not a button (a
// picture that toggles a choice) and so reports no click of its own.
bool isTapRelease(const QWidget *target, const QObject *watched, const QEvent *event);
