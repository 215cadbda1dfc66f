/*
 * Reads an operator call's body into a struct and builds from it the texts used in answering.
 */
#include "model/OperatorCall.h"

#include "Fields.h"

OperatorCall OperatorCall::Parse(const QString& body)
{
    OperatorCall call;
    call.hall = GetFieldInt(body, 1);
    call.room = GetFieldInt(body, 2);
    call.password = GetField(body, 3);
    // Cut to two letters because Korean() compares the whole text with "kr"; a longer reason would
    // otherwise get the English wording.
    call.language = GetField(body, 4).left(2);
    call.kind = GetFieldInt(body, 5);
    call.callerId = GetField(body, 6);
    call.callerName = GetField(body, 7);
    call.callerKey = GetField(body, 8);
    return call;
}

QString OperatorCall::CallerRecord() const
{
    // The leading bar makes callerId field 1 and callerName field 2; the six bars leave fields 3
    // to 7 empty, so callerKey is field 8.
    return QLatin1Char('|') + callerId + QLatin1Char('|') + callerName + QStringLiteral("||||||") +
           callerKey + QStringLiteral("|||||");
}

QString OperatorCall::Greeting() const
{
    return Korean() ? QStringLiteral("m안녕하세요!") : QStringLiteral("mHello! May I help you?");
}

QStringList OperatorCall::WaitLines() const
{
    if (Korean())
        return {QStringLiteral("다른회원님과 상담중입니다."),
                QStringLiteral("잠시만 기다려 주세요.")};
    return {QStringLiteral("Master is consulting the other user."), QStringLiteral("Please wait")};
}

QString OperatorCall::WaitAnswer() const
{
    QString answer;
    for (const QString& line : WaitLines())
        answer += line + QStringLiteral("\r\n");
    return answer;
}
