# Qt's own texts (the prompt's buttons, a field's context menu) in Russian, as the program's are:
# Qt's Russian translation, qtbase_ru.qm, is built into the program, so that the Debian package,
# porog.exe and a self-contained build all carry it. It comes from the translations of the Qt the
# program is built with; a cross build (Windows) takes the host's, of the same Qt version, since a
# static Qt made for another system has none of its own.
option(POROG_QT_RUSSIAN "Build Qt's Russian translation into the program" ON)
set(POROG_QTBASE_RU_QM "" CACHE FILEPATH
    "qtbase_ru.qm to build in (empty: the one of the host's Qt)")

if(NOT POROG_QT_RUSSIAN)
    message(STATUS "Qt's own texts stay in English: POROG_QT_RUSSIAN is OFF")
    return()
endif()

set(qm "${POROG_QTBASE_RU_QM}")
if(qm STREQUAL "")
    if(CMAKE_CROSSCOMPILING)
        # The host's Qt, which made the cross build's tools; it must be the same version.
        find_program(POROG_HOST_QTPATHS NAMES qtpaths6 qtpaths
                     HINTS "${QT_HOST_PATH}/lib/qt6/bin" "${QT_HOST_PATH}/bin"
                     NO_CMAKE_FIND_ROOT_PATH)
        if(POROG_HOST_QTPATHS)
            execute_process(COMMAND ${POROG_HOST_QTPATHS} --query QT_INSTALL_TRANSLATIONS
                            OUTPUT_VARIABLE translations OUTPUT_STRIP_TRAILING_WHITESPACE)
            execute_process(COMMAND ${POROG_HOST_QTPATHS} --query QT_VERSION
                            OUTPUT_VARIABLE host_version OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(NOT host_version VERSION_EQUAL Qt6_VERSION)
                message(FATAL_ERROR
                        "The host's Qt is ${host_version}, the one built against is "
                        "${Qt6_VERSION}: its translation may not fit. Give the qtbase_ru.qm of "
                        "Qt ${Qt6_VERSION} with -DPOROG_QTBASE_RU_QM=PATH.")
            endif()
        else()
            set(translations /usr/share/qt6/translations)
        endif()
    else()
        set(translations "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
    endif()
    set(qm "${translations}/qtbase_ru.qm")
endif()

if(NOT EXISTS "${qm}")
    message(FATAL_ERROR
            "Qt's Russian translation ${qm} is missing, so Qt's own texts (the buttons \"OK\" and "
            "\"Cancel\", a field's context menu) would stay in English. On Debian it comes with "
            "the package qt6-translations-l10n (scripts/install-deps.sh installs it). Give "
            "another file with -DPOROG_QTBASE_RU_QM=PATH, or build without it with "
            "-DPOROG_QT_RUSSIAN=OFF.")
endif()
message(STATUS "Qt's Russian translation: ${qm}")
set(POROG_QTBASE_RU_QM_FILE "${qm}")
