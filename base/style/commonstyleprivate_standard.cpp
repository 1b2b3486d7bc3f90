// Standard Qt controls.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

bool CommonStylePrivate::drawFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameTabWidget(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelMenu(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameGroupBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorCheckBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorItemCheck(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorRadioButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorButtonDropDown(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorTabClose(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorToolBarHandle(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorHeaderArrow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorBranch(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameFocusRect(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameMenu(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameTabBarBase(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelItemViewItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelItemViewRow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelTipLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelMenuBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelButtonTool(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGroupControlEntry(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelButtonCommand(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameLineEdit(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelLineEdit(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameStatusBarItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelStatusBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawComboBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSlider(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSpinBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarTransient(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBar(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuBarEmptyArea(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawShapedFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuBarItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawTabBarTabLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawItemViewItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSplitter(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawProgressBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawProgressBarContents(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawProgressBarLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawComboBoxLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGroupBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolBoxTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolBoxTabLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolBoxTabShape(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolButtonLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSizeGrip(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPushButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawCheckBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRadionButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

void CommonStylePrivate::drawMenuItemSeparator(const QStyleOption *, QPainter *, const QWidget *) const
{
}

bool CommonStylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarSlider(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawTabBarTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawTabBarTabShape(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHeader(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHeaderSection(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHeaderLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelButtonBevel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}
