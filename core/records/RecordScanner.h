#pragma once

class QString;
struct TRecordRead;

// Reads a record text of any program in one pass into out: every root
// property, the set-up stones before the first move, and the main line's
// moves with their clocks (the first variation at every branch), no more
// entries than a move list holds. The header fields are left to the caller.
void ScanRecordText(const QString& text, TRecordRead& out);
