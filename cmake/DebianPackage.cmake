# The Debian package, built by `make package` (cpack -G DEB in the build folder). It holds
# everything cmake/Install.cmake installs, under /usr.
#
# Its dependencies are the shared libraries the programs link (found by dpkg-shlibdeps) and the
# packages of the "(run-time)" groups of scripts/install-deps, which the application loads
# without linking them (speech, sound, fonts). Add a run-time need to that script, not here.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/install-deps --runtime-packages
  OUTPUT_VARIABLE _wordwell_runtime_packages OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _wordwell_runtime_result)
if(NOT _wordwell_runtime_result EQUAL 0)
  message(FATAL_ERROR "scripts/install-deps --runtime-packages failed")
endif()
string(REGEX REPLACE "[\n]+" ", " _wordwell_runtime_packages "${_wordwell_runtime_packages}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Wordwell")
set(CPACK_PACKAGE_CONTACT "The Wordwell team <${WORDWELL_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn a foreign language from lesson sets")
# The extended description; the package's synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wordwell teaches a foreign language from lesson sets. Learners read
lessons whose words speak when clicked, work through fill-in-the-blank,
multiple-choice, match, rearrange and hearing exercises, take timed exams,
and study flash cards, mini stories and grammar tables. Authors edit
lessons inside the application and exchange whole lesson sets as
archives (.lessonsets.zip), which open from the desktop with a double
click. The package also holds wordwell-server, a lesson server through
which authors share lessons and learners get them and send exam results.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WORDWELL_WEBSITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_wordwell_runtime_packages}")
include(CPack)
