# AVI writer and file conversion, checked with ffprobe, ffmpeg and Strevo's own reader.
tarvik_add_test(AviWriterTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/AviWriterTest.cpp
  LIBS StrevoInternal StrevoRecordings)
set_property(TEST AviWriterTest APPEND PROPERTY ENVIRONMENT "TZ=UTC")
