# SPDX-License-Identifier: Zlib
# The licence files: LICENSE, LICENSES/ and the package's copyright file agree
# with each other and with the source tree.
add_test(NAME licences.texts
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/licence_texts.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(licences.texts PROPERTIES LABELS data TIMEOUT 60)
