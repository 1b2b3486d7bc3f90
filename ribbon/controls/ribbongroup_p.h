#ifndef RIBBONGROUP_P_H
#define RIBBONGROUP_P_H

// Not part of the public API; may change.

#include "ribbongroup.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

class QButtonGroup;
class RibbonBar;
class RibbonPage;
class RibbonGroupOption;
class RibbonGroupPopup;
class RibbonGroupScrollButton;
class RibbonGroupStyleOption;

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonGroupPrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonGroup)
    explicit RibbonGroupPrivate(RibbonGroup *group);
    ~RibbonGroupPrivate() override;

    static RibbonGroupPrivate *get(RibbonGroup *group) { return group->orv_d_ptr; }
    static const RibbonGroupPrivate *get(const RibbonGroup *group) { return group->orv_d_ptr; }

    RibbonPage *page() const;
    RibbonBar *bar() const;
    bool isSimplified() const;
    void requestLayout();

    // Each control's content has the control for parent: the auto-exclusive
    // buttons of the group's controls that belong to no button group of the
    // application's make one exclusive set here, as buttons sharing a parent
    // do.
    void adoptRadioButton(RibbonControl *control);
    void releaseRadioButton(RibbonControl *control);

    // Size ladder.
    bool isCollapsible() const;
    RibbonControlSizeDefinition::GroupSize currentSize();
    RibbonControlSizeDefinition::GroupSize storedSize() const { return m_currentSize; }
    void setCurrentSize(RibbonControlSizeDefinition::GroupSize size);
    bool adjustCurrentSize(bool expand);
    bool canReduce() const;
    void reduce();
    bool canExpand() const;
    void expand();

    // Layout of the controls.
    QWidget *contentWidget() const;
    RibbonGroupPopup *popup() const;
    QList<RibbonControl *> sortedControls() const;
    static bool isControlShownAtSize(RibbonControl *control, bool columnBreak,
                                     RibbonControlSizeDefinition::GroupSize size);
    // Measures without a host; places into the host otherwise.
    QSize layoutControls(QWidget *host, int x, int y);
    // A control of the open column with its bounded size hint.
    using ColumnEntry = QPair<RibbonControl *, QSize>;
    int layoutColumn(QList<ColumnEntry> &column, int x, int y, int h, int rows, QWidget *host);
    // Pure measurement: touches no widget.
    QSize calcSizeHint() const;
    QSize contentSize() const { return m_contentSize; }
    int allowedSizes() const { return m_allowedSizes; }
    bool hasOverflowControls() const { return m_hasOverflowControls; }
    void updateOptionButtonLayout(QWidget *host);
    static int titleHeightForFont(const QFont &font);
    // The style's collapsed-group width and the title's text width (four
    // spaces included), measured once per title, font, height and style.
    int reducedGroupWidth() const;
    int titleTextWidth() const;
    void initStyleOption(RibbonGroupStyleOption *option) const;
    // Brings the group's and its controls' sizes into the ribbon's mode.
    void syncSizes();
    // True when what an action shows of itself (visibility, texts, icon,
    // font) differs from when it was last seen: the page must lay out again.
    bool actionLooksChanged(QAction *action);
    void forgetActionLook(const QAction *action) { m_actionLooks.remove(action); }

public:
    RibbonGroup *orv_q_ptr;
    RibbonGroupOption *m_optionButton = nullptr;
    mutable RibbonGroupPopup *m_popup = nullptr;
    QList<RibbonControl *> m_controls;
    QButtonGroup *m_radioButtons = nullptr;
    RibbonControlSizeDefinition::GroupSize m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    Qt::Alignment m_contentAlignment = Qt::AlignTop;
    Qt::Alignment m_controlsAlignment = Qt::AlignVCenter;
    int m_spacing = 0;
    bool m_optionButtonVisible = false;
    // Bookkeeping of the last walk, also written by measuring.
    mutable bool m_hasOverflowControls = false;
    mutable QSize m_contentSize;
    // Owned by the group, but its owner may have deleted it first.
    QPointer<QAction> m_optionAction;
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor;
    QIcon m_icon;
    Qt::TextElideMode m_titleElideMode = Qt::ElideRight;
    mutable int m_allowedSizes = 0;
    int m_sizeDefinition = 63;

private:
    struct ActionLook
    {
        bool visible = true;
        QString text;
        QString iconText;
        qint64 iconKey = 0;
        QFont font;
        bool operator==(const ActionLook &o) const
        {
            return visible == o.visible && text == o.text && iconText == o.iconText && iconKey == o.iconKey
                   && font == o.font;
        }
    };
    QHash<const QAction *, ActionLook> m_actionLooks;

    struct MetricCache
    {
        bool valid = false;
        QString title;
        QFont font;
        int height = -1;
        const QStyle *style = nullptr;
        int reducedWidth = 0;
        int titleWidth = 0;
    };
    mutable MetricCache m_metricCache;
    void refreshMetricCache() const;

    // The walk shared by measuring and placing; writes no member when const.
    QSize walk(QWidget *host, int x, int y, int *mask, bool *overflow) const;
};

#endif // RIBBONGROUP_P_H
