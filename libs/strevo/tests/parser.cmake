# Stream parser tests: the readers byte by byte on real media, detection and the parser interface.
# Recordings in the device formats, built by the frame writer from ffmpeg and sox media.
add_library(StrevoRecordings STATIC ${CMAKE_CURRENT_LIST_DIR}/StrevoMedia.h ${CMAKE_CURRENT_LIST_DIR}/StrevoMedia.cpp)
set_target_properties(StrevoRecordings PROPERTIES AUTOMOC OFF)
target_include_directories(StrevoRecordings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(StrevoRecordings PUBLIC StrevoTestMedia TarvikFrameWriter Qt5::Core)

tarvik_add_test(StreamReaderTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/StreamReaderTest.cpp
  LIBS StrevoInternal StrevoRecordings)
tarvik_add_test(ParserInterfaceTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParserInterfaceTest.cpp
  LIBS Strevo StrevoRecordings)
foreach(t StreamReaderTest ParserInterfaceTest)
  set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "TZ=UTC")
endforeach()
