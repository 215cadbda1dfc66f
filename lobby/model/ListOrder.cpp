/*
 * Reads text as a 64-bit number and returns whether that worked; emptyIsZero makes empty text
 * count as 0.
 */
#include "ListOrder.h"

#include "Fields.h"

namespace ListOrder {

bool NumberOf(const QString& text, bool emptyIsZero, qint64& value)
{
    if (text.isEmpty() && emptyIsZero) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = TextToInt64(text, &ok);
    return ok;
}

} // namespace ListOrder
