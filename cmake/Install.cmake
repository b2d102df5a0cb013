# What `cmake --install build [--prefix DIR]`, `make install` and the Debian package install:
# the programs, the App library, and the desktop integration (menu entry, icon, AppStream
# metainfo, the MIME type of lesson set archives, manual page).
include(GNUInstallDirs)

# Folders made by the install get the usual rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(WORDWELL_APP_ID "app.wordwell.Wordwell")
set(WORDWELL_RELEASE_DATE "2026-12-16" CACHE STRING "Release date of this version (YYYY-MM-DD)")
set(WORDWELL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
set(WORDWELL_GENERATED_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
# App is the program's own library, not one for other programs: it goes into a folder of its
# own, below the multiarch library folder where the system has one (lib/x86_64-linux-gnu on
# Debian, whatever the prefix), as Debian keeps private libraries.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(WORDWELL_PRIVATE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/wordwell)
else()
  set(WORDWELL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/wordwell)
endif()
set(WORDWELL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/wordwell)

# The programs find App through a RUNPATH relative to themselves, so that the installed tree
# works under any prefix (and the build tree's own path never reaches it).
file(RELATIVE_PATH _wordwell_bin_to_lib
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${WORDWELL_PRIVATE_LIBDIR})
set_target_properties(quillpad PROPERTIES INSTALL_RPATH "$ORIGIN/${_wordwell_bin_to_lib}")

install(TARGETS quillpad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS App LIBRARY DESTINATION ${WORDWELL_PRIVATE_LIBDIR} NAMELINK_SKIP)

# The lesson server is built by its own subdirectory; it is installed whenever it is part of
# the build. It links the App library only if it uses it, and then needs the same RUNPATH.
if(TARGET wordwell-server)
  get_target_property(_wordwell_server_links wordwell-server LINK_LIBRARIES)
  if("App" IN_LIST _wordwell_server_links)
    set_target_properties(wordwell-server PROPERTIES INSTALL_RPATH "$ORIGIN/${_wordwell_bin_to_lib}")
  endif()
  install(TARGETS wordwell-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Desktop integration.
configure_file(${WORDWELL_PACKAGING_DIR}/${WORDWELL_APP_ID}.metainfo.xml.in
  ${WORDWELL_GENERATED_PACKAGING_DIR}/${WORDWELL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${WORDWELL_PACKAGING_DIR}/${WORDWELL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WORDWELL_GENERATED_PACKAGING_DIR}/${WORDWELL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${WORDWELL_PACKAGING_DIR}/${WORDWELL_APP_ID}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${WORDWELL_PACKAGING_DIR}/icons/${WORDWELL_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${WORDWELL_PACKAGING_DIR}/icons/${size}x${size}/${WORDWELL_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the Debian changelog are installed compressed, as Debian wants them
# (gzip -9 without a time stamp, so the same sources give the same bytes).
execute_process(COMMAND date -u -R -d "${WORDWELL_RELEASE_DATE} 12:00:00"
  OUTPUT_VARIABLE WORDWELL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${WORDWELL_PACKAGING_DIR}/changelog.in ${WORDWELL_GENERATED_PACKAGING_DIR}/changelog @ONLY)
function(wordwell_compress source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
wordwell_compress(${WORDWELL_PACKAGING_DIR}/quillpad.1 ${WORDWELL_GENERATED_PACKAGING_DIR}/quillpad.1.gz)
wordwell_compress(${WORDWELL_PACKAGING_DIR}/wordwell-server.1 ${WORDWELL_GENERATED_PACKAGING_DIR}/wordwell-server.1.gz)
wordwell_compress(${WORDWELL_GENERATED_PACKAGING_DIR}/changelog ${WORDWELL_GENERATED_PACKAGING_DIR}/changelog.gz)
add_custom_target(wordwell_compressed_docs ALL DEPENDS
  ${WORDWELL_GENERATED_PACKAGING_DIR}/quillpad.1.gz ${WORDWELL_GENERATED_PACKAGING_DIR}/wordwell-server.1.gz
  ${WORDWELL_GENERATED_PACKAGING_DIR}/changelog.gz)
install(FILES ${WORDWELL_GENERATED_PACKAGING_DIR}/quillpad.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET wordwell-server)
  install(FILES ${WORDWELL_GENERATED_PACKAGING_DIR}/wordwell-server.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${WORDWELL_GENERATED_PACKAGING_DIR}/changelog.gz ${WORDWELL_PACKAGING_DIR}/copyright
  DESTINATION ${WORDWELL_DOC_DIR})
