# bemaze_embed_files(<target> <symbol-prefix> <file>...)
# Turns each file into a C++ byte array compiled into <target>, so the executable carries its
# data (fonts, bitmaps) and reads nothing from disk at run time. Each file F gives
#   extern const unsigned char <prefix>_<stem>[]; extern const unsigned long <prefix>_<stem>_size;
function(bemaze_embed_files target prefix)
  foreach(file IN LISTS ARGN)
    get_filename_component(stem ${file} NAME_WE)
    string(MAKE_C_IDENTIFIER "${prefix}_${stem}" symbol)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedOne.cmake
      DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedOne.cmake
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
