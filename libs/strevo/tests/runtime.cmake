# Render clock, picture queue, block pool and PCM queue.
tarvik_add_test(RenderQueueTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderQueueTest.cpp LIBS StrevoInternal)
