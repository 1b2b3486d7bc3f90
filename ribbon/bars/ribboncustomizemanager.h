#ifndef RIBBONCUSTOMIZEMANAGER_H
#define RIBBONCUSTOMIZEMANAGER_H

#include "orvaneribbon_global.h"

#include <QtCore/QObject>

class RibbonBar;

// The model behind the ribbon's customization; a child of its bar. Its
// content arrives with the customization code.
class ORVANE_RIBBON_EXPORT RibbonCustomizeManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonCustomizeManager(RibbonBar *bar);
    ~RibbonCustomizeManager() override;

    RibbonBar *ribbonBar() const { return m_bar; }

private:
    RibbonBar *m_bar;
};

#endif // RIBBONCUSTOMIZEMANAGER_H
