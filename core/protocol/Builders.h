#pragma once

// Every builder of an outgoing message.
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
