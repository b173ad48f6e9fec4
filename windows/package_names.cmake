# Read by CPack for each generator: the installer and the zip are told apart by their names.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "porog-${CPACK_PACKAGE_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "porog-${CPACK_PACKAGE_VERSION}-portable")
endif()
