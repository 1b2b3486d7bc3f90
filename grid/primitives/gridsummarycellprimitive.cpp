/*
 * Fetches, words and paints the summary values shown in group rows and in the footer. A paint
 * calls updateText(), which reads the value from the model controller's summary and hands it to
 * takeValue(). That words the value and, if it differs from the last one announced, lets receivers
 * of the view's signal change the text, colours and alignment. During a paint the signal is put
 * off to a queued call. Drawing then takes one of two forms: text inside the group row, with or
 * without its caption, or a bordered box.
 */
#include "gridsummaryprimitives.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorkinds_p.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridnumericeditor.h"
#include "gridprimitivehelpers.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include "graphiccontrol.h"
#include "paintinghelpers_p.h"
#include "stylehelper.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <cmath>
#include <utility>

namespace {

// Callers read an invalid QVariant as "no style given". A missing view or grid yields the same, so
// one isValid() test covers all three cases.
QVariant styleValue(GridViewBase *view, int slot)
{
    GridBase *grid = view ? view->grid() : nullptr;
    return grid ? grid->styleSheetProperty(slot) : QVariant();
}

// An untranslated "SUM" with "12" gives "SUM=12". arg() works on the fixed literal alone, so a
// percent sign in a translated word is left as it is.
QString labelled(const char *word, const QString &value)
{
    return GridBase::tr_compatible(word) + QStringLiteral("=%1").arg(value);
}

} // namespace

// The repository may be null. The text then uses the default locale, and a least or greatest value
// falls back on QVariant's own conversion.
QString orv_summaryText(const GridSummary::SummaryValue &value, GridEditorRepository *repository)
{
    // Null both for a missing repository and for one that is not numeric; the lambdas below choose
    // their fallback by it.
    auto *numeric = dynamic_cast<GridNumericEditorRepository *>(repository);
    const QLocale locale = repository ? repository->locale() : QLocale();
    // A total or mean of whole numbers may have a fraction: a column whose
    // decimals the library chose from an integer shows it as its cells do,
    // and a column of numbers held as text (an import's, a formatted one's)
    // shows it with two decimals.
    const auto number = [numeric, &locale](double v) {
        // Without a numeric repository 7.0 reads "7" and 7.5 reads "7.50", given a decimal point
        // in the locale. A NaN is unequal to itself and would pass the fraction test, so
        // isfinite() keeps it at no decimals.
        int decimals = 0;
        if (numeric)
            decimals = numeric->decimalsFor(QVariant(v));
        else if (std::isfinite(v) && v != std::trunc(v))
            decimals = 2;
        return locale.toString(v, 'f', decimals);
    };
    // A least or greatest value reads as its cell does; a number outside a
    // number column (an edit role's, behind a formatted text) as a total does.
    const auto extreme = [&](const char *word) {
        if (!numeric && orv_isNumberType(value.value.metaType()))
            return labelled(word, number(value.value.toDouble()));
        return labelled(word, repository ? repository->valueToText(value.value) : value.value.toString());
    };
    switch (value.type) {
    case GridSummary::Sum:
        return labelled("SUM", number(value.value.toDouble()));
    case GridSummary::Min:
        return extreme("MIN");
    case GridSummary::Max:
        return extreme("MAX");
    case GridSummary::Count:
        // A count carries no label, so five rows read as a plain "5", and QString::number() adds
        // no group separators of the locale.
        return QString::number(value.value.toInt());
    case GridSummary::Avg:
        // Nothing to average shows no number rather than the locale's text for a NaN.
        if (value.count <= 0)
            return labelled("AVG", QString());
        // For an average the value holds the total, and the division happens only here: a total of
        // 10 over a count of 4 gives 2.5.
        return labelled("AVG", number(value.value.toDouble() / value.count));
    // None and any type without a case above give an empty text, for which paintEvent() draws no
    // box.
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// GridSummaryCellPrimitive

bool GridSummaryCellPrimitive::Stamp::operator==(const Stamp &other) const
{
    // The text is compared as well as the value because another editor or locale can word an equal
    // value differently. The scope tells apart groups whose figures happen to match.
    return type == other.type && count == other.count && value == other.value && text == other.text
           && scope == other.scope;
}

GridSummaryCellPrimitive::GridSummaryCellPrimitive(GridSummaryLayoutEngine *engine, GridColumnBase *column,
                                                   GraphicControl *control, GraphicPrimitive *parent)
    : GraphicPrimitive(control, parent), m_engine(engine), m_column(column)
{
}

GridSummaryCellPrimitive::~GridSummaryCellPrimitive()
{
    endLife();
}

GridColumnBase *GridSummaryCellPrimitive::column() const
{
    return m_column.data();
}

int GridSummaryCellPrimitive::rowIndex() const
{
    // An engine without a row layout item gives -1, which is the case for a cell that is not in a
    // group row.
    GridRowLayoutItem *item = m_engine ? m_engine->rowLayoutItem() : nullptr;
    return item ? item->rowIndex() : -1;
}

bool GridSummaryCellPrimitive::isGroupCell() const
{
    // The row layout item is what marks a group cell; without one the cell takes the footer's
    // style slots.
    return m_engine && m_engine->rowLayoutItem();
}

// There are three ways out. A value equal to the last one announced keeps the earlier answer, a
// value met during a paint is shown in its plain wording and announced later, and any other is
// announced at once.
void GridSummaryCellPrimitive::takeValue(const GridSummary::SummaryValue &value, GridModelDataBinding *binding,
                                         const QVariant &scope)
{
    auto *dataColumn = qobject_cast<GridColumn *>(m_column.data());
    const QString text = value.type != GridSummary::None
                             ? orv_summaryText(value, dataColumn ? dataColumn->editorRepository() : nullptr)
                             : QString();
    Stamp stamp;
    stamp.type = int(value.type);
    stamp.count = value.count;
    stamp.value = value.value;
    stamp.text = text;
    stamp.scope = scope;
    // Set ahead of announce(), which reads the summary type from here.
    m_value = value;
    // Say 10 was announced and a paint then met 12: m_stamp still holds 10. If the value is 10
    // again when the queued call runs, only the cleared m_announced stops this test from returning
    // with the text for 12 still in m_text.
    if (m_announced && stamp == m_stamp)
        return;
    GridViewBase *view = m_engine ? m_engine->view() : nullptr;
    if (m_painting) {
        // The receivers may change the model, the columns or the grid: they run after this paint.
        // The text painted now is no receiver's answer, so the queued call announces whatever
        // value is current then, even one equal to the last announced (a filter undone at once).
        m_text = text;
        m_announced = false;
        // One queued call serves however many paints come before it runs. Without a view there is
        // no signal to emit, so nothing is queued.
        if (!m_queued && view) {
            m_queued = true;
            // The timer's context object is the view, which can outlive this cell, so a guarded
            // pointer travels beside the raw one and is tested first.
            QTimer::singleShot(0, view, [this, self = GraphicPrimitivePointer<GridSummaryCellPrimitive>(this)]() {
                if (!self)
                    return;
                // Cleared before updateText(), so that a paint caused by the receivers can queue a
                // further call.
                m_queued = false;
                updateText();
                // The receivers that updateText() reaches may have deleted the cell, so the guard
                // is tested a second time.
                if (self)
                    update();
            });
        }
        return;
    }
    // Stored before the signal goes out, so that a receiver which brings updateText() to run again
    // meets an equal stamp and does not start a second announcement. Nothing may touch a member
    // after announce(), since the cell may be gone by then.
    m_stamp = stamp;
    m_announced = true;
    announce(binding, GridSummary::displayValue(value), text);
}

// An unchanged value is not announced again, so this answer stays in force over later paints.
// While a new announcement waits, takeValue() replaces only the text; the colours and the
// alignment remain those of the last answer.
void GridSummaryCellPrimitive::takeAnswer(const SummaryTextEventArgs &args)
{
    m_text = args.text();
    m_textColor = args.textColor();
    m_backgroundColor = args.backgroundColor();
    m_textAlignment = args.textAlignment();
}

// Transparent stands for "not set". The receiver's colour comes first, then the style sheet's slot
// for a group or footer cell; if neither is set the result is transparent again, and the paint
// methods choose a default.
QColor GridSummaryCellPrimitive::styledColor(const QColor &own, int groupSlot, int footerSlot) const
{
    if (own != QColor(Qt::transparent))
        return own;
    if (GridViewBase *view = m_engine ? m_engine->view() : nullptr) {
        const QVariant value = styleValue(view, isGroupCell() ? groupSlot : footerSlot);
        // A property may be present and still not convert to a colour; it is then passed over like
        // a missing one.
        if (value.isValid() && value.value<QColor>().isValid())
            return value.value<QColor>();
    }
    return own;
}

QColor GridSummaryCellPrimitive::textColor() const
{
    return styledColor(m_textColor, GridStyleSheetInfo::SummaryGroupItemTextColor,
                       GridStyleSheetInfo::SummaryItemTextColor);
}

QColor GridSummaryCellPrimitive::backgroundColor() const
{
    return styledColor(m_backgroundColor, GridStyleSheetInfo::SummaryGroupItemBackgroundColor,
                       GridStyleSheetInfo::SummaryItemBackgroundColor);
}

// Gives two results: the controller through the pointer and the binding as the return value. A
// binding is returned only together with a controller, so callers need to test the binding alone.
// The column must be a GridColumn, as other kinds yield null.
GridModelDataBinding *GridSummaryCellPrimitive::columnBinding(GridModelController **controller) const
{
    GridViewBase *view = m_engine ? m_engine->view() : nullptr;
    *controller = view ? view->modelController() : nullptr;
    auto *dataColumn = qobject_cast<GridColumn *>(m_column.data());
    return *controller && dataColumn ? dataColumn->dataBinding() : nullptr;
}

QPen GridSummaryCellPrimitive::summaryBorderPen() const
{
    // Only what the style sets is changed on this default pen, so the box code can compare the
    // result with QPen() to recognise an unstyled border.
    QPen pen;
    GridViewBase *view = m_engine ? m_engine->view() : nullptr;
    if (!view)
        return pen;
    const bool group = isGroupCell();
    const QVariant style = styleValue(view, group ? GridStyleSheetInfo::SummaryGroupItemBorderStyle
                                                  : GridStyleSheetInfo::SummaryItemBorderStyle);
    if (style.isValid())
        pen.setStyle(borderStyleToPenStyle(style.toInt()));
    const QVariant color = styleValue(view, group ? GridStyleSheetInfo::SummaryGroupItemBorderColor
                                                  : GridStyleSheetInfo::SummaryItemBorderColor);
    if (color.isValid())
        pen.setColor(color.value<QColor>());
    const QVariant size = styleValue(view, group ? GridStyleSheetInfo::SummaryGroupItemBorderSize
                                                 : GridStyleSheetInfo::SummaryItemBorderSize);
    if (size.isValid())
        pen.setWidth(size.toInt());
    return pen;
}

void GridSummaryCellPrimitive::paintEvent(QPainter &painter)
{
    // Makes takeValue() queue its announcement instead of emitting in the middle of a paint. It
    // has to be lowered again afterwards, or the queued call would only queue another one.
    m_painting = true;
    updateText();
    m_painting = false;
    // In a row the cell is painted even with an empty text, since it may still have to show a
    // background or the row's caption.
    if (m_engine && m_engine->isInRow())
        paintInRow(painter);
    else if (!m_text.isEmpty())
        paintBox(painter);
}

void GridSummaryCellPrimitive::paintInRow(QPainter &painter)
{
    GridViewBase *view = m_engine->view();
    GridRowLayoutItem *item = m_engine->rowLayoutItem();
    if (!view || !item)
        return;
    const GridViewOptions &options = view->options();
    const bool selected = item->isRowSelected();
    const int depth = item->row().depth();
    const QPalette palette = options.groupPalette(depth);
    const QColor own = textColor();
    QColor pen = own;
    // Neither a receiver nor the style chose a colour, so the text follows the palette for the
    // group's depth and the row's selection.
    if (own == QColor(Qt::transparent))
        pen = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::BrightText);
    painter.save();
    painter.setPen(pen);
    painter.setFont(orv_scaledFont(options.groupRowFont(-1), options.zoomFactor()));
    QRect r = boundedRect();
    QColor background = backgroundColor();
    if (background != QColor(Qt::transparent)) {
        // On a selected row the fill is thinned so that what lies under it shows through: an alpha
        // of 0.8 with an opacity of 0.5 becomes 0.4.
        if (selected)
            background.setAlphaF(background.alphaF() * options.selectedDecorationOpacity());
        painter.fillRect(r, background);
    }
    // inRowTextStart() works with the same margins, so the two have to change together.
    r.adjust(1, 1, -5, -1);
    if (m_showsCaption) {
        // The caption gets the width the value leaves. In a place 100 wide with a value 30 wide it
        // has 70; the rectangle then moves right by 70 and is 30 wide for the value. A value that
        // fills the place leaves no caption.
        const QRect b = painter.fontMetrics().boundingRect(r, int(m_textAlignment), m_text);
        if (b.width() < r.width()) {
            r.setRight(r.right() - b.width());
            // A value after the caption lies over the end of this cell: the
            // caption stops where the value's text begins, as far from it as
            // from a column's edge.
            GridSummaryCellPrimitive *value = m_engine->captionValue();
            // The text start is counted from where rect() counts, so left() is taken off to get
            // this cell's own coordinates: a start of 200 with left() at 50 limits the caption's
            // right edge to 143. A cell that is itself the caption's value has already given up
            // its width above.
            if (value && value != this)
                r.setRight(qMin(r.right(), value->inRowTextStart(painter.fontMetrics()) - left() - 7));
            QString caption;
            if (auto *groupRow = dynamic_cast<GridGroupRowPrimitive *>(item->groupRow()))
                caption = groupRow->captionText();
            caption = painter.fontMetrics().elidedText(caption, Qt::ElideRight, r.width());
            painter.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter), caption);
            r.moveLeft(r.left() + r.width());
            r.setWidth(b.width());
        }
    }
    painter.drawText(r, int(m_textAlignment), elided(painter.fontMetrics(), r.width()));
    painter.restore();
}

// Tells a caption in another cell how far it may run, as the x position at which this cell's text
// begins, offset by the cell's own position.
int GridSummaryCellPrimitive::inRowTextStart(const QFontMetrics &metrics)
{
    // Fetched as a paint fetches it: a changed value's signal is queued, and
    // its answer repaints this cell, and the caption under it with it.
    const bool painting = std::exchange(m_painting, true);
    updateText();
    // Put back rather than cleared, so that a call made while this cell is painting leaves its
    // flag raised.
    m_painting = painting;
    // The place paintInRow() draws the text in.
    const QRect r = boundedRect().translated(rect().topLeft()).adjusted(1, 1, -5, -1);
    const QString shown = elided(metrics, r.width());
    // With no text to keep clear of, the answer lies just past the end of the place.
    if (shown.isEmpty())
        return r.right() + 1;
    const Qt::Alignment horizontal = m_textAlignment & Qt::AlignHorizontal_Mask;
    // A cell 100 wide at x 0 has its text place from 1 to 94; a right-aligned text 30 wide then
    // starts at 65. An alignment without a horizontal part counts as left, as it does for
    // drawText().
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, horizontal ? horizontal : Qt::AlignLeft,
                                           QSize(metrics.horizontalAdvance(shown), r.height()), r);
    // A column that does not elide can have a text wider than its place, which would start to the
    // left of it.
    return qMax(r.left(), text.left());
}

// A text wider than its place is elided as the column's cells are, never
// cut at the side it is aligned away from.
QString GridSummaryCellPrimitive::elided(const QFontMetrics &metrics, int width) const
{
    // Without a column the text is cut at its right end.
    const Qt::TextElideMode mode = m_column ? m_column->textElideMode() : Qt::ElideRight;
    if (mode == Qt::ElideNone)
        return m_text;
    // In a narrow cell the margins can make the width negative; it then counts as zero.
    return metrics.elidedText(m_text, mode, qMax(0, width));
}

// In a horizontal layout, a text 40 wide with an unstyled border gives 40 + 4 + 2 * (1 + 3) + 1 =
// 53. The box's inset and the margins take 12 of that, which leaves the text 41, one pixel more
// than it needs.
int GridSummaryCellPrimitive::boxWidthHint(const QString &text) const
{
    GridViewBase *view = m_engine ? m_engine->view() : nullptr;
    if (!view || text.isEmpty())
        return 0;
    const QPen pen = summaryBorderPen();
    const int g = pen == QPen() ? 1 : pen.width();
    // The box's inset and the text's margins inside its border, as paintBox() places them.
    const QFontMetrics metrics(view->getColumnFont(m_column.data()));
    return metrics.horizontalAdvance(text) + 4 + 2 * (g + 3) + 1;
}

void GridSummaryCellPrimitive::paintBox(QPainter &painter)
{
    GridViewBase *view = m_engine->view();
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (!view || !layout)
        return;
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    painter.save();
    painter.setFont(view->getColumnFont(m_column.data()));
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    // Four pixels stay free on three sides. The fourth side, the right one in a horizontal layout
    // and the bottom one in a vertical, reaches the cell's edge.
    const QRect f = boundedRect().adjusted(4, 4, horizontal ? 0 : -4, horizontal ? -4 : 0);
    QColor background = backgroundColor();
    if (background == QColor(Qt::transparent)) {
        background = shade.color(QPalette::Current, QPalette::WindowText);
        background.setAlpha(25);
    }
    QColor text = textColor();
    // Only a default colour is checked for legibility; one set by a receiver or by the style sheet
    // is used as it stands.
    if (text == QColor(Qt::transparent)) {
        text = shade.color(QPalette::Current, isGroupCell() ? QPalette::WindowText : QPalette::Dark);
        // The shade's colour is a theme's, the ground under the box the
        // style's: where the one does not read on the other, the text takes
        // the style's text colour, or black or white.
        const QPalette palette = control() ? control()->palette() : view->grid()->palette();
        const QColor ground = groundUnder(painter, f, palette);
        if (ground.isValid()) {
            // The text stands on the translucent background mixed with the ground below it, not on
            // either alone. The default background, at alpha 25 of 255, makes up only about a
            // tenth of the mix.
            const QColor shown = QColor::fromRgb(StyleHelper::blendColors(background.rgb(), ground.rgb(),
                                                                          background.alphaF()));
            text = legibleTextColor(text, shown, { palette.color(QPalette::WindowText), palette.color(QPalette::Text),
                                                   palette.color(QPalette::ButtonText) });
        }
    }
    painter.fillRect(f, background);
    const QPen pen = summaryBorderPen();
    const bool plain = pen == QPen();
    const int g = plain ? 1 : pen.width();
    painter.setPen(text);
    // boxWidthHint() counts on these side margins of g + 3, so a change here has to be made there
    // too.
    const QRect textRect = f.adjusted(g + 3, g + 1, -g - 3, -g - 1);
    painter.drawText(textRect, int(m_textAlignment), elided(painter.fontMetrics(), textRect.width()));
    // With an unstyled border the pen set for the text stays in use, so the frame takes the text's
    // colour.
    if (!plain)
        painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the outline it draws, so the rectangle shrinks by about half the width
    // to keep the frame inside the box. A width of 3 takes 1 from the left and top and 2 from the
    // right and bottom.
    painter.drawRect(f.adjusted(g / 2, g / 2, -(g + 1) / 2, -(g + 1) / 2));
    painter.restore();
}

// The colour the footer's background shows in the middle of the box, drawn
// as the footer draws it, into one pixel with the painter's background (a
// style may erase the footer with it); invalid without a view.
QColor GridSummaryCellPrimitive::groundUnder(const QPainter &painter, const QRect &box, const QPalette &palette) const
{
    // An invalid colour makes paintBox() keep the theme's text colour unchecked.
    if (!m_engine || !m_engine->view() || box.isEmpty())
        return QColor();
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.fill(painter.background().color());
    QPainter drawn(&probe);
    drawn.setBackground(painter.background());
    // Shifts the box's centre onto the only pixel there is: for a centre at (60, 15) everything is
    // drawn 60 to the left and 15 up.
    drawn.translate(-box.center());
    m_engine->paintBackground(drawn, palette, boundedRect());
    drawn.end();
    return probe.pixelColor(0, 0);
}

// The cell does nothing of its own with the mouse. This and the next three handlers pass the event
// to the parent with the point unchanged, and drop it if there is no parent.
void GridSummaryCellPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *e)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseMoveEvent(point, e);
}

void GridSummaryCellPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mousePressEvent(point, e);
}

void GridSummaryCellPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseReleaseEvent(point, e);
}

void GridSummaryCellPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseDoubleClickEvent(point, e);
}

// Not passed to the parent, unlike the mouse events. The menu's position comes from the event, not
// from the point argument.
void GridSummaryCellPrimitive::showContextMenuEvent(const QPoint &, QContextMenuEvent *e)
{
    GridViewBase *view = m_engine ? m_engine->view() : nullptr;
    if (view && !view->options().isSummaryMenuDisabled())
        view->showSummaryContextMenu(e->pos());
}

// A drag that starts on a summary is left to the rows area. The point goes from this cell's
// coordinates to the site's and from there to those of the rows primitive, which expects its own.
GridDragDropObject *GridSummaryCellPrimitive::createDragDropObject(const QPoint &point)
{
    GridViewBase *view = m_engine ? m_engine->view() : nullptr;
    GraphicPrimitive *rows = view && view->layout() ? view->layout()->rowsPrimitive() : nullptr;
    if (!rows)
        return nullptr;
    return rows->createDragDropObject(rows->mapFromSite(mapToSite(point)));
}

// ---------------------------------------------------------------------------
// Group and footer cells

GridTableGroupSummaryCellPrimitive::GridTableGroupSummaryCellPrimitive(GridSummaryLayoutEngine *engine,
                                                                       GridColumnBase *column,
                                                                       GraphicControl *control,
                                                                       GraphicPrimitive *parent)
    : GridSummaryCellPrimitive(engine, column, control, parent)
{
    setId(GridHitInfo::GroupSummaryCell);
}

// The setting is keyed by the group's column and this one, not by the row, so it is not limited to
// the group whose cell was used.
void GridTableGroupSummaryCellPrimitive::setSummaryType(int type)
{
    GridModelController *controller = nullptr;
    GridModelDataBinding *binding = columnBinding(&controller);
    if (!binding)
        return;
    const GridRow row = controller->getGridRow(rowIndex());
    GridModelGroup *group = row.isValid() ? row.modelGroup() : nullptr;
    // Without the group's own binding there is no column to store the setting under, so the call
    // has no effect.
    if (!group || !group->dataBinding)
        return;
    controller->summary()->setGroupSetting(group->dataBinding, binding, binding->summaryRole(),
                                           GridSummary::SummaryType(type));
}

void GridTableGroupSummaryCellPrimitive::updateText()
{
    GridModelController *controller = nullptr;
    GridModelDataBinding *binding = columnBinding(&controller);
    if (!binding)
        return;
    // The engine and the view need no test here: columnBinding() returned a binding, and it does
    // so only if it reached a controller through both.
    const GridRow row = m_engine->view()->getRow(rowIndex());
    GridModelGroup *group = row.isValid() ? row.modelGroup() : nullptr;
    if (!group)
        return;
    // The scope names the group by its row, its place in the list and its value. A cell that comes
    // to show another group with the same figures is thus announced again, as receivers may answer
    // differently for each group.
    takeValue(controller->summary()->getGroupSummaryValue(group, binding), binding,
              QVariant::fromValue(QList<QVariant>{row.rowIndex(), group->listIndex, group->value}));
}

// Returns false if a receiver deleted the cell, and true once the answer has been taken.
bool GridTableGroupSummaryCellPrimitive::announce(GridModelDataBinding *binding, const QVariant &value,
                                                  const QString &text)
{
    GridViewBase *view = m_engine->view();
    const GridRow row = view->getRow(rowIndex());
    GridModelGroup *group = row.isValid() ? row.modelGroup() : nullptr;
    // Receivers get -1 when the group has no column binding.
    const int groupColumn = group && group->dataBinding ? group->dataBinding->column() : -1;
    SummaryGroupTextEventArgs args(binding, m_value.type, value, groupColumn, text);
    const GraphicPrimitivePointer<GridSummaryCellPrimitive> self(this);
    // The arguments live on the stack and are read right after the signal, so a receiver has to be
    // connected directly and must not keep the pointer.
    Q_EMIT view->summaryGroupTextChanging(&args);
    if (!self)
        return false;
    takeAnswer(args);
    return true;
}

void GridTableGroupSummaryCellPrimitive::mouseOverEvent(const QPoint &)
{
    updateHoverHost();
}

void GridTableGroupSummaryCellPrimitive::mouseOutEvent()
{
    updateHoverHost();
}

// Climbs two parents to get from the cell to the row, so a level added between them would need a
// change here.
void GridTableGroupSummaryCellPrimitive::updateHoverHost()
{
    // The row under an in-row cell shows the hover, not the cell.
    if (m_engine && m_engine->isInRow() && parentGP() && parentGP()->parentGP())
        parentGP()->parentGP()->update();
}

GridTableFooterSummaryCellGraphic::GridTableFooterSummaryCellGraphic(GridSummaryLayoutEngine *engine,
                                                                     GridColumnBase *column, GraphicControl *control,
                                                                     GraphicPrimitive *parent)
    : GridSummaryCellPrimitive(engine, column, control, parent)
{
    setId(GridHitInfo::FooterSummaryCell);
}

void GridTableFooterSummaryCellGraphic::setSummaryType(int type)
{
    GridModelController *controller = nullptr;
    // There is no group in a footer, so the column's binding and its summary role are enough to
    // key the setting.
    if (GridModelDataBinding *binding = columnBinding(&controller))
        controller->summary()->setFooterSetting(binding, binding->summaryRole(), GridSummary::SummaryType(type));
}

void GridTableFooterSummaryCellGraphic::updateText()
{
    GridModelController *controller = nullptr;
    // The scope stays empty because there are no groups to tell apart; type, count, value and text
    // alone decide whether the footer's value is announced again.
    if (GridModelDataBinding *binding = columnBinding(&controller))
        takeValue(controller->summary()->getFooterSummaryValue(binding), binding, QVariant());
}

bool GridTableFooterSummaryCellGraphic::announce(GridModelDataBinding *binding, const QVariant &value,
                                                 const QString &text)
{
    SummaryTextEventArgs args(binding, m_value.type, value, text);
    // Taken before the signal, as a receiver may change the columns and delete this cell; the
    // answer is stored only if the guard still holds.
    const GraphicPrimitivePointer<GridSummaryCellPrimitive> self(this);
    Q_EMIT m_engine->view()->summaryFooterTextChanging(&args);
    if (!self)
        return false;
    takeAnswer(args);
    return true;
}
