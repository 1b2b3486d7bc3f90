# The design engine's layout, painting, reading, shadows and animations.
# Included by styles/CMakeLists.txt; one entry per file pair.
set(ORVANE_STYLE_ENGINE_SOURCES
    design/dcshadow.h design/dcshadow.cpp
    design/dcgeometry.h design/dcgeometry.cpp
)
