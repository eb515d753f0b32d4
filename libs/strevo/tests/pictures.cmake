# Every picture, exactly: whole plays, seeks, ends and changes of size and codec against ffmpeg's
# decode of the same streams, and calls made from inside the callbacks.
tarvik_add_test(EveryPictureTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/EveryPictureTest.cpp
  LIBS Strevo StrevoRecordings TIMEOUT 900)
# How files play out: the rest after a seek and then the end, the end after the last picture,
# the frame rate of files without time stamps, steps back one picture each.
tarvik_add_test(PlayOutTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayOutTest.cpp
  LIBS Strevo StrevoRecordings TIMEOUT 900)
# Live streams pushed with pauses, at a low rate and with a long stall: every picture exactly.
tarvik_add_test(LiveStreamTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/LiveStreamTest.cpp
  LIBS Strevo StrevoRecordings TIMEOUT 900)
