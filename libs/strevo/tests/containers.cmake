# Program stream and AVI readers and the picture-size analysers.
tarvik_add_test(ContainerReaderTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContainerReaderTest.cpp
  LIBS StrevoInternal StrevoRecordings)
set_property(TEST ContainerReaderTest APPEND PROPERTY ENVIRONMENT "TZ=UTC")
