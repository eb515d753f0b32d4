# Data source, frame index builders, index export and import, stream ring buffer.
tarvik_add_test(DataSourceTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataSourceTest.cpp
  LIBS StrevoInternal StrevoRecordings)
set_property(TEST DataSourceTest APPEND PROPERTY ENVIRONMENT "TZ=UTC")
