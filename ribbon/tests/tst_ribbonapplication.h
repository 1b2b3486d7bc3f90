#ifndef TST_RIBBONAPPLICATION_H
#define TST_RIBBONAPPLICATION_H

#include <QtCore/QObject>

// Applications as developers write them on the ribbon (a word processor, a
// monitoring dashboard, an office program that customizes its ribbon, a
// document editor with a backstage, a table program), used by keyboard, by
// mouse and by both together.
class tst_RibbonApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void keyboardOnly();
    void clickThenType_data();
    void clickThenType();
    void mouseThroughWidths_data();
    void mouseThroughWidths();
    void backstageGivesFocusBack_data();
    void backstageGivesFocusBack();
    void commandClosesPopup_data();
    void commandClosesPopup();
    void quickAccessTipsClearOfIcons();
    void searchByKeyboard();
    void searchOffersReachableCommands();
    void statusBarFollowsActions();
    void statusBarProgressIsSlim();
    void customizationLoadedRepeatedly();
    void customizeDialogPageList();
    void customizeDialogCategories();
    void customizeDialogNumbersNewPages();
    void simplifiedGalleryIsWhole_data();
    void simplifiedGalleryIsWhole();
    void keyboardWalk_data();
    void keyboardWalk();
    void styleChangedInBackstage_data();
    void styleChangedInBackstage();
    void resetThenOkWithoutDefaultState_data();
    void resetThenOkWithoutDefaultState();

    // The mouse and the keyboard together (tst_ribbonapplication_mixed.cpp).
    void altWithMouse_data();
    void altWithMouse();
    void windowManagerAlt_data();
    void windowManagerAlt();
    void backstageHoverWhileTyping_data();
    void backstageHoverWhileTyping();
    void backstageEntriesByMouse_data();
    void backstageEntriesByMouse();
};

#endif // TST_RIBBONAPPLICATION_H
