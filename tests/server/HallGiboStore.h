#pragma once

#include <QString>

// The hall mode's store of game records, made from the real-world records
// beside the source tree in the shape the server keeps them: numbered from
// 1 (the oldest) to the store's size, with players, grades and dates of
// their own, listed 50 a page from the newest down.
namespace HallGiboStore {

// The number of records kept; 0 answers every list with an empty page.
void SetSize(int records);
int Size();
// The record text of a number, empty outside the store.
QString RecordText(int number);

} // namespace HallGiboStore
