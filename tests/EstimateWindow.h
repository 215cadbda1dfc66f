#pragma once

#include "TfrmResultView.h"
#include "dispatch/WindowRegistry.h"

// The estimate window the program has open, as the program itself finds it;
// nullptr when none is shown.
inline TfrmResultView* EstimateWindow()
{
    return qobject_cast<TfrmResultView*>(Windows().Find(WindowKind::Analysis));
}
