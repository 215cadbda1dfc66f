#pragma once

#include <QDateTime>
#include <QString>

struct TCurGiboInfo;

// The texts the record viewer shows of a record's header. The result text
// is the one decoding of a stored result that the record windows share.
namespace GiboTexts {

// The shown text of a result property ("RE[B+12.5]"); empty when it shows none.
QString ResultText(const QString& property);
// lbKomi: the handicap, else the komi, else no komi.
QString KomiText(const TCurGiboInfo& info);
// lbDum: the extra points and whom they go to; empty without any.
QString AdjustText(const TCurGiboInfo& info);
// A grade as shown: grade codes of records dated after 2002-07-18 07:00:00
// as grade texts, older grades as stored; a grade that is no number as it stands.
QString GradeText(const TCurGiboInfo& info, const QString& grade);
QString WhiteLabel(const QString& ownKey, const TCurGiboInfo& info);
QString BlackLabel(const QString& ownKey, const TCurGiboInfo& info);

// The line a re-judgment adds to the operators' file.
QString JudgmentLine(int verdict, const QDateTime& now, const QString& whiteLabel,
                     const QString& blackLabel, int recordNumber, const QString& ownId);

} // namespace GiboTexts
