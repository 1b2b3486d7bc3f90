#ifndef RIBBONPROGRESSBAR_H
#define RIBBONPROGRESSBAR_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QProgressBar>

// The ribbon's progress bar. Values may be posted from any thread through
// setValueThreadSafe, which reaches setValue on the bar's thread.
class ORVANE_RIBBON_EXPORT RibbonProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RibbonProgressBar(QWidget *parent = nullptr);
    ~RibbonProgressBar() override;

Q_SIGNALS:
    void setValueThreadSafe(int value);
};

#endif // RIBBONPROGRESSBAR_H
