# The Debian package: cpack -G DEB in a release build (the package preset).
# It installs under the build's own prefix, so that the data folder compiled into
# the programs is the one the package fills; the package preset sets it to /usr.
set(CPACK_PACKAGE_NAME virno)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "virno developers")
set(CPACK_PACKAGE_CONTACT "virno developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen, command-driven text editor for terminals")
set(CPACK_PACKAGE_DESCRIPTION
  "virno is a full-screen, command-driven text editor for terminals, programmable in its
macro language VEXX. The package also holds the help viewer vhelp with the editor's
help database, the help compiler vhelpc, the macro runner vexx and the memory tester
vmemtest.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "virno developers")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# REXX macros run in Regina, which the editor loads at run time (dpkg-shlibdeps cannot
# see it); without it the editor's own VEXX macros still run.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libregina3)
find_program(VIRNO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VIRNO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
