# The Debian package, made with `cpack -G DEB` in a normal build folder. Its dependencies are
# found by dpkg-shlibdeps from the binary; the one addition is Qt's platform plugins, which the
# program loads at run time and so no linker records.
if(POROG_SANITIZE)
    # A package of a sanitizer build would need the sanitizer run-times and run slowly.
    return()
endif()

# Resolve every symbol at start-up, so the relocation table can be made read-only (as Debian's
# own packages are linked).
if(UNIX AND NOT APPLE)
    target_link_options(porog PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME porog)
set(CPACK_PACKAGE_VENDOR "The Porog developers")
set(CPACK_PACKAGE_CONTACT "The Porog developers <porog@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/porog/porog)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor and step-by-step simulator for networks of threshold cells")
# The package's long description; its lines stay within 79 columns for dpkg and apt.
set(CPACK_PACKAGE_DESCRIPTION
    "Porog draws a small network of threshold cells joined by weighted, directed
links and runs it one step at a time. Cells are placed and linked with the
mouse or with the keys N and L; every cell has a threshold and an activation,
every link a weight. In a step every waiting cell whose activation has reached
its threshold fires and passes its activation, times the link's weight, to the
cells it links to.

The program's texts are in Russian.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
