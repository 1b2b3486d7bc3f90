# The cell editors: repository, base editor, choice by type, string editor.
foreach(_orv_grid_editor_test
        tst_grideditorrepository
        tst_grideditorbase
        tst_grideditorchoice
        tst_gridstringeditor
        tst_grideditorcolumn)
    orvane_add_test(${_orv_grid_editor_test}
        SOURCES editors/${_orv_grid_editor_test}.cpp editors/editortestsupport.h
        LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
endforeach()

# The editor kinds, the widgets they show and the container that hosts an
# editor outside the grid.
foreach(_orv_grid_editor_test
        tst_grideditorwidgets
        tst_gridprogressbar
        tst_grideditorkinds
        tst_grideditorkindrules
        tst_griddelegateadapter
        tst_gridtableeditor
        tst_gridpicturewidgets
        tst_grideditorwidgetcontainer)
    orvane_add_test(${_orv_grid_editor_test}
        SOURCES editors/${_orv_grid_editor_test}.cpp editors/editortestsupport.h editors/kindstestsupport.h
        LIBRARIES OrvaneGrid OrvaneBase Qt6::Gui Qt6::Widgets)
endforeach()

# Receivers of the editing signals that end the edit, change the model or
# delete the grid while the user edits with each kind of editor: the cases
# shown one by one, and the sweep over every signal and disruption.
foreach(_orv_grid_editor_test
        tst_grideditorreceivercases
        tst_grideditorreceivers)
    orvane_add_test(${_orv_grid_editor_test}
        SOURCES editors/${_orv_grid_editor_test}.cpp editors/editorreceiverssupport.h editors/kindstestsupport.h
        LIBRARIES OrvaneGrid OrvaneBase OrvaneTestSupport Qt6::Gui Qt6::Widgets)
endforeach()
