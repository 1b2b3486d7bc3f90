#ifndef COMMONSTYLEPRIVATE_RIBBON_P_H
#define COMMONSTYLEPRIVATE_RIBBON_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
// Helpers that the ribbon drawing hooks of the style engine share.
//

#include "orvanebase_global.h"
#include "commonstyleprivate_standard_p.h"
#include "styleoptionrecords_p.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QIcon>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QColor;
class QFont;
class QFontMetrics;
class QPainter;
class QRegularExpression;
class QTextOption;
QT_END_NAMESPACE

// Lays text out in rect's width and elides what does not fit: a line wider
// than rect, and the last line that shows. With topLeft given and a vertically
// centred alignment the layout stops at the last line that fits rect's height;
// topLeft then receives where the aligned text starts. With checkLastLine a
// line whose successor would end below rect is elided too. Line breaks in the
// result are U+2028 line separators.
ORVANE_BASE_AUTOTEST_EXPORT QString elideMultiLineText(const QString &text, const QFontMetrics &metrics,
                                                       const QTextOption &textOption, const QFont &font,
                                                       const QRect &rect, Qt::Alignment alignment,
                                                       Qt::TextElideMode elideMode, int elideFlags,
                                                       bool checkLastLine, QPoint *topLeft = nullptr);

namespace RibbonPaint {

// The option as T when its version reaches T's and its type is T's exactly.
// Records of the plain type (SO_Default) are told apart by the element id
// that reaches each hook; an exact type test keeps every other record out.
template <class T>
inline const T *optionAs(const QStyleOption *option)
{
    if (option == nullptr || option->version < int(T::Version) || option->type != int(T::Type)
        || !StyleOptionRecords::holds<T>(option))
        return nullptr;
    return static_cast<const T *>(option);
}

using StandardControls::widgetInherits;

// Qt::TextShowMnemonic, with Qt::TextHideMnemonic too when the style does not
// underline shortcuts.
int mnemonicFlags(const QStyle *style, const QStyleOption *option, const QWidget *widget);

// Icon mode and state for an option's state.
QIcon::Mode iconMode(QStyle::State state);
QIcon::State iconState(QStyle::State state);

// The state a tool button's label is drawn with: sunken only while the
// button part itself is pressed, not raised when an auto-raise button is idle.
QStyle::State toolButtonLabelState(const QStyleOptionToolButton &option);

// The arrow primitive of an arrow type; otherwise for Qt::NoArrow.
QStyle::PrimitiveElement arrowElement(Qt::ArrowType type, QStyle::PrimitiveElement otherwise);

// The arrow of an arrow tool button, drawn by the style into target with a
// fresh option carrying the button's palette and state; nothing for NoArrow.
void drawToolButtonArrow(const QStyle *style, const QStyleOptionToolButton &option, const QRect &target,
                         QPainter *painter, const QWidget *widget);

// Splits a caption into words, to place a drop-down arrow after the last.
const QRegularExpression &wordSeparators();

// A one-pixel line; the painter's pen is kept.
void drawLine(QPainter *painter, const QColor &color, const QPoint &from, const QPoint &to);

} // namespace RibbonPaint

#endif // COMMONSTYLEPRIVATE_RIBBON_P_H
