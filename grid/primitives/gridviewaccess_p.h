// Not part of the public API; may change.
//
// View state that the cells read and set. Each accessor uses the view's own
// member when the view class offers it, and a neutral answer otherwise, so
// that the primitives do not depend on the order in which the view grows.
#ifndef GRIDVIEWACCESS_P_H
#define GRIDVIEWACCESS_P_H

#include "gridbase.h"
#include "gridprimitivehelpers.h"
#include "gridviewbase.h"

#include <QtWidgets/QStyle>

#include <type_traits>
#include <utility>

namespace OrvGridViewAccess {

template <typename T, typename = void>
struct HasEditorStartedMarker : std::false_type
{
};
template <typename T>
struct HasEditorStartedMarker<T, std::void_t<decltype(std::declval<T &>().setEditorStartedMarker(true)),
                                             decltype(std::declval<const T &>().isEditorStartedMarker())>>
    : std::true_type
{
};

template <typename T, typename = void>
struct HasKeepSelection : std::false_type
{
};
template <typename T>
struct HasKeepSelection<T, std::void_t<decltype(std::declval<T &>().setKeepSelection(true))>> : std::true_type
{
};

template <typename T, typename = void>
struct HasApplyingStates : std::false_type
{
};
template <typename T>
struct HasApplyingStates<T, std::void_t<decltype(std::declval<const T &>().applyingStates())>> : std::true_type
{
};

template <typename T, typename = void>
struct HasTreeIndentation : std::false_type
{
};
template <typename T>
struct HasTreeIndentation<T, std::void_t<decltype(std::declval<const T &>().treeIndentation())>> : std::true_type
{
};

template <typename T, typename = void>
struct HasShowNewRowEditor : std::false_type
{
};
template <typename T>
struct HasShowNewRowEditor<T, std::void_t<decltype(std::declval<T &>().showNewRowEditor())>> : std::true_type
{
};

template <typename T = GridViewBase>
void setEditorStartedMarker(T *view, bool started)
{
    if constexpr (HasEditorStartedMarker<T>::value)
        view->setEditorStartedMarker(started);
    else
        (void)view, (void)started;
}

template <typename T = GridViewBase>
void setKeepSelection(T *view, bool keep)
{
    if constexpr (HasKeepSelection<T>::value)
        view->setKeepSelection(keep);
    else
        (void)view, (void)keep;
}

// Non-zero while the view applies a change of its model or its states.
template <typename T = GridViewBase>
int applyingStates(const T *view)
{
    if constexpr (HasApplyingStates<T>::value)
        return int(view->applyingStates());
    else
        return view->isUpdating() ? 1 : 0;
}

// The tree indentation step of a tree view (the style's tree indentation), 0 for other views.
template <typename T = GridViewBase>
int treeIndentation(const T *view)
{
    if constexpr (HasTreeIndentation<T>::value) {
        return view->treeIndentation();
    } else {
        if (!view || !orv_isTreeGrid(view) || !view->grid())
            return 0;
        QWidget *grid = view->grid();
        return grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, grid);
    }
}

template <typename T = GridViewBase>
bool showNewRowEditor(T *view)
{
    if constexpr (HasShowNewRowEditor<T>::value)
        return view->showNewRowEditor();
    else
        return (void)view, false;
}

} // namespace OrvGridViewAccess

#endif // GRIDVIEWACCESS_P_H
