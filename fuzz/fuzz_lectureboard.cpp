#include "FuzzHelpers.h"
#include "model/LectureBoard.h"
#include "model/LectureRoom.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

struct NullSender : LectureBoardSender
{
    void Move(const QString&, const QString&) override {}
    void ReviewStone(const QString&) override {}
    void LoadGibo(const QString&) override {}
    void BoardMode(int, int) override {}
    void ReviewNext() override {}
    void ReviewPrevious() override {}
    void ReviewRedraw() override {}
    void ReviewGoTo(int) override {}
    void HeaderRequest() override {}
};

// The codes a lecture board reads, and what the lecturer does between them.
constexpr int kCodes[] = {20, 21, 28, 29, 32, 33, 60, 62, 63, 64, 65, 66, 68, 69, 79};
constexpr int kCodeCount = int(sizeof(kCodes) / sizeof(kCodes[0]));

} // namespace

// Input: lines, each a selector byte and a message body; selectors past the
// codes are the lecturer's actions and the room state's copy.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LectureRoom room;
    room.Info.Channel = 120;
    room.Info.RoomNo = 50;
    room.Lecturer.Id = QStringLiteral("teach");
    room.Role = 1;
    NullSender sender;
    LectureBoard board(room, sender);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        if (line.isEmpty())
            continue;
        const int selector = static_cast<unsigned char>(line.at(0)) % (kCodeCount + 6);
        const QString body = QString::fromLatin1(line.mid(1));
        switch (selector - kCodeCount) {
        case 0:
            board.Click(body.size() % 19, body.size() / 19 % 19, body.size() % 2 ? 2 : 4,
                        QStringLiteral("teach"));
            break;
        case 1:
            board.ReferenceOn();
            break;
        case 2:
            board.ReferenceOff();
            break;
        case 3:
            board.TakeRelayCopy();
            break;
        case 4:
            board.RelayChosen();
            break;
        case 5:
            room.BoardMode = body.size();
            room.Info.RoomState = body.size() % 9;
            break;
        default:
            board.Receive(kCodes[selector], body, QStringLiteral("teach"));
        }
        const TMoveList& list = board.MainList();
        FuzzCheck(list.Count >= 0 && list.Count <= TMoveList::kCapacity);
        FuzzCheck(list.Current >= 0 && list.Current <= TMoveList::kCapacity);
        FuzzCheck(board.CopyView().Shown() >= 0 && board.CopyView().Shown() <= list.Count);
        FuzzCheck(board.Reference().Count >= 0 &&
                  board.Reference().Count <= LectureReference::kCapacity);
    }
    return 0;
}
