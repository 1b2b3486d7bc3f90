#include "ribbonsearchbar.h"

#include "ribbonbar.h"

RibbonSearchBar::RibbonSearchBar(RibbonBar *bar)
    : QLineEdit(nullptr)
    , m_bar(bar)
{
    setPlaceholderText(RibbonBar::tr_compatible("Search..."));
    setClearButtonEnabled(true);
}

RibbonSearchBar::~RibbonSearchBar() = default;

void RibbonSearchBar::setCompact(bool compact)
{
    if (m_compact == compact)
        return;
    m_compact = compact;
    updateGeometry();
}

QSize RibbonSearchBar::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    const int chars = m_compact ? 12 : 30;
    size.setWidth(fontMetrics().averageCharWidth() * chars);
    return size;
}
