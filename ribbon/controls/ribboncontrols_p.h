#ifndef RIBBONCONTROLS_P_H
#define RIBBONCONTROLS_P_H

// Not part of the public API; may change.

#include "ribboncontrols.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QStyleOptionButton>

class RibbonControlPrivate
{
public:
    RibbonControlPrivate() = default;
    virtual ~RibbonControlPrivate();

    RibbonControl *orv_q_ptr = nullptr;
    RibbonGroup *m_parentGroup = nullptr;
    QList<RibbonControlSizeDefinition *> m_sizeDefinitions;
    RibbonControlSizeDefinition::GroupSize m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    // Often owned by the application, which may delete it.
    QPointer<QAction> m_defaultAction;

    // The stored size brought into the range of the ribbon's mode.
    RibbonControlSizeDefinition::GroupSize normalisedSize() const;
    RibbonControlSizeDefinition::GroupSize sizeInMode(bool simplified) const
    {
        if (simplified)
            return m_currentSize < RibbonControlSizeDefinition::GroupSimplified ? RibbonControlSizeDefinition::GroupSimplified
                                                                                 : m_currentSize;
        return m_currentSize > RibbonControlSizeDefinition::GroupPopup ? RibbonControlSizeDefinition::GroupLarge
                                                                       : m_currentSize;
    }
    static RibbonControlPrivate *get(RibbonControl *control) { return control->orv_d_ptr; }
    static int indexOfSize(RibbonControlSizeDefinition::GroupSize size);
};

// The controls' bounded size hints measured during one page layout pass;
// a control that re-forms drops its entry. GUI thread only.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonLayoutMemo
{
public:
    RibbonLayoutMemo();
    ~RibbonLayoutMemo();
    static QSize boundedSizeHint(RibbonControl *control);
    static void forget(const RibbonControl *control);

private:
    QHash<const RibbonControl *, QSize> m_sizes;
    RibbonLayoutMemo *m_previous;
    static RibbonLayoutMemo *s_active;
    Q_DISABLE_COPY(RibbonLayoutMemo)
};

class RibbonWidgetControlPrivate : public RibbonControlPrivate
{
public:
    QPointer<QWidget> m_content;
    QObject *m_contentRaw = nullptr;
    bool m_showLabel = false;
    bool m_ignoreActionSettings = false;
    int m_marginLeft = 4;
    int m_marginTop = 0;
    int m_marginRight = 4;
    int m_marginBottom = 0;
    // Column breaks keep their text alignment here.
    Qt::Alignment m_textAlignment = Qt::AlignVCenter;

    void initButtonOption(QStyleOptionButton *option) const;
    // Width of the icon and text drawn left of the content.
    int labelWidth(const QStyleOptionButton &option) const;
};

#endif // RIBBONCONTROLS_P_H
