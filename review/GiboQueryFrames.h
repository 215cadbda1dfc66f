#pragma once

#include "model/GiboQuery.h"
#include "net/FrameWriter.h"

// The request of that list from the record number on (-1 the first page),
// count rows, answered to the window.
void SendGiboQuery(WindowHandle window, const GiboQuery& query, int from, int count);
