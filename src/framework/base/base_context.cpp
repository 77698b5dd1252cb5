// SPDX-License-Identifier: Zlib
// The base layer's one context.
#include "framework/base/base_context.h"

BaseContext Base;
