/*
 * Defines the one MyInfo object, whose DisplayKey GetDisplayName reads.
 */
#include "TMyInfo.h"

TMyInfo MyInfo;
