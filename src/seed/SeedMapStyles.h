#pragma once
// The fancy maps' styles a new user starts with: Kiv.vis made with colours
// for the coastline, border and river files the first start imports
// (GSHHG's levels as their WDB II ranks), the finer ranks shown only when
// zoomed in. Without it the program's own defaults draw every line black.

#include "map/FancyMapSettings.h"

namespace kiv {

FancyMapSettings FirstStartMapStyles();

} // namespace kiv
