/*
 * Draws small style samples and lays out finished pictures for the style pages. The painting
 * helpers save and restore the painter, so a caller's font, pen and position survive each call.
 * The style restorer is called before the application's style is changed, and the function it
 * returns is called afterwards.
 */
#include "stylesamples.h"

#include "commonstyle.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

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
        // Painting ends before the icon takes the pixmap, so no painter is still active on it.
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

std::function<QStyle *()> styleRestorer()
{
    QStyle *current = QApplication::style();
    const bool common = qobject_cast<CommonStyle *>(current) != nullptr;
    QStyle *base = common ? static_cast<CommonStyle *>(current)->baseStyle() : current;
    const QString name = base != nullptr ? base->name() : QStringLiteral("Fusion");
    // Captures only a name and a flag, since the style objects themselves may be gone by the time
    // this runs. Each call makes a new style, wrapped in a CommonStyle if the original was one; an
    // unknown name falls back to Fusion.
    return [common, name]() -> QStyle * {
        QStyle *style = QStyleFactory::create(name);
        if (style == nullptr)
            style = QStyleFactory::create(QStringLiteral("Fusion"));
        return common ? new CommonStyle(style) : style;
    };
}

QWidget *styleShotGrid(const QList<StyleShot> &shots)
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    for (int i = 0; i < shots.size(); ++i) {
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->addWidget(new QLabel(shots.at(i).caption));
        auto *image = new QLabel;
        image->setPixmap(shots.at(i).pixmap);
        cellLayout->addWidget(image);
        // Picture 3 goes to row 1, column 1.
        grid->addWidget(cell, i / 2, i % 2);
    }
    auto *scroll = new QScrollArea;
    // Comes after the grid is filled, because the scroll area sizes the content from its layout at
    // this point and takes ownership of it.
    scroll->setWidget(content);
    return scroll;
}
