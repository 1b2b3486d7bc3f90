#ifndef WINDOWSUISTYLE_H
#define WINDOWSUISTYLE_H

#include "dcstyle.h"

class WindowsUIStylePrivate;

// The design style of the WindowsUI design document, light or dark.
class ORVANE_STYLE_EXPORT WindowsUIStyle : public DCStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        Light = 0,
        Dark = 1
    };
    Q_ENUM(Theme)

    WindowsUIStyle();
    ~WindowsUIStyle() override;

    // The current theme of the design, whose name contains "Light Theme" or
    // "Dark Theme" (Light for a design with neither); setTheme selects the
    // design's first theme whose name contains the one asked for.
    Theme theme() const;
    void setTheme(Theme theme);

protected:
    explicit WindowsUIStyle(WindowsUIStylePrivate &d);

private:
    Q_DISABLE_COPY(WindowsUIStyle)
};

#endif // WINDOWSUISTYLE_H
