# Decoder and playback media on top of the shared media helpers of parser.cmake.
add_library(StrevoDecodeMedia STATIC ${CMAKE_CURRENT_LIST_DIR}/StrevoDecodeMedia.cpp)
set_target_properties(StrevoDecodeMedia PROPERTIES AUTOMOC OFF)
target_include_directories(StrevoDecodeMedia PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(StrevoDecodeMedia PUBLIC StrevoTestMedia)
