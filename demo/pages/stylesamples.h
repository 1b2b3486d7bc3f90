// Painting helpers shared by the style page's sections, which draw elements
// from hand-built options instead of live widgets.
#ifndef STYLESAMPLES_H
#define STYLESAMPLES_H

#include <QtCore/QChar>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtCore/QList>

#include <functional>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyle;
class QStyleOption;
class QWidget;
QT_END_NAMESPACE

// A rounded square in a colour with a white letter, at 16 and 32 pixels.
QIcon letterIcon(const QColor &color, QChar letter);

// Takes the widget's state, palette and font, but no style object: these
// samples are drawn once each, so the style's state transitions, which
// follow a style object from paint to paint, do not apply.
void prepareSample(QStyleOption &option, const QWidget *widget);

// Draws with the painter moved to origin, so that the element's rectangle
// starts at (0, 0) as in a widget of its own.
void paintAt(QPainter *painter, const QPoint &origin, const std::function<void()> &draw);

// A small centred caption below a sample.
void paintCaption(QPainter *painter, const QRect &rect, const QString &text, const QColor &color);

// A picture of a scene under one style and theme, with its caption.
struct StyleShot
{
    QString caption;
    QPixmap pixmap;
};

// The application's style before a page takes its pictures, made anew
// afterwards (the application deletes a style it replaces).
std::function<QStyle *()> styleRestorer();

// The pictures two to a row, captions above, in a scroll area.
QWidget *styleShotGrid(const QList<StyleShot> &shots);

#endif // STYLESAMPLES_H
