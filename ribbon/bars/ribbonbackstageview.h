#ifndef RIBBONBACKSTAGEVIEW_H
#define RIBBONBACKSTAGEVIEW_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QWidget>

class RibbonBar;

// The backstage view opened from the application button. The ribbon only
// asks whether one is shown and closes it; its pages arrive with the
// backstage code.
class ORVANE_RIBBON_EXPORT RibbonBackstageView : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstageView(RibbonBar *bar);
    ~RibbonBackstageView() override;

    RibbonBar *ribbonBar() const { return m_bar; }

private:
    RibbonBar *m_bar;
};

#endif // RIBBONBACKSTAGEVIEW_H
