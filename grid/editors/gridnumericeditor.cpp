#include "gridnumericeditor.h"

#include "grideditorbase_p.h"
#include "grideditorrepository_p.h"
#include "grideditorkinds_p.h"
#include "gridprogressbar.h"
#include "numberreading_p.h"

#include <QtCore/QLocale>
#include <QtCore/QtMath>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QValidator>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionProgressBar>

#include "gridviewbase.h"
#include "gridbase.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

GridNumericEditorRepository::GridNumericEditorRepository()
    : m_maximum(double(FLT_MAX))
    , m_minimum(-double(FLT_MAX))
    , m_decimals(2)
    , m_singleStep(1.0)
    , m_wrapping(false)
{
    setDefaultDisplayValue(QVariant(int(0)));
    setDefaultEditValue(QVariant(int(0)));
}

GridNumericEditorRepository::~GridNumericEditorRepository() = default;

GridEditor *GridNumericEditorRepository::createEditor() { return new GridNumericEditor; }

void GridNumericEditorRepository::setMaximum(double maximum)
{
    m_maximum = maximum;
    changed();
}

void GridNumericEditorRepository::setMinimum(double minimum)
{
    m_minimum = minimum;
    changed();
}

void GridNumericEditorRepository::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    changed();
}

void GridNumericEditorRepository::getRange(double &minimum, double &maximum) const
{
    minimum = m_minimum;
    maximum = m_maximum;
}

void GridNumericEditorRepository::setPrefix(const QString &prefix)
{
    m_prefix = prefix;
    changed();
}

void GridNumericEditorRepository::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    changed();
}

void GridNumericEditorRepository::setDecimals(int decimals)
{
    m_decimals = decimals;
    m_automaticDecimals = false;
    changed();
}

int GridNumericEditorRepository::decimalsFor(const QVariant &value) const
{
    if (!m_automaticDecimals || value.userType() != QMetaType::Double)
        return m_decimals;
    const double v = value.toDouble();
    return std::isfinite(v) && v != std::trunc(v) ? qMax(m_decimals, 2) : m_decimals;
}

void GridEditorKindsPrivate::setAutomaticDecimals(GridNumericEditorRepository *repository, int decimals)
{
    repository->setDecimals(decimals);
    repository->m_automaticDecimals = true;
}

void GridNumericEditorRepository::setSingleStep(double step)
{
    m_singleStep = step;
    changed();
}

void GridNumericEditorRepository::setWrapping(bool wrapping)
{
    m_wrapping = wrapping;
    changed();
}

QString GridNumericEditorRepository::convertToText(const QVariant &value)
{
    // A database's NULL of a number type is no zero.
    if (value.isNull())
        return QString();
    QString number;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        const int decimals = decimalsFor(value);
        if (decimals != m_decimals) {
            // Up to two places: 12.754 shows 12.75, 3.5 shows 3.5.
            number = locale().toString(v, 'f', decimals);
            const QString point = locale().decimalPoint();
            if (number.contains(point)) {
                while (number.endsWith(QLatin1Char('0')))
                    number.chop(1);
                if (number.endsWith(point))
                    number.chop(point.size());
            }
        } else {
            number = locale().toString(v, 'f', m_decimals);
        }
        break;
    }
    default:
        number = orv_plainValueText(value, locale());
        break;
    }
    // One multi-argument fill: a marker such as "%2" inside the prefix or the
    // number stays literal instead of being replaced by a later argument.
    return QStringLiteral("%1%2%3").arg(m_prefix, number, m_suffix);
}

GridProgressEditorRepository::GridProgressEditorRepository()
    : m_textVisible(true)
    , m_dialEdit(false)
{
    setRange(0.0, 100.0);
    setDefaultDisplayValue(QVariant(double(0.0)));
    setDefaultEditValue(QVariant(double(0.0)));
}

GridProgressEditorRepository::~GridProgressEditorRepository() = default;

GridEditor *GridProgressEditorRepository::createEditor() { return new GridProgressEditor; }

void GridProgressEditorRepository::setTextVisible(bool visible)
{
    m_textVisible = visible;
    changed();
}

void GridProgressEditorRepository::setDialEdit(bool dial)
{
    m_dialEdit = dial;
    changed();
}

namespace {

// Takes any number typed, so that one outside the column's range reaches the
// editor's validation instead of being cut by the spin box key by key; the
// arrow keys and the wheel still step within the column's range.
class GridNumericSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    void setStepRange(double minimum, double maximum)
    {
        m_stepMinimum = minimum;
        m_stepMaximum = maximum;
    }

    void stepBy(int steps) override
    {
        // A step stops at the end it heads for, or wraps from it; a value
        // loaded beyond that end stays where it is.
        const double current = value();
        double next = current + singleStep() * steps;
        if (steps > 0 && next > m_stepMaximum)
            next = wrapping() && current >= m_stepMaximum ? m_stepMinimum : qMax(current, m_stepMaximum);
        else if (steps < 0 && next < m_stepMinimum)
            next = wrapping() && current <= m_stepMinimum ? m_stepMaximum : qMin(current, m_stepMinimum);
        setValue(next);
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        if (isReadOnly())
            return StepNone;
        if (wrapping())
            return StepUpEnabled | StepDownEnabled;
        StepEnabled enabled = StepNone;
        if (value() < m_stepMaximum)
            enabled |= StepUpEnabled;
        if (value() > m_stepMinimum)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    double m_stepMinimum = -double(FLT_MAX);
    double m_stepMaximum = double(FLT_MAX);
};

} // namespace

GridNumericEditor::GridNumericEditor()
    : m_spinBox(nullptr)
{
}

GridNumericEditor::~GridNumericEditor()
{
    orv_retireEditWidget(std::exchange(m_spinBox, nullptr), this);
}

void GridNumericEditor::createEditModeContext()
{
    m_spinBox = new GridNumericSpinBox(site() ? site()->parent() : nullptr);
    connect(m_spinBox, &QDoubleSpinBox::valueChanged, this, &GridNumericEditor::valueChanged);
    if (auto *line = m_spinBox->findChild<QLineEdit *>())
        connect(line, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    repositoryUpdated();
}

void GridNumericEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_spinBox, nullptr), this);
    m_loaded = QVariant();
}

void GridNumericEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    if (isEditMode())
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

QWidget *GridNumericEditor::getCellWidget() { return m_spinBox; }

void GridNumericEditor::applyRange()
{
    auto *repository = qobject_cast<GridNumericEditorRepository *>(editorRepository());
    if (!m_spinBox || !repository)
        return;
    static_cast<GridNumericSpinBox *>(m_spinBox)->setStepRange(repository->minimum(), repository->maximum());
    // The widget takes at least the default range whatever the column's, and
    // a loaded value beyond both: it shows a value as it is and never clamps
    // what is typed. validate() refuses what lies outside the column's range.
    double minimum = qMin(repository->minimum(), -double(FLT_MAX));
    double maximum = qMax(repository->maximum(), double(FLT_MAX));
    bool ok = false;
    // A number held as text may be written in the editor's locale ("2,49" under a German one).
    const double loaded = orv_numberFromValue(m_loaded, m_spinBox->locale(), &ok);
    if (m_loaded.isValid() && ok && !std::isnan(loaded)) {
        minimum = qMin(minimum, loaded);
        maximum = qMax(maximum, loaded);
    }
    if (m_spinBox->maximum() != maximum)
        m_spinBox->setMaximum(maximum);
    if (m_spinBox->minimum() != minimum)
        m_spinBox->setMinimum(minimum);
}

bool GridNumericEditor::validate()
{
    auto *repository = qobject_cast<GridNumericEditorRepository *>(editorRepository());
    // Only a value the user changed is checked: one loaded out of range is shown and kept as it is.
    if (repository && isEditMode() && !isValidated()) {
        bool ok = false;
        const double value = getEditingValue().toDouble(&ok);
        // The column's validator judges the number as plain text in its locale
        // ("7,5" under a German one), not the spin box's formatted text.
        if (const QValidator *validator = repository->validator(); validator && ok) {
            QLocale locale = validator->locale();
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            QString text = locale.toString(value, 'f', QLocale::FloatingPointShortest);
            if (!orv_validatorAccepts(validator, text)) {
                orv_showValidatorHint(site());
                return false;
            }
        }
        if (ok && !std::isnan(value) && (value < repository->minimum() || value > repository->maximum())) {
            if (site()) {
                site()->showHint(QStringLiteral("%1: %2 \u2026 %3")
                                     .arg(GridBase::tr_compatible("Validation Error"),
                                          repository->valueToText(repository->minimum()),
                                          repository->valueToText(repository->maximum())));
            }
            return false;
        }
    }
    return GridEditorBase::validate();
}

void GridNumericEditor::setValueToWidget(const QVariant &value)
{
    if (!m_spinBox)
        return;
    GridEditorUpdateContextGuard guard(this);
    m_loaded = value;
    m_typed = false;
    applyRange();
    applyDecimals();
    bool ok = false;
    const double v = orv_numberFromValue(value, m_spinBox->locale(), &ok);
    const double current = m_spinBox->value();
    if (std::isnan(v) || std::isnan(current) || v != current) {
        OrvUpdatesDisabler updates(m_spinBox);
        m_spinBox->setValue(v);
    }
    m_loadedShown = m_spinBox->value();
}

void GridNumericEditor::applyDecimals()
{
    auto *repository = qobject_cast<GridNumericEditorRepository *>(editorRepository());
    if (!m_spinBox || !repository)
        return;
    const int decimals = repository->decimalsFor(m_loaded);
    if (m_spinBox->decimals() != decimals)
        m_spinBox->setDecimals(decimals);
}

void GridNumericEditor::repositoryUpdated()
{
    auto *repository = qobject_cast<GridNumericEditorRepository *>(editorRepository());
    if (!m_spinBox || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    const GridEditorStyleOption option = orv_siteOption(site());
    m_spinBox->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    applyRange();
    if (m_spinBox->prefix() != repository->prefix())
        m_spinBox->setPrefix(repository->prefix());
    if (m_spinBox->suffix() != repository->suffix())
        m_spinBox->setSuffix(repository->suffix());
    applyDecimals();
    if (m_spinBox->singleStep() != repository->singleStep())
        m_spinBox->setSingleStep(repository->singleStep());
    if (m_spinBox->wrapping() != repository->wrapping())
        m_spinBox->setWrapping(repository->wrapping());
    if (repository->validator() && m_spinBox->findChild<QLineEdit *>())
        m_spinBox->findChild<QLineEdit *>()->setValidator(repository->validator());
    if (m_spinBox->alignment() != option.decorationAlignment)
        m_spinBox->setAlignment(option.decorationAlignment);
}

void GridNumericEditor::valueChanged(double value)
{
    // The spin box tells its value again on Enter: while it still shows the
    // loaded value, rounded to its decimals, that value is what stays, as
    // the model holds it. An empty value shows as 0: a 0 typed over it is
    // the user's.
    bool number = false;
    orv_numberFromValue(m_loaded, m_spinBox ? m_spinBox->locale() : QLocale(), &number);
    const bool loaded = !std::isnan(value) && value == m_loadedShown && (number || !m_typed);
    editingValueUpdated(loaded ? m_loaded : QVariant(value));
}

void GridNumericEditor::focusInEvent(QFocusEvent *e)
{
    if (e && e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_spinBox && editorRepository() && editorRepository()->autoSelect())
        m_spinBox->selectAll();
}

GridProgressEditor::GridProgressEditor()
    : m_bar(nullptr)
{
}

GridProgressEditor::~GridProgressEditor()
{
    orv_retireEditWidget(std::exchange(m_bar, nullptr), this);
}

QWidget *GridProgressEditor::getCellWidget()
{
    // Outside edit mode the cell is painted without a widget.
    if (!isEditMode())
        return nullptr;
    if (!m_bar) {
        createEditModeContext();
        setValueToWidget(getContextValue());
        applyEditField();
    }
    return m_bar;
}

void GridProgressEditor::applyEditField()
{
    if (!m_bar)
        return;
    auto *repository = qobject_cast<GridProgressEditorRepository *>(editorRepository());
    if (!isEditMode())
        m_bar->setEditFieldKind(GridProgressBar::emNone);
    else
        m_bar->setEditFieldKind(repository && repository->isDialEdit() ? GridProgressBar::emDial
                                                                        : GridProgressBar::emSpinBox);
}

namespace {

// The bar works in ints, in edit mode and when it is painted alike: a number
// beyond their range stands at its end instead of wrapping round.
int progressInt(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

// The range a progress cell shows. One that ints hold is given to the bar as
// it is; a wider one is mapped onto 0..MappedSteps, so that the bar shows the
// value's true fraction of the range, computed in real numbers.
struct ProgressRange
{
    static constexpr int MappedSteps = 1000000000;
    double minimum = 0;
    double maximum = 100;
    bool mapped = false;

    explicit ProgressRange(const GridProgressEditorRepository *repository)
    {
        if (repository) {
            minimum = std::isnan(repository->minimum()) ? 0.0 : repository->minimum();
            maximum = std::isnan(repository->maximum()) ? minimum : qMax(minimum, repository->maximum());
        }
        const auto fits = [](double v) {
            const double r = std::round(v);
            return r >= double(INT_MIN) && r <= double(INT_MAX);
        };
        mapped = !fits(minimum) || !fits(maximum);
    }
    int intMinimum() const { return mapped ? 0 : progressInt(minimum); }
    int intMaximum() const { return mapped ? MappedSteps : qMax(intMinimum(), progressInt(maximum)); }
    // The value's place in the range, 0 at the minimum and 1 at the maximum.
    double fraction(double value) const
    {
        const double span = maximum - minimum;
        if (std::isnan(value))
            return 0.0;
        if (!(span > 0))
            return 1.0;
        const double f = (value - minimum) / span;
        return std::isnan(f) ? 0.0 : qBound(0.0, f, 1.0);
    }
    int toInt(double value) const
    {
        if (!mapped)
            return qBound(intMinimum(), progressInt(value), intMaximum());
        return int(std::lround(fraction(value) * MappedSteps));
    }
    QVariant fromInt(int value) const
    {
        if (!mapped)
            return QVariant(value);
        return QVariant(std::round(minimum + (maximum - minimum) * (double(value) / MappedSteps)));
    }
    int percent(double value) const
    {
        if (!(maximum > minimum))
            return 100;
        // The small addend keeps an exact quarter from reading 24 after rounding.
        return int(std::floor(fraction(value) * 100.0 + 1e-9));
    }
};

// The steps of a painted bar.
constexpr int PaintSteps = 10000;

} // namespace

int GridProgressEditor::boundedValue(const QVariant &value) const
{
    const ProgressRange range(qobject_cast<GridProgressEditorRepository *>(editorRepository()));
    return range.toInt(value.toDouble());
}

void GridProgressEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    auto *repository = qobject_cast<GridProgressEditorRepository *>(editorRepository());
    GridViewBase *view = repository ? repository->view() : nullptr;
    QWidget *widget = view ? static_cast<QWidget *>(view->grid()) : nullptr;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionProgressBar bar;
    bar.direction = option.direction;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    bar.state = (option.state & QStyle::State_Enabled) | QStyle::State_Horizontal;
    bar.rect = option.rect.adjusted(1, 1, -1, -1);
    const ProgressRange range(repository);
    const double value = getContextValue().toDouble();
    // The style is given the value's exact fraction of the range, in steps
    // finer than any bar is wide: whole numbers of a narrow range (0..1)
    // would fill the bar by halves.
    bar.minimum = 0;
    bar.maximum = PaintSteps;
    bar.progress = int(std::lround(range.fraction(value) * PaintSteps));
    bar.textVisible = !repository || repository->isTextVisible();
    bar.textAlignment = Qt::AlignCenter;
    bar.text = QString::number(range.percent(value)) + QLatin1Char('%');
    if (bar.rect.isEmpty())
        return;
    // A column shows few distinct bars: the style draws each look once, later
    // cells copy it. The key holds everything drawn, the text included.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("orv-progress-%1-%2x%3-%4-%5-%6-%7-")
                            .arg(quintptr(style))
                            .arg(bar.rect.width())
                            .arg(bar.rect.height())
                            .arg(bar.progress)
                            .arg(int(bar.state) | (bar.textVisible ? 0x40000000 : 0) | (int(bar.direction) << 28))
                            .arg(bar.palette.cacheKey())
                            .arg(ratio)
                        + painter.font().key() + QLatin1Char('-') + (bar.textVisible ? bar.text : QString());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(bar.rect.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter cached(&pixmap);
        cached.setFont(painter.font());
        QStyleOptionProgressBar local = bar;
        local.rect = QRect(QPoint(0, 0), bar.rect.size());
        style->drawControl(QStyle::CE_ProgressBar, &local, &cached, widget);
        cached.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(bar.rect.topLeft(), pixmap);
}

void GridProgressEditor::createEditModeContext()
{
    m_bar = new GridProgressBar(site() ? site()->parent() : nullptr);
    m_bar->setProperty("_q_no_animation", true);
    connect(m_bar, &QProgressBar::valueChanged, this, &GridProgressEditor::valueChanged);
    repositoryUpdated();
}

void GridProgressEditor::destroyEditModeContext()
{
    orv_retireEditWidget(std::exchange(m_bar, nullptr), this);
}

void GridProgressEditor::setEditMode(bool mode)
{
    // The bar, once made, is kept: edit mode only changes its edit field.
    if (orv_d_ptr->editMode != mode)
        orv_d_ptr->contextModified = false;
    orv_d_ptr->editMode = mode;
    getCellWidget();
    applyEditField();
}

void GridProgressEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridProgressEditor::setValueToWidget(const QVariant &value)
{
    if (!m_bar)
        return;
    GridEditorUpdateContextGuard guard(this);
    const int v = ProgressRange(qobject_cast<GridProgressEditorRepository *>(editorRepository())).toInt(value.toDouble());
    if (v != m_bar->value()) {
        OrvUpdatesDisabler updates(m_bar);
        m_bar->setValue(m_bar->bound(v));
    }
}

void GridProgressEditor::repositoryUpdated()
{
    auto *repository = qobject_cast<GridProgressEditorRepository *>(editorRepository());
    if (!m_bar || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    m_bar->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    const ProgressRange range(repository);
    if (m_bar->minimum() != range.intMinimum() || m_bar->maximum() != range.intMaximum())
        m_bar->setRange(range.intMinimum(), range.intMaximum());
    if (m_bar->isTextVisible() != repository->isTextVisible())
        m_bar->setTextVisible(repository->isTextVisible());
    if (m_bar->singleStep() != repository->singleStep())
        m_bar->setSingleStep(repository->singleStep());
    if (m_bar->wrapping() != repository->wrapping())
        m_bar->setWrapping(repository->wrapping());
}

void GridProgressEditor::valueChanged(int value)
{
    const ProgressRange range(qobject_cast<GridProgressEditorRepository *>(editorRepository()));
    QVariant edited = range.fromInt(value);
    // The bar steps in whole numbers; a column of doubles is written doubles,
    // not integers.
    const QMetaType type = getContextValue().metaType();
    if ((type.id() == QMetaType::Double || type.id() == QMetaType::Float) && edited.metaType() != type)
        edited.convert(type);
    editingValueUpdated(edited);
}
