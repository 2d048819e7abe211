#pragma once

#include <cstddef>

#include "pvword/pvword.h"

// The records of the public header that cross between host and filter, held to their stored layouts.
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

// The request with which the filter asks the host window to lay out a text box.
static_assert(sizeof(PV_MeasureRequest) == 72);
static_assert(offsetof(PV_MeasureRequest, file) == 2);
static_assert(offsetof(PV_MeasureRequest, block) == 18);
static_assert(offsetof(PV_MeasureRequest, format) == 34);
