# The library hides its classes; tests and benchmarks of the decoders link them from here.
add_library(StrevoDecoders STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/G711.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/AudioDecoder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CPictureCopier.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CAVVideoCodec.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/ffmpegH264VideoDecoder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/HisiH265VideoDecoder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/SYUVData.cpp)
set_target_properties(StrevoDecoders PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(StrevoDecoders PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(StrevoDecoders PUBLIC PkgConfig::STREVO_AV Threads::Threads)

# ffmpeg and sox helpers shared by Strevo's tests.
if(NOT TARGET StrevoTestMedia)
  add_library(StrevoTestMedia STATIC ${CMAKE_CURRENT_SOURCE_DIR}/tests/StrevoTestMedia.cpp)
  set_target_properties(StrevoTestMedia PROPERTIES AUTOMOC OFF)
  target_include_directories(StrevoTestMedia PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(StrevoTestMedia PUBLIC Qt5::Core)
endif()

tarvik_add_test(VideoDecodeTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/VideoDecodeTest.cpp
  LIBS StrevoDecoders StrevoTestMedia)
tarvik_add_test(AudioDecodeTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/AudioDecodeTest.cpp
  LIBS StrevoDecoders StrevoTestMedia)
