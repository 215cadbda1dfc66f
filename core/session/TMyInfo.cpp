/*
 * Defines the one MyInfo record the program shares, starting from its header defaults.
 */
#include "session/TMyInfo.h"

TMyInfo MyInfo;
