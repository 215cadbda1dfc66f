/*
 * Flattens a parsed game record into the header the viewer keeps, copying the texts and numbers
 * across without checking or converting them. The times left and captures keep their defaults of
 * 0.
 */
#include "model/TCurGiboInfo.h"

#include "records/GameRecordText.h"

TCurGiboInfo TCurGiboInfo::FromRecord(const TRecordRead& read, int recordNumber,
                                      const QString& defaultDate)
{
    const TGameRecord& r = read.Record;
    TCurGiboInfo info;
    info.RecordNumber = recordNumber;
    info.Result = r.Result;
    info.MainTime = r.MainTime;
    info.OverPeriods = r.ByoPeriods;
    info.OverSeconds = r.ByoSeconds;
    info.DateProperty = r.Date;
    info.Komi = r.Komi;
    info.KomiAdjust = r.Dm;
    info.Handicap = r.Handicap;
    info.HandicapPoints = r.HandicapText;
    info.WhiteId = r.White.Id;
    info.WhiteGrade = r.White.Grade;
    info.WhiteName = r.White.Name;
    info.WhiteKey = r.White.Key;
    info.BlackId = r.Black.Id;
    info.BlackGrade = r.Black.Grade;
    info.BlackName = r.Black.Name;
    info.BlackKey = r.Black.Key;
    info.BlackText = r.BlackText;
    info.WhiteText = r.WhiteText;
    // An empty DT takes defaultDate uncut; "20240102" stays as it is, since left(14) only shortens
    // longer texts.
    info.Date = r.Date.isEmpty() ? defaultDate : r.Date.left(14);
    return info;
}
