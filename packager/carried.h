// The runtime images and "Alleg40.dll" that this packager build carries.
#pragma once

#include "payload.h"

const CarriedPayloads& carriedPayloads();
