#include "Codec.h"
#include "Fields.h"
#include "FuzzHelpers.h"
#include "Sites.h"
#include "model/ChatBanList.h"
#include "model/ChatMenuModel.h"
#include "model/ChatRoomState.h"
#include "model/ClubMembers.h"
#include "model/FriendList.h"
#include "model/GiboPaging.h"
#include "model/LectureRoom.h"
#include "model/ListPage.h"
#include "model/LobbyFilters.h"
#include "model/MemoBook.h"
#include "model/ObserverPicks.h"
#include "model/OperatorCall.h"
#include "model/RankRows.h"
#include "model/RoomListModel.h"
#include "model/RoomMessages.h"
#include "model/SearchResults.h"
#include "model/TGiboEntry.h"
#include "model/TRoomEntry.h"
#include "model/TUserEntry.h"
#include "model/UserListModel.h"
#include "model/UserProfileView.h"
#include "model/UserRecordTexts.h"
#include "records/MenuInfo.h"
#include "records/ServiceRecords.h"
#include "session/TMyInfo.h"

#include <QDate>
#include <cstdint>

namespace {

constexpr int kSites[] = {1, 11, 15};
const QString kOwnId = QStringLiteral("lee");

// A list reader gives at most one row per field the body has.
void CheckRows(qsizetype rows, const QString& body)
{
    FuzzCheck(rows <= body.count(QLatin1Char('|')) + 1);
}

QString HallTitle(int hall)
{
    return QString::number(hall);
}

// The models that keep what earlier messages of the same input told them.
struct Rooms
{
    TMyInfo me;
    ChatRoomState chat{me.DisplayKey};
    LectureRoom lecture;
    TGroupInfo groups;
    LobbyFilters filters;
    UserListModel users{me, groups, filters, LobbyEdition::Current()};
    RoomListModel rooms{me, filters, LobbyEdition::Current()};
    FriendList friends;
    ClubMembers club;
    ChatBanList bans;
    GiboPaging paging;
    qsizetype giboRows = 0;
};

void ReadOne(Rooms& r, int reader, int code, int site, const QString& body)
{
    switch (reader) {
    case 0:
        RoomMessages::Read(code, body);
        break;
    case 1: {
        // The count as the dispatcher bounds it before the list reads.
        const int count =
            qBound(0, GetFieldInt(body, 1), int(body.count(QLatin1Char('|')) - 2) / 12);
        CheckRows(MemoBook::Received(r.me.DisplayKey, count, body).size(), body);
        MemoBook::DateText(GetField(body, 2));
        break;
    }
    case 2:
        r.friends.Fill(r.me.DisplayKey, body, code & 1, site, HallTitle);
        CheckRows(r.friends.Rows().size(), body);
        r.friends.SortByColumn(code % 4);
        for (const FriendRow& row : r.friends.Rows())
            FriendList::PlaceOf(row.locationCode);
        break;
    case 3: {
        const int mode = 1 + (code & 1);
        CheckRows(RankRows::Parse(r.me.DisplayKey, body, mode, CurrentSite()).size(), body);
        RankRows::LastId(body, mode);
        break;
    }
    case 4:
        CheckRows(ReadSearchResults(r.me.DisplayKey, TMenuInfo(), body, 1 + (code & 1)).size(),
                  body);
        break;
    case 5:
        ReadUserProfile(r.me.DisplayKey, body, site, kOwnId, r.groups);
        break;
    case 6:
        ReadUserRecord(r.me.DisplayKey, body, site, QDate(2026, 12, 28), r.groups);
        break;
    case 7:
        OperatorCall::Parse(body);
        break;
    case 8: {
        if (code == 0)
            r.paging.Start();
        QList<TGiboEntry> rows = ReadGiboPage(body);
        CheckRows(rows.size(), body);
        const qsizetype kept = r.paging.PageArrived(rows, r.giboRows);
        FuzzCheck(kept >= 0 && kept <= rows.size());
        r.giboRows += kept;
        FuzzCheck(r.giboRows <= GiboPaging::kMaxRows);
        r.paging.TakeNextPage(code & 1, r.giboRows);
        break;
    }
    case 9:
        switch (code % 5) {
        case 0:
            r.chat.ReadEntry(body, kOwnId, r.groups);
            break;
        case 1:
            r.chat.ReadRoomInfo(body, r.groups);
            break;
        case 2:
            r.chat.ReadSeats(body);
            break;
        case 3:
            for (int seat : r.chat.ReadSeatAction(body))
                FuzzCheck(seat >= 0 && seat < ChatRoomState::SeatCount);
            break;
        default:
            r.chat.ReadLeave(body);
        }
        break;
    case 10:
        switch (code % 5) {
        case 0:
            r.lecture.ReceiveEntry(LectureMessages::ReadEntry(body), kOwnId);
            break;
        case 1:
            r.lecture.ReceiveLeave(RoomMessages::ReadLeave(body));
            break;
        case 2:
            r.lecture.ReceiveRoomState(LectureMessages::ReadRoomState(body), kOwnId);
            break;
        case 3:
            r.lecture.ReceiveGameHeader(RoomMessages::ReadHeader(body));
            break;
        default:
            LectureRoom::ReadChatCode(body);
        }
        break;
    case 11:
        switch (code % 3) {
        case 0:
            r.users.LoadUserListPage(body);
            break;
        case 1:
            r.users.UpdateUser(body);
            break;
        default:
            r.users.RemoveUser(body);
        }
        r.users.SortUserList(code % UserListModel::kColumns);
        break;
    case 12:
        switch (code % 3) {
        case 0:
            r.rooms.LoadRoomListPage(body);
            break;
        case 1:
            r.rooms.UpdateRoom(body);
            break;
        default:
            r.rooms.RemoveRoom(body);
        }
        break;
    case 13:
        r.club.Apply(body, HallTitle,
                     [](const QString& id, const QString&, const QString&) { return id; });
        r.club.SortByColumn(code % 5);
        break;
    case 14:
        r.bans.Read(body);
        CheckRows(r.bans.Rows().size(), body);
        r.bans.ColumnClick(code % ChatBanList::Columns);
        break;
    case 15:
        CheckRows(ObserverPicks::Read(r.me.DisplayKey, body).size(), body);
        break;
    case 16:
        ChatMenuModel::ReadClickedMember(r.me.DisplayKey, body);
        break;
    default: {
        const ListPage page = ListPage::Parse(body, 1 + code % 20);
        FuzzCheck(page.records.size() <= qMax(page.count, 0));
        for (QStringView record : page.records) {
            TRoomEntry::FromRecord(record);
            TUserEntry::FromRecord(record);
        }
        RecordAfterHall(body);
    }
    }
}

constexpr int kReaders = 18;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzApplication();
    return 0;
}

// Input: messages split at 0xFF, each a reader byte, a byte of the code
// (mode, site) and the body in the code page that byte chooses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Rooms rooms;
    for (const QByteArray& message : FuzzBytes(data, size).split('\xff')) {
        if (message.size() < 2)
            continue;
        const int reader = static_cast<unsigned char>(message.at(0)) % kReaders;
        const int code = static_cast<unsigned char>(message.at(1));
        const int site = kSites[code % 3];
        ReadOne(rooms, reader, code, site, Codec::Decode(message.mid(2), site));
    }
    return 0;
}
