# The grid's texts: the table of English source texts and its translations.
# The Qt Linguist sources are compiled by the build and embedded as
# ":/translations/grid/<language>.qm".
target_sources(OrvaneGrid PRIVATE
    i18n/gridtexts.cpp i18n/gridtexts.h
)
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/i18n")

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(_orv_grid_ts_files
    "${CMAKE_CURRENT_SOURCE_DIR}/i18n/translations/de_DE.ts"
    "${CMAKE_CURRENT_SOURCE_DIR}/i18n/translations/fr_FR.ts"
    "${CMAKE_CURRENT_SOURCE_DIR}/i18n/translations/it_IT.ts"
    "${CMAKE_CURRENT_SOURCE_DIR}/i18n/translations/pl_PL.ts"
    "${CMAKE_CURRENT_SOURCE_DIR}/i18n/translations/ru_RU.ts"
    "${CMAKE_CURRENT_SOURCE_DIR}/i18n/translations/zh_CN.ts")
set(_orv_grid_qm_dir "${CMAKE_CURRENT_BINARY_DIR}/i18n/qm")
set_source_files_properties(${_orv_grid_ts_files} PROPERTIES OUTPUT_LOCATION "${_orv_grid_qm_dir}")
qt_add_lrelease(OrvaneGrid
    TS_FILES ${_orv_grid_ts_files}
    OPTIONS -silent
    QM_FILES_OUTPUT_VARIABLE _orv_grid_qm_files)
qt_add_resources(OrvaneGrid "orvanegrid_translations"
    PREFIX "/translations/grid"
    BASE "${_orv_grid_qm_dir}"
    FILES ${_orv_grid_qm_files})
