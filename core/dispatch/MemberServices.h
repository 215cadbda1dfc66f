#pragma once

#include <QByteArray>
#include <QString>

// The main window's member services: the replies of memos, macros, member
// records and profiles, friends, blacklist, search and clubs, and the entry
// points that menus of every window call to open those windows or to send
// the requests.
namespace MemberServices {

void HandleMemoList(const QString& body);
void HandleGreetingMacros(const QString& body);
void HandleChatMacros(const QString& body);
// Field 1 repeats the purpose of the request; raw is the body as received,
// for the window that asked.
void HandleUserRecord(qint32 window, const QString& body, const QByteArray& raw);
void HandleUserProfile(const QString& body);
void HandleFriendList(const QString& body);
void HandleBlackList(const QString& body);
// Mode 1 for (1,12), 2 for (1,29).
void HandleSearchResult(const QString& body, int mode);
void HandleClubMemberList(const QString& body);
void HandleClubChatLine(const QString& body);
void HandleGroupList(const QString& body);

void OpenFriendList();
void OpenBlackList();
// An empty text opens the search dialog.
void SearchUser(const QString& text);
void TransferPoints(const QString& recipientId, const QString& country, int recipientType);
void ShowRecordLibrary();
void ShowUserRecords(const QString& userId);
void HideMessengerWindows();

} // namespace MemberServices
