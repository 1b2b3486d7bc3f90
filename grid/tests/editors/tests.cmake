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
