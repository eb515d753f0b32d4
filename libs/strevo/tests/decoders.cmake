tarvik_add_test(VideoDecodeTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/VideoDecodeTest.cpp
  LIBS StrevoInternal StrevoTestMedia)
tarvik_add_test(AudioDecodeTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/AudioDecodeTest.cpp
  LIBS StrevoInternal StrevoTestMedia)
