// SPDX-License-Identifier: Zlib
// Windows has no fork: the tests that run the whole program in a child
// process are left out of its build (windows_tests.cmake).
#pragma once
