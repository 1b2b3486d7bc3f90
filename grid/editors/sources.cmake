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
