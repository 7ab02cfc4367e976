# The Windows executable: a GUI program (no console window) with the logo as its icon, version
# information and a manifest. Included from the top CMakeLists.txt on Windows only.
enable_language(RC)

find_program(TINKORA_MAGICK NAMES magick convert REQUIRED)
set(TINKORA_ICON ${CMAKE_CURRENT_BINARY_DIR}/tinkora-offline.ico)
add_custom_command(OUTPUT ${TINKORA_ICON}
  COMMAND ${TINKORA_MAGICK} ${CMAKE_SOURCE_DIR}/assets/images/logo.png -depth 8
          -define icon:auto-resize=256,48,32,16 ${TINKORA_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/images/logo.png
  VERBATIM)

set(TINKORA_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/tinkora-offline.manifest)
set(TINKORA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
if(PROJECT_VERSION_PATCH)
  set(TINKORA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tinkora-offline.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tinkora-offline.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tinkora-offline.rc PROPERTIES
  OBJECT_DEPENDS "${TINKORA_ICON};${TINKORA_MANIFEST}")

target_sources(tinkora-offline PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tinkora-offline.rc ${TINKORA_ICON})
# A console program in debug builds, so qDebug output shows where the program was started.
set_target_properties(tinkora-offline PROPERTIES WIN32_EXECUTABLE $<NOT:$<CONFIG:Debug>>)
