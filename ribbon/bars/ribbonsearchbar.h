#ifndef RIBBONSEARCHBAR_H
#define RIBBONSEARCHBAR_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QLineEdit>

class RibbonBar;

// The search field of the ribbon's title row, full width or compact. The
// suggestions arrive with the search code.
class ORVANE_RIBBON_EXPORT RibbonSearchBar : public QLineEdit
{
    Q_OBJECT
public:
    explicit RibbonSearchBar(RibbonBar *bar);
    ~RibbonSearchBar() override;

    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);

    QSize sizeHint() const override;

private:
    RibbonBar *m_bar;
    bool m_compact = false;
};

#endif // RIBBONSEARCHBAR_H
