# The grid's texts and their translations.
add_executable(gridtextsprobe i18n/gridtextsprobe.cpp)
target_link_libraries(gridtextsprobe PRIVATE OrvaneGrid)
orvane_add_test(tst_gridtexts SOURCES i18n/tst_gridtexts.cpp LIBRARIES OrvaneGrid)
add_dependencies(tst_gridtexts gridtextsprobe)
