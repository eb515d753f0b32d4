# The XML text printer over TinyXML.
tarvik_add_test(XmlTextPrinterTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/XmlTextPrinterTest.cpp LIBS CumuletInternal)
