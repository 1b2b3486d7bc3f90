#ifndef TEXTLINKBUTTON_H
#define TEXTLINKBUTTON_H

#include "orvanebase_global.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

// A text button drawn as a link: "[text]" in bold, or in web style the bare
// text underlined with a hand cursor. It only emits clicked(); it opens
// nothing itself.
class ORVANE_BASE_EXPORT TextLinkButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TextLinkButton(QWidget *parent = nullptr);
    ~TextLinkButton() override;

    bool isWebStyle() const;
    void setWebStyle(bool webStyle);
    void setTextColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    QString paintText() const;
    QFont paintFont() const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_webStyle = false;
};

// A combo box drawn as its current text only, optionally in quotes and
// underlined with a hand cursor.
class ORVANE_BASE_EXPORT TextLinkComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TextLinkComboBox(QWidget *parent = nullptr);
    ~TextLinkComboBox() override;

    bool useQuotes() const;
    void setUseQuotes(bool use);
    void setTextColor(const QColor &color);
    QString paintText() const;

    QSize sizeHint() const override;
    // The popup is at least as wide as the link, up to 250 pixels.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont paintFont() const;
    bool m_useQuotes = false;
};

#endif // TEXTLINKBUTTON_H
