# A Debian package of the program: `cpack -G DEB` in a build tree (scripts/package.sh does
# it all). Its dependencies are read off the binaries by dpkg-shlibdeps, so the package
# built on each Debian release depends on that release's Qt packages.
include(GNUInstallDirs)

# What Debian expects of every package besides the program: the copyright notice, a
# changelog and a manual page, compressed as Debian's tools do it.
set(VELTRANO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/veltrano)
install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright DESTINATION ${VELTRANO_DOC_DIR})
foreach(pair "data/package/changelog|changelog.gz" "data/veltrano.1|veltrano.1.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 compressed)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${PROJECT_BINARY_DIR}/package/${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND compressed_files ${PROJECT_BINARY_DIR}/package/${compressed})
endforeach()
add_custom_target(veltrano_package_documents ALL DEPENDS ${compressed_files})
install(FILES ${PROJECT_BINARY_DIR}/package/changelog.gz DESTINATION ${VELTRANO_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/package/veltrano.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR "The Veltrano developers")
set(CPACK_PACKAGE_CONTACT "The Veltrano developers <developers@veltrano.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive simulations that teach special relativity")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrano brings special relativity to life for students and teachers with
interactive simulations that show every number exactly and react instantly:
a Minkowski spacetime diagram with a velocity slider, draggable events, the
Lorentz matrices and the spacetime intervals; relativistic against classic
momentum and kinetic energy for seven objects, from the photon to the Sun;
the classic and the relativistic Doppler effect at any angle; Lorentz
transformations as hyperbolic rotations; and clocks, rods and the twin
paradox, seen from any of their frames. A built-in theory in English and
Dutch explains each simulation offline, with worked examples that open the
simulation at the example's state.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELTRANO_WEBSITE_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's own shared libraries are private to it; dpkg-shlibdeps looks for them there
# instead of asking which package provides them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${PROJECT_BINARY_DIR}/${VELTRANO_LIBRARY_SUBDIR}")
# Control files with the permissions Debian's own tools give them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
