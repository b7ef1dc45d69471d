# Install rules and the Linux package (CPack, .deb), with the version of
# project(VERSION). The Windows zip is made by scripts/package from the
# cross build.
if(WIN32)
    install(TARGETS oddsconv-cli RUNTIME DESTINATION .)
    if(TARGET oddsconv)
        install(TARGETS oddsconv RUNTIME DESTINATION .)
    endif()
    return()
endif()

include(GNUInstallDirs)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
install(TARGETS oddsconv-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET oddsconv)
    install(TARGETS oddsconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    # The desktop's menu entry starts the window through a launcher that
    # changes to the user's configuration folder first; started from a
    # terminal, the window keeps the current folder.
    set(ODDSCONV_WINDOW_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}/oddsconv)
    set(ODDSCONV_DESKTOP_LAUNCHER ${CMAKE_INSTALL_FULL_LIBEXECDIR}/oddsconv/oddsconv-desktop)
    configure_file(packaging/oddsconv-desktop.in ${packaging_out}/oddsconv-desktop @ONLY)
    configure_file(packaging/oddsconv.desktop.in ${packaging_out}/oddsconv.desktop @ONLY)
    install(PROGRAMS ${packaging_out}/oddsconv-desktop
            DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/oddsconv)
    install(FILES ${packaging_out}/oddsconv.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    # The icon in the desktop theme's sizes, drawn by the icon generator.
    if(TARGET oddsconv-gen-icon)
        set(icons)
        foreach(size 16 24 32 48 64 128 256)
            set(icon ${packaging_out}/icons/${size}/oddsconv.png)
            add_custom_command(OUTPUT ${icon}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/icons/${size}
                COMMAND oddsconv-gen-icon --png ${size} ${icon}
                DEPENDS oddsconv-gen-icon VERBATIM)
            install(FILES ${icon}
                    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
            list(APPEND icons ${icon})
        endforeach()
        add_custom_target(oddsconv_desktop_icons ALL DEPENDS ${icons})
    endif()
endif()

# A short manual page for each program, compressed as Debian keeps them.
set(manual_pages oddsconv-cli)
if(TARGET oddsconv)
    list(APPEND manual_pages oddsconv)
endif()
set(compressed_pages)
foreach(page ${manual_pages})
    configure_file(packaging/${page}.1.in ${packaging_out}/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${packaging_out}/${page}.1.gz
        # Compressed beside the page, which stays for the next build.
        COMMAND sh -c "gzip -9nc ${page}.1 > ${page}.1.gz"
        WORKING_DIRECTORY ${packaging_out}
        DEPENDS ${packaging_out}/${page}.1)
    install(FILES ${packaging_out}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND compressed_pages ${packaging_out}/${page}.1.gz)
endforeach()
add_custom_target(oddsconv_manual_pages ALL DEPENDS ${compressed_pages})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(ODDSCONV_BUILD_TESTS)
    add_test(NAME desktop_launcher
             COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/launcher_test.sh
                     ${PROJECT_SOURCE_DIR}/packaging/oddsconv-desktop.in)
endif()

set(CPACK_PACKAGE_NAME oddsconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "SPAT4 / D-net odds converter: .pat files to one-line .JRA files for the odds viewer")
set(CPACK_PACKAGE_CONTACT "oddsconv maintainers")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The window needs Qt; the libraries it links are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package installs where the launcher and the menu entry say it is.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
if(TARGET oddsconv)
    # Without a Japanese face every text of the window is empty boxes; the
    # window asks for IPAGothic, then Noto CJK (qt/fonts.cpp). Qt's own
    # display plugin (xcb) comes with libqt6gui6, which the libraries need.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk")
    # Qt's Japanese texts for its own buttons (はい, いいえ).
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)
include(CPack)
