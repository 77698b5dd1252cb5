// SPDX-License-Identifier: Zlib
// The services layer's one context.
#include "framework/services/services_context.h"

ServicesContext Services;
