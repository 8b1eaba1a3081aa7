# Installation (cmake --install) and the Debian package (cpack): the program in bin/ with its
# manual page, the hand-in programs in lib/plovane/, the help pages and the translations in
# share/plovane/, the desktop entry, the icon and the AppStream data in their freedesktop
# places, the licence and the changelog in share/doc/plovane/, and the site settings in
# etc/plovane/ (/etc/plovane for a /usr install). The program finds these folders from its own place (platform/InstallFolders).

# The one address of the package's maintainer, for the package, its changelog and copyright.
set(PLOVANE_MAINTAINER "Plovane developers <plovane@ruvio.fi>")

# The files made from templates (the version put in) and the gzipped ones, in package/.
set(plovane_package_dir ${PROJECT_BINARY_DIR}/package)
configure_file(app/share/plovane.1.in ${plovane_package_dir}/plovane.1 @ONLY)
configure_file(app/share/plovane.metainfo.xml.in ${plovane_package_dir}/fi.ruvio.plovane.metainfo.xml @ONLY)
configure_file(packaging/debian/changelog.in ${plovane_package_dir}/changelog @ONLY)
configure_file(packaging/debian/copyright.in ${plovane_package_dir}/copyright @ONLY)
set(plovane_gzipped)
foreach(name plovane.1 changelog)
  # -n keeps the time and the name out of the file, so the same source gives the same bytes;
  # -k keeps the source beside it.
  add_custom_command(
    OUTPUT ${plovane_package_dir}/${name}.gz
    COMMAND gzip -9nkf ${name}
    DEPENDS ${plovane_package_dir}/${name}
    WORKING_DIRECTORY ${plovane_package_dir}
    VERBATIM)
  list(APPEND plovane_gzipped ${plovane_package_dir}/${name}.gz)
endforeach()
add_custom_target(plovane_package_files ALL DEPENDS ${plovane_gzipped})

install(TARGETS plovane RUNTIME DESTINATION bin)
install(FILES ${plovane_package_dir}/plovane.1.gz DESTINATION share/man/man1)
install(PROGRAMS app/handin/Plovane.bat app/handin/testaademo.bat DESTINATION lib/plovane)
install(FILES app/handin/plovane-handin.sh DESTINATION lib/plovane)
install(FILES app/share/plovane.html app/share/plovane.fi.html DESTINATION share/plovane)
install(FILES ${plovane_qm_files} DESTINATION share/plovane/translations)
install(FILES app/share/plovane.desktop DESTINATION share/applications)
install(FILES ${plovane_package_dir}/fi.ruvio.plovane.metainfo.xml DESTINATION share/metainfo)
install(FILES app/share/plovane.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES LICENSE README.md README.fi.md ${plovane_package_dir}/copyright ${plovane_package_dir}/changelog.gz
        DESTINATION share/doc/plovane)
# The site folder follows the prefix given at install time (cmake --install --prefix, or the
# package's /usr): beside a prefix named "usr" (/usr gives /etc/plovane), else below it.
set(PLOVANE_SITE_FILES "${PROJECT_SOURCE_DIR}/app/share/plovane.ini;${PROJECT_SOURCE_DIR}/app/share/kini.ini")
install(CODE "
  get_filename_component(plovane_prefix_name \"\${CMAKE_INSTALL_PREFIX}\" NAME)
  get_filename_component(plovane_prefix_parent \"\${CMAKE_INSTALL_PREFIX}\" DIRECTORY)
  if(plovane_prefix_name STREQUAL \"usr\")
    string(REGEX REPLACE \"/$\" \"\" plovane_prefix_parent \"\${plovane_prefix_parent}\")
    set(plovane_site \"\${plovane_prefix_parent}/etc/plovane\")
  else()
    set(plovane_site \"\${CMAKE_INSTALL_PREFIX}/etc/plovane\")
  endif()
  file(INSTALL ${PLOVANE_SITE_FILES} DESTINATION \"\${plovane_site}\")
")

if(PROJECT_IS_TOP_LEVEL)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME plovane)
  set(CPACK_PACKAGE_VENDOR ruvio)
  set(CPACK_PACKAGE_CONTACT "${PLOVANE_MAINTAINER}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keep a list of exercise answers and hand them in to a course web folder")
  # Lines as they go into the package's description, which is not wrapped for us.
  set(CPACK_PACKAGE_DESCRIPTION
      "Plovane helps students hand in exercise answers, called demos, and
teachers look through them.

A student keeps a plain-text list of answer files in a working folder,
with the task each file answers, the points claimed and a comment. Answer
files are dropped onto the window from the file manager, and the sum of
the points is always in view. The hand-in programs that come with it copy
the list and its files to the course web folder or upload them with curl,
show a preview and check what was handed in; a wizard sets them up.

A teacher opens an index page of the students' folders, steps through
their lists, sorts them by points, filters them by group, picks a student
at random and sees an overview of the tasks claimed. Command-line options
check a list, print its files and make the index without a window.")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY plovane)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  # The package holds the program without its debugging symbols.
  set(CPACK_STRIP_FILES ON)
  # The libraries the program links (Qt, the C++ library) come from dpkg-shlibdeps; Qt draws the
  # program's SVG icon with its SVG plugin, which nothing links; the hand-in programs need curl
  # for uploads and tests, and xdg-open (xdg-utils) opens the preview and the help page.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "curl, libqt6svg6, xdg-utils")
  # Qt's own texts in Finnish (the standard buttons, the file dialogs); without them they are English.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
  # The site settings are the administrator's: an upgrade keeps their changes, and dpkg -r
  # leaves them until the package is purged.
  file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "/etc/plovane/kini.ini\n/etc/plovane/plovane.ini\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
  include(CPack)
endif()
