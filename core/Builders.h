#pragma once

// Every builder of an outgoing message.
#include "BuildersConnection.h"
