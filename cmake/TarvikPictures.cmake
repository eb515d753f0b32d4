include_guard(GLOBAL)
# tarvik_embed_pictures(<layer target> <resource name> <picture map> <resource prefix>)
# Draws the pictures a name map lists (SkinPainter, at build time, same format as the skin's
# picture map) and compiles them into the layer as <prefix>/<file>. The program registers them
# with Q_INIT_RESOURCE(<resource name>) before first use.
function(tarvik_embed_pictures layer name map prefix)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(STRINGS ${map} lines REGEX "^[^#].*\\.png")
  set(pictures)
  set(qrc_files "")
  foreach(line ${lines})
    string(REGEX MATCH "^[^ ]+" picture "${line}")
    list(APPEND pictures ${dir}/${picture})
    string(APPEND qrc_files "    <file>${picture}</file>\n")
  endforeach()
  add_custom_command(OUTPUT ${pictures}
    COMMAND ${TARVIK_TOOL_ENV} $<TARGET_FILE:SkinPainter> ${map} ${TARVIK_ICON_THEME_DIR} ${dir}
    DEPENDS SkinPainter ${map}
    COMMENT "Drawing the pictures of ${name}"
    VERBATIM)
  # Written only when the list changes: a file rewritten at every configure would make the
  # layer's code generation, and everything after it, run again on an unchanged tree.
  file(CONFIGURE OUTPUT ${dir}/${name}.qrc
    CONTENT "<RCC>\n  <qresource prefix=\"${prefix}\">\n${qrc_files}  </qresource>\n</RCC>\n" @ONLY)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt5::rcc --name ${name} --output ${cpp} ${dir}/${name}.qrc
    DEPENDS ${pictures} ${dir}/${name}.qrc
    COMMENT "Embedding the pictures of ${name}"
    VERBATIM)
  # The layer's folder makes the file, so the layer compiles it as one of its own sources.
  set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${layer} PRIVATE ${cpp})
endfunction()
