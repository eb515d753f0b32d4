# ffmpeg and sox helpers shared by Strevo's tests and benchmarks.
add_library(StrevoTestMedia STATIC ${CMAKE_CURRENT_SOURCE_DIR}/tests/StrevoTestMedia.cpp)
set_target_properties(StrevoTestMedia PROPERTIES AUTOMOC OFF)
target_include_directories(StrevoTestMedia PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_link_libraries(StrevoTestMedia PUBLIC Qt5::Core TarvikFrameWriter)
