#pragma once

// Every builder of an outgoing message.
#include "BuildersConnection.h"
#include "BuildersPlay.h"
#include "BuildersRecords.h"
#include "BuildersRoom.h"
