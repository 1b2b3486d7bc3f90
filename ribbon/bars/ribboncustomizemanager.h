#ifndef RIBBONCUSTOMIZEMANAGER_H
#define RIBBONCUSTOMIZEMANAGER_H

#include "orvaneribbon_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class QAction;
class QIODevice;
class QToolBar;
class IXmlStreamReader;
class IXmlStreamWriter;
class RibbonBar;
class RibbonGroup;
class RibbonPage;
class RibbonCustomizeManagerPrivate;

// The model behind the ribbon's customization: categories of commands, ids
// for saved documents, and the default and working arrangement of the
// pages, groups and quick access bar. Edits change the working state only;
// apply() puts it into the ribbon, clear() drops it. A child of its bar; it
// never deletes the application's pages, groups or actions.
class ORVANE_RIBBON_EXPORT RibbonCustomizeManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonCustomizeManager(RibbonBar *ribbonBar);
    ~RibbonCustomizeManager() override;

    RibbonBar *ribbonBar() const;

    // Categories.
    // Lists only the actions that have an id in this manager (from
    // setActionId, or given one when filed in a category): an action the
    // manager never met is not listed.
    void addAllActionsCategory(const QString &category);
    void addToCategory(const QString &category, QAction *action);
    void addToCategory(const QString &category, QToolBar *toolBar);
    void addToCategory(const QString &category, RibbonPage *page);
    void addToCategory(const QString &category, RibbonGroup *group);
    void removeFromCategory(const QString &category, QAction *action);
    QList<QString> categories() const;
    QList<QAction *> actionsAll() const;
    QList<QAction *> actionsByCategory(const QString &category) const;
    QList<QToolBar *> toolBarsByCategory(const QString &category) const;
    QList<RibbonPage *> pagesByCategory(const QString &category) const;
    QList<RibbonGroup *> groupsByCategory(const QString &category) const;

    // Ids. A saved document finds pages, groups and actions by their ids:
    // the object name where the application set one, otherwise the title
    // (text) with its letters and digits kept and every other character
    // turned into '_'. Give pages, groups and actions object names: an id
    // made from the title no longer matches once the title changes (a
    // translation, a renamed command), and a save warns once for each such
    // object. A document written when ids kept only ASCII letters is still
    // matched by those ids.
    QString actionId(QAction *action) const;
    void setActionId(QAction *action, const QString &id = QString());
    QString pageId(RibbonPage *page) const;
    void setPageId(RibbonPage *page, const QString &id = QString());
    QString groupId(RibbonGroup *group) const;
    void setGroupId(RibbonGroup *group, const QString &id = QString());

    // Default state.
    void setDefaultState();
    void addToolBar(QToolBar *toolBar);
    // Puts the default arrangement (setDefaultState) back into the working
    // state, not yet into the ribbon: reset() the pages and groups,
    // reset(toolBar) that toolbar's commands (the quick access bar's too);
    // apply() shows them, clear() drops them again.
    void reset(QToolBar *toolBar = nullptr);

    // Reading the states; defaultState false reads the working state.
    QList<RibbonPage *> pages(bool defaultState = false) const;
    int pageIndex(RibbonPage *page) const;
    QString pageTitle(RibbonPage *page, bool defaultState = false) const;
    bool isPageVisible(RibbonPage *page, bool defaultState = false) const;
    QList<RibbonGroup *> pageGroups(RibbonPage *page, bool defaultState = false) const;
    QString groupTitle(RibbonGroup *group, bool defaultState = false) const;
    bool isGroupVisible(RibbonGroup *group, bool defaultState = false) const;
    QList<QAction *> actionsGroup(RibbonGroup *group, bool defaultState = false) const;
    // Null entries stand for separators.
    QList<QAction *> actionsToolBar(QToolBar *toolBar, bool defaultState = false) const;
    bool containsAction(QToolBar *toolBar, QAction *action) const;
    bool containsAction(RibbonGroup *group, QAction *action) const;

    // Editing the working state. Pages and groups made here belong to the
    // working state until apply() puts them into the ribbon.
    RibbonPage *createPage(const QString &title, int index = -1);
    void deletePage(RibbonPage *page);
    void movePage(int from, int to);
    void setPageTitle(RibbonPage *page, const QString &title);
    void setPageVisible(RibbonPage *page, bool visible);
    RibbonGroup *createGroup(RibbonPage *page, const QString &title, int index = -1);
    void deleteGroup(RibbonPage *page, int index);
    void moveGroup(RibbonPage *page, int from, int to);
    void setGroupTitle(RibbonGroup *group, const QString &title);
    // Applied to the ribbon, but not part of a saved document (which has no
    // place for a group's visibility): a loaded document shows every group.
    void setGroupVisible(RibbonGroup *group, bool visible);
    void insertAction(RibbonGroup *group, QAction *action, int index);
    void appendActions(RibbonGroup *group, const QList<QAction *> &actions);
    void removeActionAt(RibbonGroup *group, int index);
    void clearActions(RibbonGroup *group);
    // A null action stands for a separator.
    void insertAction(QToolBar *toolBar, QAction *action, int index);
    void removeActionAt(QToolBar *toolBar, int index);

    bool isModified() const;
    void setModified(bool modified);
    void apply();
    void clear();

    // Documents. A refused document leaves the ribbon, the quick access bar
    // and the working state as they were. A loaded one decides the whole
    // arrangement: pages, groups and quick access commands it does not list
    // are left out until reset(), also those an application added after the
    // document was saved; an application that adds them in a new version
    // decides itself whether to load an older document. A document that
    // names pages or groups of the application and finds none of them (one
    // from another program, or saved with titles of another language and no
    // object names) is refused; one whose ribbon part is empty removes every
    // page.
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool saveStateToXML(IXmlStreamWriter *writer);
    bool loadStateFromDevice(QIODevice *device);
    bool loadStateFromXML(IXmlStreamReader *reader);

Q_SIGNALS:
    void changed(bool modified);

private:
    ORV_DECLARE_PRIVATE(RibbonCustomizeManager)
    RibbonCustomizeManagerPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonCustomizeManager)
};

#endif // RIBBONCUSTOMIZEMANAGER_H
