tarvik_add_test(PlayGraphTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/PlayGraphTest.cpp
  LIBS StrevoInternal StrevoRecordings)
