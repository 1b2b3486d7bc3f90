# The cell editors: the editor interface and its host contract, the
# repository base, the base editor, the choice of editor by type and the
# string editor.
target_sources(OrvaneGrid PRIVATE
    editors/grideditor.cpp editors/grideditor.h editors/grideditorsite.h
    editors/grideditorbase.cpp editors/grideditorbase.h editors/grideditorbase_p.h
    editors/grideditorchoice.cpp editors/grideditorchoice.h
    editors/grideditoreventargs.cpp editors/grideditoreventargs.h
    editors/grideditorrepository.cpp editors/grideditorrepository.h editors/grideditorrepository_p.h
    editors/gridstringeditor.cpp editors/gridstringeditor.h
)
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/editors")

# The widgets the editor kinds show: buttons, the grid check box, the editor
# popup and the combo boxes that open one, the progress bar, the picture
# widget and the container that hosts an editor outside the grid.
target_sources(OrvaneGrid PRIVATE
    editors/widgets/editorpopup.cpp editors/widgets/editorpopup.h
    editors/widgets/gridcheckbox.cpp editors/widgets/gridcheckbox.h
    editors/widgets/grideditorbutton.cpp editors/widgets/grideditorbutton.h
    editors/widgets/grideditorwidgetcontainer.cpp editors/widgets/grideditorwidgetcontainer.h
    editors/widgets/gridprogressbar.cpp editors/widgets/gridprogressbar.h
    editors/widgets/picturecombobox.cpp editors/widgets/picturecombobox.h
    editors/widgets/pictureeditorwidget.cpp editors/widgets/pictureeditorwidget.h
    editors/widgets/tablecombobox.cpp editors/widgets/tablecombobox.h
    editors/widgets/textcombobox.cpp editors/widgets/textcombobox.h
)
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/editors/widgets")
# The popup rolls down with Qt's own combo-box effect.
if(NOT TARGET Qt6::WidgetsPrivate)
    find_package(Qt6 REQUIRED COMPONENTS WidgetsPrivate)
endif()
target_link_libraries(OrvaneGrid PRIVATE Qt6::WidgetsPrivate)

# The editor kinds beside the string editor, plugged into the choice by type.
target_sources(OrvaneGrid PRIVATE
    editors/gridcheckboxeditor.cpp editors/gridcheckboxeditor.h
    editors/gridcomboboxeditor.cpp editors/gridcomboboxeditor.h
    editors/griddatetimeeditor.cpp editors/griddatetimeeditor.h
    editors/griddelegateadaptereditor.cpp editors/griddelegateadaptereditor.h
    editors/grideditorkinds.cpp editors/grideditorkinds_p.h
    editors/gridimagedecode.cpp editors/gridimagedecode_p.h
    editors/gridmemoeditor.cpp editors/gridmemoeditor.h
    editors/gridnumericeditor.cpp editors/gridnumericeditor.h
    editors/gridpictureeditor.cpp editors/gridpictureeditor.h
    editors/gridtableeditor.cpp editors/gridtableeditor.h
)
# The picture editor prints when Qt's print support is there.
find_package(Qt6 QUIET COMPONENTS PrintSupport)
if(TARGET Qt6::PrintSupport)
    target_link_libraries(OrvaneGrid PRIVATE Qt6::PrintSupport)
    target_compile_definitions(OrvaneGrid PRIVATE ORVANE_GRID_HAS_PRINTSUPPORT)
endif()
