#pragma once

#include "PeakMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <functional>

// Watches every event of the application for the first paint of a window that `wanted` picks,
// and runs `then` once that paint has finished: the window and its children drawn and handed
// to the window system. Both start-up benchmarks use it, so both stop at the same point.
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<bool(QWidget&)> wanted, std::function<void(QWidget&)> then)
        : m_wanted(std::move(wanted))
        , m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !m_wanted(*widget))
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // The window is painted first, then its children, then the whole is flushed, all
        // within the event being handled now: a queued call runs once that is done.
        QMetaObject::invokeMethod(
            this, [this, widget] { m_then(*widget); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<bool(QWidget&)> m_wanted;
    std::function<void(QWidget&)> m_then;
};

// What every start-up benchmark prints for bench/driver.py once its window is painted:
//     painted <window's object name> <peak resident memory in KiB> <private resident memory in KiB>
// and then it quits.
inline void reportPaintedAndQuit(QWidget& window)
{
    std::printf("painted %s %ld %ld\n", qPrintable(window.objectName()), peakResidentKib(), privateResidentKib());
    std::fflush(stdout);
    QCoreApplication::quit();
}
