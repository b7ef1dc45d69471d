// The version box as data: the services served, the tool, its version (of
// project(VERSION)) and OK.
#pragma once

#include "frontend/form.hpp"

namespace oddsconv {

const WindowForm& versionBoxForm();

} // namespace oddsconv
