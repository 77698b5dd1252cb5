# SPDX-License-Identifier: Zlib
# The test programs cross-built for Windows and run under Wine. Tests are
# found when ctest starts (Wine's first start of a prefix takes a while), and
# the files below are left out: each needs what only POSIX systems have.
set(zanthro_discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
set(ZANTHRO_POSIX_ONLY_TESTS
)
