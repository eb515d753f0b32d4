# Stream parser tests: the readers byte by byte on real media, detection and the parser interface.
add_library(StrevoTestMedia STATIC ${CMAKE_CURRENT_LIST_DIR}/StrevoMedia.h ${CMAKE_CURRENT_LIST_DIR}/StrevoMedia.cpp)
target_include_directories(StrevoTestMedia PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(StrevoTestMedia PUBLIC TarvikFrameWriter Qt5::Core)

tarvik_add_test(StreamReaderTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/StreamReaderTest.cpp
  LIBS StrevoInternal StrevoTestMedia)
tarvik_add_test(ParserInterfaceTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParserInterfaceTest.cpp
  LIBS Strevo StrevoTestMedia)
foreach(t StreamReaderTest ParserInterfaceTest)
  set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "TZ=UTC")
endforeach()
