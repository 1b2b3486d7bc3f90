#include "stylesamples.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOption>

QIcon letterIcon(const QColor &color, QChar letter)
{
    QIcon icon;
    for (const int side : { 16, 32 }) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(1, 1, side - 2, side - 2), side / 6.0, side / 6.0);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(side * 5 / 8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString(letter));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void prepareSample(QStyleOption &option, const QWidget *widget)
{
    option.initFrom(widget);
    option.styleObject = nullptr;
}

void paintAt(QPainter *painter, const QPoint &origin, const std::function<void()> &draw)
{
    painter->save();
    painter->translate(origin);
    draw();
    painter->restore();
}

void paintCaption(QPainter *painter, const QRect &rect, const QString &text, const QColor &color)
{
    painter->save();
    QFont font = painter->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    painter->restore();
}
