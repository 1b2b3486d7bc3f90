/*
 * Lays out a button caption in a text document that serves both measuring and painting, and hands
 * the finished document to the style to draw. Events only mark the document stale; the next size
 * hint or paint rebuilds it, and a rebuild also discards the cached measurement. Because both uses
 * share one document, measuring has to put back the text width it found. The page panel and the
 * separator keep no state of their own and rely on the style and on QFrame.
 */
#include "ribbonbackstagewidgets.h"

#include "backstagebuttonstyleoption.h"
#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QtMath>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <QtWidgets/QStyleOption>

class RibbonBackstageButtonPrivate
{
public:
    ORV_DECLARE_PUBLIC(RibbonBackstageButton)
    explicit RibbonBackstageButtonPrivate(RibbonBackstageButton *button)
        : orv_q_ptr(button)
        , m_document(new QTextDocument(button))
    {
    }

    void updateDocument();
    QSize textSize();
    int lineCount();
    int iconExtent(const QStyleOptionToolButton &option) const;

    RibbonBackstageButton *orv_q_ptr;
    bool m_tabStyle = false;
    // Starts true so that the first measurement or paint fills the document.
    bool m_dirty = true;
    // Owned by the button as a QObject child, so the private class does not delete it.
    QTextDocument *m_document;
    // The caption's size as measured for the size hint.
    QSize m_measured;
};

// Returns early when neither an event nor a changed text calls for work, which makes it cheap to
// call before every use.
void RibbonBackstageButtonPrivate::updateDocument()
{
    RibbonBackstageButton &q = orv_p();
    // A new text sends no event: it is told from the one laid out.
    if (!m_dirty && m_document->toPlainText() == q.text())
        return;
    QStyleOptionToolButton option;
    q.initStyleOption(&option);
    m_document->setPlainText(option.text);
    m_document->setDefaultFont(option.font);
    QTextOption textOption = m_document->defaultTextOption();
    textOption.setWrapMode(QTextOption::WordWrap);
    // The left flag is cleared first, since two horizontal flags at once would leave the alignment
    // ambiguous.
    textOption.setAlignment((textOption.alignment() & ~Qt::AlignLeft) | Qt::AlignHCenter | Qt::AlignTop);
    m_document->setDefaultTextOption(textOption);
    m_document->setDocumentMargin(0);
    m_dirty = false;
    // A default QSize is invalid, which textSize() reads as not yet measured.
    m_measured = QSize();
}

QSize RibbonBackstageButtonPrivate::textSize()
{
    updateDocument();
    if (m_measured.isValid())
        return m_measured;
    // Measured at a width of its own, not at the one the last painting
    // left (the button's, less the style's margins): a caption measured
    // there comes out that wide again, and the button never gets the room
    // its longest word needs. The caption takes two lines where that makes
    // it narrower, and no line is narrower than its longest word.
    const qreal painted = m_document->textWidth();
    const QFontMetricsF fm(m_document->defaultFont());
    qreal longest = 0;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = m_document->toPlainText().split(spaces, Qt::SkipEmptyParts);
    for (const QString &word : words)
        longest = qMax(longest, fm.horizontalAdvance(word));
    m_document->setTextWidth(-1);
    const qreal ideal = m_document->idealWidth();
    // With a longest word of 60 and a one-line width of 160 the document wraps at 80; with a
    // one-line width of 100 half would be 50, so the word's 60 wins.
    m_document->setTextWidth(qCeil(qMax(longest, ideal / 2)));
    const QSizeF size = m_document->size();
    m_measured = QSize(qCeil(qMax(size.width(), longest)), qCeil(size.height()));
    // The painted layout uses the same document, so its width is restored before returning.
    m_document->setTextWidth(painted);
    return m_measured;
}

// Derived from heights: a caption 32 high in a font 16 high gives 2. A font without height gives 0
// rather than a division by zero.
int RibbonBackstageButtonPrivate::lineCount()
{
    const int fontHeight = orv_p().fontMetrics().height();
    return fontHeight > 0 ? textSize().height() / fontHeight : 0;
}

// A button without an icon still reserves the style's large icon size; otherwise the width the
// icon can really supply is scaled for the screen.
int RibbonBackstageButtonPrivate::iconExtent(const QStyleOptionToolButton &option) const
{
    const RibbonBackstageButton &q = orv_p();
    if (option.icon.isNull())
        return q.style()->pixelMetric(QStyle::PM_LargeIconSize, &option, &q);
    return CommonStylePrivate::dpiScaled(option.icon.actualSize(option.iconSize).width(), &q);
}

RibbonBackstageButton::RibbonBackstageButton(QWidget *parent)
    : QToolButton(parent)
    , orv_d_ptr(new RibbonBackstageButtonPrivate(this))
{
}

RibbonBackstageButton::~RibbonBackstageButton()
{
    delete orv_d_ptr;
}

bool RibbonBackstageButton::tabStyle() const
{
    return orv_d().m_tabStyle;
}

void RibbonBackstageButton::setTabStyle(bool tabStyle)
{
    orv_d().m_tabStyle = tabStyle;
    // A repaint is enough, as the size hint does not depend on the tab look.
    update();
}

QSize RibbonBackstageButton::sizeHint() const
{
    auto &d = const_cast<RibbonBackstageButtonPrivate &>(orv_d());
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const Qt::ToolButtonStyle buttonStyle = toolButtonStyle();
    // The wrapped caption matters just for these two styles; others keep Qt's own hint.
    if (buttonStyle != Qt::ToolButtonTextUnderIcon && buttonStyle != Qt::ToolButtonTextOnly)
        return QToolButton::sizeHint();
    QSize text = d.textSize();
    // A one-line caption keeps room for a second line.
    if (d.lineCount() == 1)
        text.rheight() *= 2;
    // The style draws the caption inside a margin at either side.
    text.rwidth() += 2 * CommonStylePrivate::dpiScaled(2, this);
    if (buttonStyle == Qt::ToolButtonTextUnderIcon) {
        const int icon = d.iconExtent(option);
        // With a font height of 16, one line doubled to 32 and an icon of 32, the height is 8 + 32
        // + 32 = 72.
        return QSize(qMax(icon, text.width()), option.fontMetrics.height() / 2 + text.height() + icon);
    }
    // Without an icon the height still includes a large icon's extent, so text-only buttons keep a
    // comparable height.
    const int icon = style()->pixelMetric(QStyle::PM_LargeIconSize, &option, this);
    return QSize(text.width(), option.fontMetrics.height() / 2 + text.height() + icon);
}

QSize RibbonBackstageButton::minimumSizeHint() const
{
    // Equal to the hint, so a layout does not squeeze the caption below its measured size.
    return sizeHint();
}

bool RibbonBackstageButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (orv_d_ptr != nullptr)
            orv_d().m_dirty = true;
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}

void RibbonBackstageButton::paintEvent(QPaintEvent *)
{
    RibbonBackstageButtonPrivate &d = orv_d();
    d.updateDocument();
    QPainter painter(this);
    BackstageButtonStyleOption option;
    initStyleOption(&option);
    const int extent = d.iconExtent(option);
    // The extent is a width, used for both sides to give the style a square.
    option.iconSize = QSize(extent, extent);
    option.flat = d.m_tabStyle;
    // The style gets a pointer to the live document, not a copy, and may set its text width while
    // drawing.
    option.document = d.m_document;
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &option, &painter,
                                this);
}

RibbonBackstagePage::RibbonBackstagePage(QWidget *parent)
    : QWidget(parent)
{
}

void RibbonBackstagePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    // Assigned rather than added, so the enabled, focus and hover flags gathered by initFrom() are
    // dropped and the panel looks the same in each state.
    option.state = QStyle::State_Sunken;
    option.lineWidth = 1;
    option.midLineWidth = 1;
    option.frameShape = QFrame::StyledPanel;
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

RibbonBackstageSeparator::RibbonBackstageSeparator(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_MouseNoMask);
    setFrameStyle(QFrame::VLine | QFrame::Sunken);
}

Qt::Orientation RibbonBackstageSeparator::orientation() const
{
    // The frame shape is the sole store of the orientation; a shape other than HLine reads as
    // vertical.
    return frameShape() == QFrame::HLine ? Qt::Horizontal : Qt::Vertical;
}

void RibbonBackstageSeparator::setOrientation(Qt::Orientation orientation)
{
    // Changes the shape alone, so the sunken shadow set in the constructor stays.
    setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
}
