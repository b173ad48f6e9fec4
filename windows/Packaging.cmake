# The installer (NSIS, made by `cpack -G NSIS` from NSIS.template.in here) and the portable zip
# (`cpack -G ZIP`), both holding porog.exe and the licence; scripts/windows-package.sh makes them.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Porog)
set(CPACK_PACKAGE_VENDOR "${POROG_VENDOR_RU}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Porog)
# The licence page: the program's licence, and where the Qt inside and its licence are told of.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE POROG_LICENSE_TEXT)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/installer_licence.txt.in
               ${CMAKE_CURRENT_BINARY_DIR}/installer_licence.txt @ONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/installer_licence.txt)
set(CPACK_STRIP_FILES ON)
# CPack's own template installs for all users only; the project's installs per user by default.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_NSIS_EXECUTABLE makensis)
set(CPACK_POROG_ICON ${ico})
set(CPACK_POROG_PUBLISHER "${CPACK_PACKAGE_VENDOR}")
set(CPACK_POROG_COPYRIGHT "${POROG_COPYRIGHT}")
# File names per generator: porog-<version>-setup.exe, porog-<version>-portable.zip.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/package_names.cmake)
include(CPack)
