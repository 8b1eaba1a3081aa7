# Installation (cmake --install) and the Debian package (cpack): the program in bin/, the
# hand-in programs in lib/plovane/, the help page in share/plovane/, the desktop entry and the
# icon in their freedesktop places, and the site settings in etc/plovane/ (/etc/plovane for a
# /usr install). The program finds these folders from its own place (platform/InstallFolders).
install(TARGETS plovane RUNTIME DESTINATION bin)
install(PROGRAMS app/handin/Plovane.bat app/handin/testaademo.bat DESTINATION lib/plovane)
install(FILES app/handin/plovane-handin.sh DESTINATION lib/plovane)
install(FILES app/share/plovane.html DESTINATION share/plovane)
install(FILES app/share/plovane.desktop DESTINATION share/applications)
install(FILES app/share/plovane.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES LICENSE README.md DESTINATION share/doc/plovane)
# The site folder follows the prefix given at install time (cmake --install --prefix, or the
# package's /usr): beside a prefix named "usr" (/usr gives /etc/plovane), else below it.
set(PLOVANE_SITE_INI ${PROJECT_SOURCE_DIR}/app/share/plovane.ini)
install(CODE "
  get_filename_component(plovane_prefix_name \"\${CMAKE_INSTALL_PREFIX}\" NAME)
  get_filename_component(plovane_prefix_parent \"\${CMAKE_INSTALL_PREFIX}\" DIRECTORY)
  if(plovane_prefix_name STREQUAL \"usr\")
    string(REGEX REPLACE \"/$\" \"\" plovane_prefix_parent \"\${plovane_prefix_parent}\")
    set(plovane_site \"\${plovane_prefix_parent}/etc/plovane\")
  else()
    set(plovane_site \"\${CMAKE_INSTALL_PREFIX}/etc/plovane\")
  endif()
  file(INSTALL \"${PLOVANE_SITE_INI}\" DESTINATION \"\${plovane_site}\")
")

if(PROJECT_IS_TOP_LEVEL)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME plovane)
  set(CPACK_PACKAGE_VENDOR ruvio)
  set(CPACK_PACKAGE_CONTACT "Plovane developers <plovane@localhost>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keep a list of exercise answers and hand them in to a course web folder")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY plovane)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  # The libraries the program links (Qt, the C++ library) come from dpkg-shlibdeps; the hand-in
  # programs need curl for uploads and tests, and xdg-open (xdg-utils) opens the preview and
  # the help page.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "curl, coreutils, xdg-utils")
  # The site settings are the administrator's: an upgrade keeps their changes.
  file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "/etc/plovane/plovane.ini\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
  include(CPack)
endif()
