# ffmpeg and sox helpers shared by Strevo's tests and benchmarks.
add_library(StrevoTestMedia STATIC ${CMAKE_CURRENT_LIST_DIR}/StrevoTestMedia.cpp)
set_target_properties(StrevoTestMedia PROPERTIES AUTOMOC OFF)
target_include_directories(StrevoTestMedia PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(StrevoTestMedia PUBLIC Qt5::Core TarvikFrameWriter)
