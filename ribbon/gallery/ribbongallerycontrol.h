#ifndef RIBBONGALLERYCONTROL_H
#define RIBBONGALLERYCONTROL_H

#include "ribboncontrols.h"

class RibbonGallery;

// A gallery in a ribbon group: as tall as the group's content, with a column
// count per group size taken from the size definitions' item counts.
class ORVANE_RIBBON_EXPORT RibbonGalleryControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonGalleryControl(RibbonGroup *parent = nullptr, RibbonGallery *gallery = nullptr);
    ~RibbonGalleryControl() override;

    // Null once the gallery is gone.
    RibbonGallery *widget() const;
    void setContentsMargins(int top, int bottom);

    QSize sizeHint() const override;
    bool adjustCurrentSize(bool grow) override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(RibbonGalleryControl)
};

#endif // RIBBONGALLERYCONTROL_H
