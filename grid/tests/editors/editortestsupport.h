/*
 * Stands in for a grid cell and for a concrete editor, so that tests can drive editor code without
 * a grid. The site answers an editor's questions from plain public fields that a test may set
 * beforehand, and appends the editor's requests to lists to be read afterwards. The editor counts
 * its calls while creating and deleting its own line edit. The two free functions link them: one
 * turns the site's fields into a style option, the other paints an editor with such an option into
 * an image.
 */
#ifndef EDITORTESTSUPPORT_H
#define EDITORTESTSUPPORT_H

#include "grideditorbase.h"
#include "grideditorsite.h"
#include "grideditorstyleoption.h"

#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

// A host that records what editors ask of it.
class TestSite : public GridEditorSite
{
public:
    void invalidate(bool fullyViewUpdate) override { invalidations << fullyViewUpdate; }
    GridModelDataBinding *dataBinding() override { return nullptr; }
    QModelIndex modelIndex() override { return QModelIndex(); }
    QWidget *parent() override { return parentWidget; }
    QRect geometry() override { return rect; }
    bool isEnabled() override { return enabled; }
    bool isSelected() override { return false; }
    void initOption(GridEditorStyleOption &option) override
    {
        option.rect = rect;
        option.font = font;
        option.palette = QApplication::palette();
        option.state = QStyle::State_Enabled;
        option.decorationAlignment = alignment;
        option.direction = Qt::LeftToRight;
    }
    void showHint(const QString &text) override { hints << text; }
    void updateCursor(const QCursor &cursor) override { cursors << cursor.shape(); }
    void linkActivated(const QString &anchor) override { links << anchor; }

    // One entry per invalidate() call, in call order, holding the flag it was given.
    QList<bool> invalidations;
    QStringList hints;
    QList<Qt::CursorShape> cursors;
    QStringList links;
    QWidget *parentWidget = nullptr;
    QRect rect = QRect(0, 0, 200, 24);
    QFont font = QApplication::font();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool enabled = true;
};

// An editor kind whose edit widget is a line edit without any settings, so
// that the base behaviour is seen alone.
class CountingEditor : public GridEditorBase
{
public:
    // The line edit is made without a parent, so an editor destroyed while still editing has to
    // delete it here.
    ~CountingEditor() override { delete widget; }
    void createEditModeContext() override
    {
        ++created;
        widget = new QLineEdit;
        // With the widget as context, the lambda's captured pointer is dropped with the widget.
        // textEdited follows typing but not setText(), so values set by setValueToWidget() are not
        // reported as user edits.
        QObject::connect(widget, &QLineEdit::textEdited, widget,
                         [this](const QString &text) { editingValueUpdated(text); });
        repositoryUpdated();
    }
    void destroyEditModeContext() override
    {
        ++destroyed;
        delete widget;
        // Keeps the destructor from deleting twice and lets setValueToWidget() return early.
        widget = nullptr;
    }
    void setValueToWidget(const QVariant &value) override
    {
        if (!widget)
            return;
        GridEditorUpdateContextGuard guard(this);
        widget->setText(value.toString());
    }
    void updateContext(const QVariant &value) override
    {
        GridEditorUpdateContextGuard guard(this);
        if (isEditMode())
            setValueToWidget(value);
        GridEditorBase::updateContext(value);
    }
    void repositoryUpdated() override { ++updates; }
    QWidget *getCellWidget() override { return widget; }

    using GridEditorBase::editingValueUpdated;
    using GridEditorBase::setContextModified;

    QLineEdit *widget = nullptr;
    int created = 0;
    int destroyed = 0;
    int updates = 0;
};

// The option a cell of the test site gives.
inline GridEditorStyleOption siteOption(TestSite &site)
{
    GridEditorStyleOption option;
    site.initOption(option);
    return option;
}

// Paints an editor into a white image of the option's size.
inline QImage paintEditor(GridEditor *editor, const GridEditorStyleOption &option)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this two paints could not be compared.
    image.fill(Qt::white);
    QPainter painter(&image);
    editor->paintEvent(painter, option);
    return image;
}

#endif // EDITORTESTSUPPORT_H
