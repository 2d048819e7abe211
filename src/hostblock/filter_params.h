#pragma once

#include <cstddef>

#include "pvword/pvword.h"

// The caller's parameter block is declared for hosts in the public header; these hold it to its stored layout.
static_assert(sizeof(FilterParams) == 342);
static_assert(offsetof(FilterParams, location) == 4);
static_assert(offsetof(FilterParams, hyperlinkBase) == 12);
static_assert(offsetof(FilterParams, pageWidth) == 20);
static_assert(offsetof(FilterParams, pageHeight) == 24);
static_assert(offsetof(FilterParams, leftMargin) == 28);
static_assert(offsetof(FilterParams, bottomMargin) == 34);
static_assert(offsetof(FilterParams, title) == 36);
static_assert(offsetof(FilterParams, pageColor) == 44);
static_assert(offsetof(FilterParams, reserved48) == 48);
static_assert(offsetof(FilterParams, options) == 194);
static_assert(offsetof(FilterParams, fallbackBase) == 210);
static_assert(offsetof(FilterParams, countryCode) == 254);
static_assert(offsetof(FilterParams, window) == 260);
static_assert(offsetof(FilterParams, keptFields) == 314);
