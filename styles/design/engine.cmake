# The design engine's layout, painting, reading, shadows and animations.
# Included by styles/CMakeLists.txt; one entry per file pair.
set(ORVANE_STYLE_ENGINE_SOURCES
    design/dcshadow.h design/dcshadow.cpp
    design/dcgeometry.h design/dcgeometry.cpp
    design/dcoutline.h design/dcoutline.cpp
    design/dctextlayout.h design/dctextlayout.cpp
    design/styleanimationengine.h design/styleanimationengine.cpp
    design/stylelayout.h design/stylelayout_p.h design/stylelayout.cpp
    design/stylerowlayout.cpp
    design/stylecentrallayout.cpp
    design/stylelayoutrequest.cpp
    design/styleobjectpainter.h design/styleobjectpainter.cpp
    design/styleobjectrenderer.h design/styleobjectrenderer.cpp
    design/styleobjectreader.h design/styleobjectreader.cpp
)

if(ORVANE_BUILD_FUZZ)
    add_subdirectory(fuzz)
endif()
