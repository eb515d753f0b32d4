tarvik_add_test(DisplayStageTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/DisplayStageTest.cpp LIBS StrevoInternal)
tarvik_add_test(BmpConvertTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/BmpConvertTest.cpp
  LIBS StrevoInternal StrevoTestMedia)
