/*
 * Holds the plain special members of the editor and its site, with a takePendingInput() for
 * editors that keep nothing back.
 */
#include "grideditor.h"

GridEditor::GridEditor()
    : QObject(nullptr)
{
}

GridEditor::~GridEditor() = default;

void GridEditor::takePendingInput() {}

GridEditorSite::GridEditorSite() = default;
GridEditorSite::GridEditorSite(const GridEditorSite &) = default;
GridEditorSite &GridEditorSite::operator=(const GridEditorSite &) = default;
GridEditorSite::~GridEditorSite() = default;
