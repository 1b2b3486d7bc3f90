#ifndef MATERIALWIDGET_H
#define MATERIALWIDGET_H

#include "orvanebase_global.h"

#include <QtGui/QBrush>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// A widget that paints a translucent material: a tinted, slightly noisy
// layer over a blurred copy of what the window painted behind it (InAppBlend)
// or over the desktop backdrop behind the window (BackgroundBlend).
class ORVANE_BASE_EXPORT MaterialWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(BlendType blend READ blendType WRITE setBlendType)
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor)
    Q_PROPERTY(double tintOpacity READ tintOpacity WRITE setTintOpacity)
    Q_PROPERTY(double noiseOpacity READ noiseOpacity WRITE setNoiseOpacity)
public:
    enum BlendType
    {
        DisabledBlend = 0,
        InAppBlend = 1,
        BackgroundBlend = 2
    };
    Q_ENUM(BlendType)

    explicit MaterialWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~MaterialWidget() override;

    BlendType blendType() const;
    void setBlendType(BlendType type);
    // The palette colour of the background role while none is set.
    const QColor &tintColor() const;
    void setTintColor(const QColor &color);
    double tintOpacity() const;
    void setTintOpacity(double opacity);
    double noiseOpacity() const;
    void setNoiseOpacity(double opacity);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    void paintBackground(QPainter *painter, const QRegion &region);
    QBrush createAcrylicBrush() const;
    bool grabBackstageToBuffer(const QRegion &region);
    void setBackstageToWindow(const QImage &image, const QRegion &region);
    QRect clipRect() const;

private:
    void makeBlur();

    BlendType m_blendType = DisabledBlend;
    QColor m_tintColor;
    double m_tintOpacity = 0.7;
    double m_noiseOpacity = 0.04;
    QBrush m_acrylicBrush;
    QImage m_buffer;
    QImage m_blurred;
    // Set while a paint goes elsewhere than into the window's backing store.
    bool m_behindUnpainted = false;
    Q_DISABLE_COPY(MaterialWidget)
};

// Copies src into dst at pos (negative positions skip source rows and
// columns), comparing rows until the first that differs. Both images must be
// of the same 32-bit ARGB format. True when any pixel changed.
ORVANE_BASE_EXPORT bool orv_image_copy(QImage &dst, const QPoint &pos, const QImage &src);

#endif // MATERIALWIDGET_H
