# SPDX-License-Identifier: Zlib
# Installation and the Debian package. `cmake --install build --prefix /usr`
# puts the program in games/, the run-time tree read-only in
# share/games/tumbleroo/ (its fonts are links into Debian's font packages,
# which the package depends on), the menu entry, the icons, the AppStream
# metainfo and the manual page. `scripts/package` makes the .deb with CPack.
# The program finds the installed tree from its own folder
# (../share/games/tumbleroo, see src/framework/base/paths.h).

# Installing needs only what it installs, not every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TUMBLEROO_APP_ID example.delvik.tumbleroo)
# TUMBLEROO_VERSION (the top-level project's) is the package's version, the
# one --version shows.
set(TUMBLEROO_DATA_DIR share/games/tumbleroo)
set(TUMBLEROO_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/data/desktop)
set(TUMBLEROO_DESKTOP_OUTPUT ${CMAKE_BINARY_DIR}/desktop)

install(TARGETS tumbleroo RUNTIME DESTINATION games)

# Readable by everyone, writable by no player: the players' files go to their
# own folders.
install(DIRECTORY ${ZANTHRO_DATA_SOURCE}/ DESTINATION ${TUMBLEROO_DATA_DIR}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE
    REGEX "(^|/)(Setup\\.ini|Debug\\.txt|scores\\.dat|.*\\.tmp)$" EXCLUDE)

# Fonts: relative links (as Debian wants them within /usr) to the font
# packages' files, worked out for whatever prefix the install uses.
foreach(entry ${ZANTHRO_FONTS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 font_name)
    list(GET parts 1 font_source)
    install(CODE "
        set(common \"\${CMAKE_INSTALL_PREFIX}/${TUMBLEROO_DATA_DIR}/Common\")
        file(RELATIVE_PATH target \"\${common}\" \"${font_source}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${common}\")
        message(STATUS \"Installing: \$ENV{DESTDIR}\${common}/${font_name} -> \${target}\")
        file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${common}/${font_name}\" SYMBOLIC)")
endforeach()

# The menu entry names the program by its full path, known only once the
# install's prefix is.
install(CODE "
    file(READ \"${TUMBLEROO_DESKTOP_SOURCE}/tumbleroo.desktop.in\" entry)
    string(REPLACE \"@TUMBLEROO_PROGRAM@\" \"\${CMAKE_INSTALL_PREFIX}/games/tumbleroo\" entry \"\${entry}\")
    string(REPLACE \"@TUMBLEROO_APP_ID@\" \"${TUMBLEROO_APP_ID}\" entry \"\${entry}\")
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${TUMBLEROO_APP_ID}.desktop\")
    message(STATUS \"Installing: \${file}\")
    file(WRITE \"\${file}\" \"\${entry}\")")
configure_file(${TUMBLEROO_DESKTOP_SOURCE}/tumbleroo.metainfo.xml.in
               ${TUMBLEROO_DESKTOP_OUTPUT}/${TUMBLEROO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TUMBLEROO_DESKTOP_OUTPUT}/${TUMBLEROO_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
foreach(size 32 64 128 256)
    install(FILES ${TUMBLEROO_DESKTOP_SOURCE}/icons/${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${TUMBLEROO_APP_ID}.png)
endforeach()

# Debian wants the manual page and the changelog compressed, without a time
# stamp in the gzip header so the package is the same on every build.
find_program(GZIP gzip REQUIRED)
foreach(pair "tumbleroo.6|tumbleroo.6.gz" "changelog|changelog.gz")
    string(REPLACE "|" ";" names "${pair}")
    list(GET names 0 plain)
    list(GET names 1 packed)
    add_custom_command(
        OUTPUT ${TUMBLEROO_DESKTOP_OUTPUT}/${packed}
        COMMAND ${GZIP} -9nc ${TUMBLEROO_DESKTOP_SOURCE}/${plain} > ${TUMBLEROO_DESKTOP_OUTPUT}/${packed}
        DEPENDS ${TUMBLEROO_DESKTOP_SOURCE}/${plain}
        COMMENT "Compressing ${plain}")
    list(APPEND tumbleroo_packed ${TUMBLEROO_DESKTOP_OUTPUT}/${packed})
endforeach()
add_custom_target(install_documents ALL DEPENDS ${tumbleroo_packed})
install(FILES ${TUMBLEROO_DESKTOP_OUTPUT}/tumbleroo.6.gz DESTINATION share/man/man6)
install(FILES ${TUMBLEROO_DESKTOP_OUTPUT}/changelog.gz ${TUMBLEROO_DESKTOP_SOURCE}/copyright
        DESTINATION share/doc/tumbleroo)

# The .deb: runtime libraries found by dpkg-shlibdeps, plus what the program
# loads at run time without linking it (the GL library through libepoxy) and
# the fonts the data tree links to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumbleroo)
set(CPACK_PACKAGE_VERSION ${TUMBLEROO_VERSION})
set(CPACK_PACKAGE_VENDOR Delvik)
set(CPACK_PACKAGE_CONTACT "Delvik <delvik@delvik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "platform game: rescue the Zavadoruz, dodge the ghosts")
# The summary is the synopsis line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tumbleroo runs and jumps over blocks in one endless level that wraps round
in every direction, collects the little Zavadoruz and brings them home while
ghosts roam the world. A costume turns blocks into coins for a while; three
difficulties, fourteen badges and a high-score table.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://delvik.example/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libgl1, fonts-open-sans, fonts-cherrybomb, fonts-cabinsketch")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
