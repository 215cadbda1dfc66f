/*
 * Checks the rules that propose and encode the conditions of a game between two players. They
 * cover the default handicap by rank, the classes and points on offer, the texts and numbers that
 * stand for room type, colour, komi, times and rank recognition, and the estimated rating change.
 * The rules are called as free functions with their inputs passed in, so the tests share no state
 * and their order does not matter. Rows come from the data slots, and where a value has both an
 * encoder and a decoder the test runs it through both. Some tests add fixed checks of related
 * functions, which are repeated for each row.
 */
#include "model/ConditionDefaults.h"
#include "model/RatingEstimate.h"

#include <QTest>
#include <climits>

// These types are used as columns of the data tables, so the meta-type system has to know them.
Q_DECLARE_METATYPE(OwnStone)
Q_DECLARE_METATYPE(GameType)
Q_DECLARE_METATYPE(KomiSide)
Q_DECLARE_METATYPE(SubClass)
Q_DECLARE_METATYPE(DefaultGame)
Q_DECLARE_METATYPE(MatchPlayer)
Q_DECLARE_METATYPE(RatingEstimate)
Q_DECLARE_METATYPE(RecognitionControls)

namespace {

// Builds a player with only the fields the rules under test look at, leaving club, language and
// entry flag at their defaults. A grade over 100 is the same grade with 100 added: the rows below
// call 40 fixed and 140 provisional, so the default of 137 is a provisional 37.
MatchPlayer Player(int memberClass, int grade = 137, qint64 points = 0)
{
    MatchPlayer p;
    p.MemberClass = memberClass;
    p.Grade = grade;
    p.Points = points;
    return p;
}

// The player is taken by value, so a shared one such as member in the room type rows can be given
// a flag for a single row without changing the others.
MatchPlayer WithFlag(MatchPlayer p, const QString& flag)
{
    p.EntryFlag = flag;
    return p;
}

// The enabled buttons as their numbers, "1238" for contend, goodwill, lesson and room bet.
QString Buttons(const ClassOffer& offer)
{
    QString text;
    // Button numbers start at 1, as 0 stands for no selection. Going up in order gives each set of
    // buttons exactly one text, so a plain string comparison checks the whole set.
    for (int b = 1; b <= kClassButtons; ++b) {
        if (offer.IsEnabled(ClassButton(b)))
            text += QString::number(b);
    }
    return text;
}

} // namespace

// Slots with a _data partner run once for each of its rows. fixedPairings and timeLists have none
// and run once, going through their cases themselves.
class TestGameConditions : public QObject
{
    Q_OBJECT

private slots:
    void rankDistance_data();
    void rankDistance();
    void defaultsByRank_data();
    void defaultsByRank();
    void classesByHallAndMemberClass_data();
    void classesByHallAndMemberClass();
    void fixedPairings();
    void roomTypeCode_data();
    void roomTypeCode();
    void colourRoundTrip_data();
    void colourRoundTrip();
    void gameTypeRoundTrip_data();
    void gameTypeRoundTrip();
    void komiGiven_data();
    void komiGiven();
    void timeLists();
    void rankRecognition_data();
    void rankRecognition();
    void betPoints_data();
    void betPoints();
    void subClassChoice_data();
    void subClassChoice();
    void teachingStone_data();
    void teachingStone();
    void recognitionControls_data();
    void recognitionControls();
    void betScale_data();
    void betScale();
    void offeredPoints_data();
    void offeredPoints();
    void roomBetStake_data();
    void roomBetStake();
    void ratingEstimate_data();
    void ratingEstimate();
};

// Ranks below 9 count as 9, so professionals and an amateur 7-dan are all at distance 0. For 3 and
// 20 the distance is therefore 20 - 9 = 11 and not 17. The order of the two ranks does not matter.
void TestGameConditions::rankDistance_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("distance");

    QTest::newRow("professional and amateur 7-dan") << 0 << 9 << 0;
    QTest::newRow("two professionals") << 2 << 8 << 0;
    QTest::newRow("amateurs") << 9 << 15 << 6;
    QTest::newRow("either order") << 20 << 16 << 4;
    QTest::newRow("professional and 5 kyu") << 3 << 20 << 11;
}

void TestGameConditions::rankDistance()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, distance);
    QCOMPARE(RankDistance(a, b), distance);
}

// A higher rank number means a weaker player, who takes black. Distance 0, two professional
// players and missing grades all lead to an even game. A distance of 1 in a contend game gives one
// stone, larger ones a handicap.
void TestGameConditions::defaultsByRank_data()
{
    QTest::addColumn<int>("my");
    QTest::addColumn<int>("opponent");
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<int>("hall");
    QTest::addColumn<bool>("bothPro");
    QTest::addColumn<DefaultGame>("game");

    // The stone count stays at 2 even where the type does not use it. The comparison of whole
    // structs covers that too, so an even or one-stone default has to carry the 2 as well.
    const DefaultGame even{GameType::Even, 2, OwnStone::Automatic, false, true};
    const auto oneStone = [](OwnStone s) {
        return DefaultGame{GameType::OneStone, 2, s, false, false};
    };
    const auto stones = [](int n, OwnStone s) {
        return DefaultGame{GameType::Handicap, n, s, true, false};
    };

    QTest::newRow("two 1-dans, goodwill") << 15 << 15 << "2" << 10 << false << even;
    QTest::newRow("three apart, goodwill")
        << 15 << 18 << "2" << 10 << false << stones(2, OwnStone::White);
    // The same distance of 3 gave two stones in the goodwill row above. A contend game takes the
    // full distance, while goodwill goes by the graded table further down.
    QTest::newRow("three apart, contend")
        << 15 << 18 << "1" << 10 << false << stones(3, OwnStone::White);
    QTest::newRow("the weaker member takes black")
        << 18 << 15 << "1" << 10 << false << stones(3, OwnStone::Black);
    QTest::newRow("professional and 7-dan, contend") << 0 << 9 << "1" << 10 << false << even;
    QTest::newRow("professional and 7-dan, lesson") << 9 << 4 << "3" << 10 << false << even;
    QTest::newRow("no grades") << 0 << 0 << "1" << 10 << false << even;
    // The flag decides here: ranks 9 and 30 are 21 apart and would otherwise get the largest
    // handicap.
    QTest::newRow("both professional players") << 9 << 30 << "1" << 10 << true << even;
    QTest::newRow("one apart, contend")
        << 16 << 15 << "1" << 10 << false << oneStone(OwnStone::Black);
    // Distance 14 tells the two rules apart: the full distance is capped at 13 stones, whereas the
    // graded table gives 9. Contend, winning streak and betting use the full distance in hall 10,
    // and hall 6 uses it even for goodwill.
    QTest::newRow("fourteen apart, contend")
        << 10 << 24 << "1" << 10 << false << stones(13, OwnStone::White);
    QTest::newRow("fourteen apart, winning streak")
        << 10 << 24 << "6" << 10 << false << stones(13, OwnStone::White);
    QTest::newRow("fourteen apart, betting")
        << 10 << 24 << "7" << 10 << false << stones(13, OwnStone::White);
    QTest::newRow("fourteen apart, hall 6")
        << 10 << 24 << "2" << 6 << false << stones(13, OwnStone::White);
    QTest::newRow("thirty apart, contend")
        << 15 << 45 << "1" << 10 << false << stones(13, OwnStone::White);

    // The graded rule of every other class, distance by distance.
    const int graded[] = {0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 13, 13};
    // The table holds two thirds of the distance, rounded to the nearest whole number: 4 gives
    // 2.67 and so 3, 5 gives 3.33 and also 3, and 20 gives 13. Its entry for distance 0 is only
    // there to make the index equal the distance.
    for (int d = 1; d <= 20; ++d) {
        // An entry of 1, at distances 1 and 2, means a one-stone game and not a handicap of one
        // stone.
        const DefaultGame game =
            graded[d] == 1 ? oneStone(OwnStone::Black) : stones(graded[d], OwnStone::Black);
        // The opponent is rank 9, the last one before distances begin to grow, so 9 + d is exactly
        // d away. The member is the weaker side and gets black.
        QTest::addRow("graded, distance %d", d) << 9 + d << 9 << "2" << 10 << false << game;
    }
    QTest::newRow("graded, distance 30")
        << 39 << 9 << "3" << 10 << false << stones(13, OwnStone::Black);
}

void TestGameConditions::defaultsByRank()
{
    QFETCH(int, my);
    QFETCH(int, opponent);
    QFETCH(QString, gameClass);
    QFETCH(int, hall);
    QFETCH(bool, bothPro);
    QFETCH(DefaultGame, game);

    const DefaultGame got = DefaultGameByRank(my, opponent, gameClass, hall, bothPro);
    // Comparing the fields first lets a failure show which one is wrong. The last comparison
    // covers the whole struct, including the two flags that are not checked separately.
    QCOMPARE(int(got.type), int(game.type));
    QCOMPARE(got.stones, game.stones);
    QCOMPARE(got.ownStone, game.ownStone);
    QCOMPARE(got, game);
}

// The enabled column lists button numbers and gameClass holds the class code, which are not the
// same numbering: button 7 goes with class "a", while the betting class is "7". When no button is
// enabled the selection is 0, but the class still reads "1".
void TestGameConditions::classesByHallAndMemberClass_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("requester");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("opponentClub");
    QTest::addColumn<QString>("lessonPoints");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<bool>("roomBetHidden");

    // Ten spaces stand for a room whose type names no class, so the hall and the players decide.
    const QString blank(10, ' ');
    QTest::newRow("hall 2") << 2 << blank << 2 << 2 << 0 << ""
                            << ""
                            << ""
                            << "1" << 1 << "1" << false;
    QTest::newRow("hall 3") << 3 << blank << 3 << 5 << 0 << ""
                            << ""
                            << ""
                            << "1" << 1 << "1" << true;
    QTest::newRow("hall 6") << 6 << blank << 2 << 2 << 0 << ""
                            << ""
                            << ""
                            << "2" << 2 << "2" << false;
    QTest::newRow("hall 15") << 15 << blank << 2 << 2 << 0 << ""
                             << ""
                             << ""
                             << "2" << 2 << "2" << false;
    QTest::newRow("hall 25") << 25 << blank << 2 << 2 << 0 << ""
                             << ""
                             << ""
                             << "3" << 3 << "3" << false;
    // The third character of a room type is the class. A 4 there leaves only the simultaneous
    // game, although two members in hall 10 would otherwise get four buttons.
    QTest::newRow("simultaneous room") << 10 << "214111" << 2 << 2 << 0 << ""
                                       << ""
                                       << ""
                                       << "4" << 4 << "4" << false;
    QTest::newRow("members") << 10 << blank << 2 << 7 << 0 << ""
                             << ""
                             << ""
                             << "1238" << 1 << "1" << false;
    QTest::newRow("members 8 and 2") << 10 << blank << 8 << 2 << 0 << ""
                                     << ""
                                     << ""
                                     << "1238" << 1 << "1" << false;
    // The direction matters: a free member asking a professional gets no class at all, while the
    // reverse request in the next row offers three.
    QTest::newRow("free member asks a professional") << 10 << blank << 3 << 4 << 0 << ""
                                                     << ""
                                                     << ""
                                                     << "" << 0 << "1" << true;
    QTest::newRow("professional asks a free member") << 10 << blank << 4 << 3 << 0 << ""
                                                     << ""
                                                     << ""
                                                     << "123" << 1 << "1" << true;
    QTest::newRow("free members") << 10 << blank << 3 << 3 << 0 << ""
                                  << ""
                                  << ""
                                  << "123" << 1 << "1" << true;
    QTest::newRow("member asks a free member") << 10 << blank << 2 << 3 << 0 << ""
                                               << ""
                                               << ""
                                               << "123" << 1 << "1" << true;
    QTest::newRow("professionals") << 10 << blank << 4 << 4 << 0 << ""
                                   << ""
                                   << ""
                                   << "128" << 1 << "1" << false;
    QTest::newRow("teacher asks a professional") << 10 << blank << 6 << 4 << 0 << ""
                                                 << ""
                                                 << ""
                                                 << "128" << 1 << "1" << false;
    QTest::newRow("teachers") << 10 << blank << 6 << 6 << 0 << ""
                              << ""
                              << ""
                              << "128" << 1 << "1" << false;
    QTest::newRow("member asks a teacher") << 10 << blank << 2 << 6 << 0 << ""
                                           << ""
                                           << ""
                                           << "1238" << 1 << "1" << false;
    QTest::newRow("free member asks a teacher") << 10 << blank << 3 << 6 << 0 << ""
                                                << ""
                                                << ""
                                                << "123" << 1 << "1" << true;
    // This too differs by direction: a teacher asking a professional is offered 1, 2 and 8, but a
    // professional asking a teacher gets nothing.
    QTest::newRow("professional asks a teacher") << 10 << blank << 4 << 6 << 0 << ""
                                                 << ""
                                                 << ""
                                                 << "" << 0 << "1" << false;
    // An instructor paired with any of these classes leaves only the lesson, whichever side asks.
    // The room bet is hidden only when the other player is a free member, class 3.
    for (int other : {2, 3, 7, 8}) {
        QTest::addRow("instructor asks %d", other) << 10 << blank << 5 << other << 0 << ""
                                                   << ""
                                                   << ""
                                                   << "3" << 3 << "3" << (other == 3);
        QTest::addRow("%d asks an instructor", other) << 10 << blank << other << 5 << 0 << ""
                                                      << ""
                                                      << ""
                                                      << "3" << 3 << "3" << (other == 3);
    }
    QTest::newRow("instructor and professional") << 10 << blank << 5 << 4 << 0 << ""
                                                 << ""
                                                 << ""
                                                 << "" << 0 << "1" << false;
    QTest::newRow("operator") << 10 << blank << 1 << 2 << 0 << ""
                              << ""
                              << ""
                              << "" << 0 << "1" << false;
    QTest::newRow("tournament in hall 8") << 8 << blank << 2 << 2 << 0 << ""
                                          << "5"
                                          << ""
                                          << "7" << 7 << "a" << false;
    // The same flags as in the row above have no effect outside hall 8, and the usual buttons for
    // two members return.
    QTest::newRow("entrants elsewhere") << 9 << blank << 2 << 2 << 0 << ""
                                        << "5"
                                        << ""
                                        << "1238" << 1 << "1" << false;
    // Against the engine only contend and goodwill remain and goodwill is preselected. For a free
    // member contend goes as well.
    QTest::newRow("engine opponent") << 10 << blank << 2 << 2 << kEngineClub << ""
                                     << ""
                                     << ""
                                     << "12" << 2 << "2" << false;
    QTest::newRow("engine opponent of a free member") << 10 << blank << 3 << 2 << kEngineClub << ""
                                                      << ""
                                                      << ""
                                                      << "2" << 2 << "2" << true;
    // Lesson points outrank hall 2, which alone would give contend. The next row shows that hall 6
    // in turn outranks the points. The points may carry a minus sign.
    QTest::newRow("lesson points") << 2 << blank << 2 << 2 << 0 << "-500"
                                   << ""
                                   << ""
                                   << "3" << 3 << "3" << false;
    QTest::newRow("hall 6 has the last word") << 6 << blank << 2 << 2 << 0 << "500"
                                              << ""
                                              << ""
                                              << "2" << 2 << "2" << false;
    // The room bet is hidden for these languages while button 8 still counts as enabled, so the
    // two results have to be read separately. For a free member, by contrast, the button is not
    // enabled either.
    for (const char* language : {"Eng", "Jpn", "Cha", "PC"})
        QTest::addRow("%s client", language) << 10 << blank << 2 << 2 << 0 << ""
                                             << "" << language << "1238" << 1 << "1" << true;
}

void TestGameConditions::classesByHallAndMemberClass()
{
    QFETCH(int, hall);
    QFETCH(QString, roomType);
    QFETCH(int, requester);
    QFETCH(int, requested);
    QFETCH(int, opponentClub);
    QFETCH(QString, lessonPoints);
    QFETCH(QString, flag);
    QFETCH(QString, language);
    QFETCH(QString, enabled);
    QFETCH(int, selected);
    QFETCH(QString, gameClass);
    QFETCH(bool, roomBetHidden);

    ClassOfferInput input;
    input.hall = hall;
    input.roomType = roomType;
    // Both players get the same flag, because a pairing needs matching entries on both sides. Club
    // and language are set on the requested player only.
    input.requester = WithFlag(Player(requester), flag);
    input.requested = WithFlag(Player(requested), flag);
    input.requested.Club = opponentClub;
    input.requested.Language = language;
    input.lessonPoints = lessonPoints;
    const ClassOffer offer = OfferedClasses(input);
    QCOMPARE(Buttons(offer), enabled);
    QCOMPARE(int(offer.selected), selected);
    QCOMPARE(offer.gameClass, gameClass);
    QCOMPARE(offer.roomBetHidden, roomBetHidden);
    // This holds for every row, the tournament row with button 7 enabled included, so betting has
    // a button number other than its class code.
    QVERIFY(!offer.IsEnabled(ClassButton::Betting));
    QVERIFY(!offer.battleButtons);

    // The same input is asked again in battle mode, where the class is "1" whatever the hall, the
    // flags or the member classes gave before.
    input.battleMode = true;
    const ClassOffer battle = OfferedClasses(input);
    QVERIFY(battle.battleButtons);
    QCOMPARE(battle.gameClass, QString("1"));
}

void TestGameConditions::fixedPairings()
{
    const MatchPlayer a = Player(2), b = Player(2);
    // Only the first character of a flag counts here: "1x" and "2" make a streak pairing, "5" and
    // "51" a tournament one. Both players need a flag, and a tournament pairing exists only in
    // hall 8.
    QCOMPARE(FixedPairingOf(8, WithFlag(a, "1x"), WithFlag(b, "2")), FixedPairing::WinningStreak);
    QCOMPARE(FixedPairingOf(8, WithFlag(a, "5"), WithFlag(b, "51")), FixedPairing::Tournament);
    QCOMPARE(FixedPairingOf(9, WithFlag(a, "5"), WithFlag(b, "5")), FixedPairing::None);
    QCOMPARE(FixedPairingOf(8, WithFlag(a, "1"), WithFlag(b, "")), FixedPairing::None);
}

// The code has six characters. The third is the class, the fourth is 2 for recognition, 3 for
// handicap heaven and 4 for the capture game, and the last is 2 for betting and for a room bet of
// two strong amateurs. The first is 2 for goodwill, lesson, simultaneous and tournament games, and
// for contend with a professional.
void TestGameConditions::roomTypeCode_data()
{
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<SubClass>("subClass");
    QTest::addColumn<bool>("recognition");
    QTest::addColumn<int>("hall");
    QTest::addColumn<MatchPlayer>("a");
    QTest::addColumn<MatchPlayer>("b");
    QTest::addColumn<QString>("code");

    const MatchPlayer member = Player(2, 40), pro = Player(4, 11);
    // These two together make a strong pair for the room bet, giving a last digit of 2. Replacing
    // the second with a class 5 player of grade 31, or with a class 7 player of grade 32, brings
    // the digit back to 1.
    const MatchPlayer strong = Player(2, 31), strongTeacher = Player(6, 133);
    QTest::newRow("contend") << "1" << SubClass::Normal << false << 10 << member << member
                             << "111111";
    QTest::newRow("contend with a professional")
        << "1" << SubClass::Normal << false << 10 << member << pro << "211111";
    QTest::newRow("goodwill") << "2" << SubClass::Normal << false << 10 << member << member
                              << "212111";
    QTest::newRow("lesson with recognition")
        << "3" << SubClass::Normal << true << 10 << member << pro << "213211";
    QTest::newRow("simultaneous") << "4" << SubClass::Normal << false << 10 << member << pro
                                  << "214111";
    QTest::newRow("handicap heaven")
        << "1" << SubClass::HandicapHeaven << false << 10 << member << member << "111311";
    QTest::newRow("capture game") << "2" << SubClass::CaptureGame << false << 10 << member << member
                                  << "212411";
    QTest::newRow("winning streak")
        << "6" << SubClass::Normal << false << 10 << member << member << "116111";
    QTest::newRow("betting") << "7" << SubClass::Normal << false << 10 << member << member
                             << "117112";
    QTest::newRow("tournament") << "a" << SubClass::Normal << false << 10 << member << member
                                << "21a111";
    QTest::newRow("room bet") << "j" << SubClass::Normal << false << 10 << member << member
                              << "11j111";
    QTest::newRow("room bet of strong amateurs")
        << "j" << SubClass::Normal << false << 10 << strong << strongTeacher << "11j112";
    QTest::newRow("room bet with an instructor")
        << "j" << SubClass::Normal << false << 10 << strong << Player(5, 31) << "11j111";
    QTest::newRow("6-dan member not strong")
        << "j" << SubClass::Normal << false << 10 << strong << Player(7, 32) << "11j111";
    // Flags on both players override the chosen class: contend becomes 6 with two flags of "1",
    // and goodwill becomes 8 with two flags of "2".
    QTest::newRow("streak entrants 1")
        << "1" << SubClass::Normal << false << 10 << WithFlag(member, "1") << WithFlag(member, "1")
        << "116111";
    QTest::newRow("streak entrants 2")
        << "2" << SubClass::Normal << false << 10 << WithFlag(member, "2") << WithFlag(member, "2")
        << "118111";
    // Here the flags have to match exactly. "12" does not count as a "1", although FixedPairingOf
    // looks at the first character only.
    QTest::newRow("flags not exact") << "1" << SubClass::Normal << false << 10
                                     << WithFlag(member, "12") << WithFlag(member, "1") << "111111";
    QTest::newRow("entrants in hall 8")
        << "1" << SubClass::Normal << false << 8 << WithFlag(member, "5") << WithFlag(member, "5")
        << "21a111";
    QTest::newRow("entrants elsewhere")
        << "1" << SubClass::Normal << false << 9 << WithFlag(member, "5") << WithFlag(member, "5")
        << "111111";
}

void TestGameConditions::roomTypeCode()
{
    QFETCH(QString, gameClass);
    QFETCH(SubClass, subClass);
    QFETCH(bool, recognition);
    QFETCH(int, hall);
    QFETCH(MatchPlayer, a);
    QFETCH(MatchPlayer, b);
    QFETCH(QString, code);

    // The fields are filled by position, so their order in RoomTypeInput matters. The last two are
    // battle mode and battle betting, switched on one after the other below.
    RoomTypeInput input{gameClass, subClass, recognition, hall, a, b, false, false};
    QCOMPARE(BuildRoomType(input), code);
    // A code without a subclass gives an empty optional, read here as Normal. Recognition uses the
    // same character of the code, so a room with recognition has no subclass to read back.
    QCOMPARE(SubClassOfRoomType(code).value_or(SubClass::Normal),
             recognition ? SubClass::Normal : subClass);
    QVERIFY(!IsBattleRoomType(code));

    input.battleMode = true;
    // In battle mode nothing of the row remains: class, subclass, flags and hall no longer affect
    // the code. Only battle betting still changes it, in the last digit.
    QCOMPARE(BuildRoomType(input), QString("11o111"));
    QVERIFY(IsBattleRoomType("11o111") && !IsBattleBettingRoomType("11o111"));
    input.battleBetting = true;
    QCOMPARE(BuildRoomType(input), QString("11o112"));
    QVERIFY(IsBattleBettingRoomType("11o112"));
}

// With the flag set black is 1 and white is 2, and with it clear the numbers swap. Automatic is 3
// and mirrors to itself.
void TestGameConditions::colourRoundTrip_data()
{
    QTest::addColumn<OwnStone>("stone");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("colour");
    QTest::addColumn<OwnStone>("mirrored");

    QTest::newRow("black, flag set") << OwnStone::Black << true << 1 << OwnStone::White;
    QTest::newRow("white, flag set") << OwnStone::White << true << 2 << OwnStone::Black;
    QTest::newRow("black, flag clear") << OwnStone::Black << false << 2 << OwnStone::White;
    QTest::newRow("white, flag clear") << OwnStone::White << false << 1 << OwnStone::Black;
    QTest::newRow("automatic") << OwnStone::Automatic << true << 3 << OwnStone::Automatic;
}

// The two sides read the same value with opposite flags, so each sees the other colour.
void TestGameConditions::colourRoundTrip()
{
    QFETCH(OwnStone, stone);
    QFETCH(bool, flag);
    QFETCH(int, colour);
    QFETCH(OwnStone, mirrored);

    QCOMPARE(EncodeColour(stone, flag), colour);
    QCOMPARE(DecodeColour(colour, flag), stone);
    QCOMPARE(DecodeColour(colour, !flag), mirrored);
    // An unknown number falls back to automatic instead of picking a colour.
    QCOMPARE(DecodeColour(7, flag), OwnStone::Automatic);
}

// An even game and a one-stone game both have a handicap of 0 and differ only in the komi, "6.5"
// against "0". The stone count is passed on for a handicap game only, so the 2 of the first two
// rows becomes 0.
void TestGameConditions::gameTypeRoundTrip_data()
{
    QTest::addColumn<GameType>("type");
    QTest::addColumn<int>("stones");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<QString>("komi");

    QTest::newRow("even") << GameType::Even << 2 << 0 << "6.5";
    QTest::newRow("one stone") << GameType::OneStone << 2 << 0 << "0";
    QTest::newRow("handicap") << GameType::Handicap << 5 << 5 << "0";
}

void TestGameConditions::gameTypeRoundTrip()
{
    QFETCH(GameType, type);
    QFETCH(int, stones);
    QFETCH(int, handicap);
    QFETCH(QString, komi);

    const GameTypeFields fields = EncodeGameType(type, stones, "6.5");
    QCOMPARE(fields.Handicap, handicap);
    QCOMPARE(fields.KomiText, komi);
    // Decoding relies on the komi text when the handicap is 0, so an even game sent with a komi of
    // "0" would come back as a one-stone game.
    QCOMPARE(DecodeGameType(fields.Handicap, fields.KomiText), type);
}

void TestGameConditions::komiGiven_data()
{
    QTest::addColumn<KomiSide>("side");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KomiSide>("readSide");
    QTest::addColumn<int>("readIndex");

    // With no side the index is ignored: entry 4 is written as "0" and read back as index 0.
    QTest::newRow("none") << KomiSide::None << 4 << "0" << KomiSide::None << 0;
    // Entry 0 has no value, yet the side is kept as "-0". The decoder must look at the sign in the
    // text, since the number alone would lose it, and it gives index -1 because zero is not one of
    // the listed values.
    QTest::newRow("to white without a value")
        << KomiSide::White << 0 << "-0" << KomiSide::White << -1;
    // Entry i stands for i - 1 and a half, so entry 1 is "0.5" and entry 4 is "3.5". A leading
    // minus marks white as the receiver.
    for (int i = 1; i < kKomiEntries; ++i) {
        const QString value = QString::number(i - 1) + ".5";
        QTest::addRow("%s to black", qPrintable(value))
            << KomiSide::Black << i << value << KomiSide::Black << i;
        QTest::addRow("%s to white", qPrintable(value))
            << KomiSide::White << i << "-" + value << KomiSide::White << i;
    }
}

void TestGameConditions::komiGiven()
{
    QFETCH(KomiSide, side);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(KomiSide, readSide);
    QFETCH(int, readIndex);

    QCOMPARE(EncodeKomiGiven(side, index), text);
    const std::optional<KomiGivenChoice> read = DecodeKomiGiven(text);
    QVERIFY(read.has_value());
    QCOMPARE(read->side, readSide);
    QCOMPARE(read->index, readIndex);
    QVERIFY(!DecodeKomiGiven("").has_value());
    // A readable value that is not in the list still gives a result, with index -1, whereas empty
    // text gives no result at all. Entry 9 would be 8.5, so the list has to end before it.
    QCOMPARE(DecodeKomiGiven("8.5")->index, -1);
}

void TestGameConditions::timeLists()
{
    const int mainTimes[] = {0,    300,  600,  900,  1200,  1500, 1800,
                             2400, 3000, 3600, 7200, 10800, 86400};
    // The steps are uneven, so seconds and index are checked against a written-out table in both
    // directions. The table must have at least kMainTimeEntries values, or the loop would read
    // past its end.
    for (int i = 0; i < kMainTimeEntries; ++i) {
        QCOMPARE(MainTimeSeconds(i), mainTimes[i]);
        QCOMPARE(MainTimeIndex(mainTimes[i]), i);
    }
    // A time outside the list and an index outside the list both give -1, so a caller has to test
    // for it before using the result.
    QCOMPARE(MainTimeIndex(1000), -1);
    QCOMPARE(MainTimeSeconds(13), -1);

    for (int i = 0; i < 5; ++i)
        QCOMPARE(ByoyomiSecondsIndex(ByoyomiSeconds(i, false), false), i);
    // The second argument moves the whole list up by one step: entry 0 is 20 seconds without it
    // and 30 with it. A period of 20 seconds therefore has no entry when it is set, and an index
    // is only meaningful together with the flag it was made with.
    QCOMPARE(ByoyomiSeconds(0, false), 20);
    QCOMPARE(ByoyomiSeconds(0, true), 30);
    QCOMPARE(ByoyomiSecondsIndex(20, true), -1);
    // Counts start at 1, so the index is one lower, and 6 is already past the end.
    QCOMPARE(ByoyomiCountIndex(5), 4);
    QCOMPARE(ByoyomiCountIndex(6), -1);
    // The server's stone count, whatever it holds, finds an entry or none.
    const std::pair<int, int> stones[] = {{2, 0},   {13, 11},      {1, -1},
                                          {14, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    // The index is the count minus 2, so 2 to 13 stones give 0 to 11. The range has to be checked
    // before subtracting, because INT_MIN - 2 would overflow an int.
    for (const auto& [count, index] : stones)
        QCOMPARE(HandicapStonesIndex(count), index);

    QCOMPARE(NormalTimeFields(kDefaultMainTimeIndex, kDefaultByoyomiSecondsIndex,
                              kDefaultByoyomiCountIndex, false),
             (TimeFields{1800, 30, 3}));
    // The default indexes are the same as above, but the flag turns the 30 seconds into 40 while
    // main time and period count stay.
    QCOMPARE(NormalTimeFields(kDefaultMainTimeIndex, kDefaultByoyomiSecondsIndex,
                              kDefaultByoyomiCountIndex, true),
             (TimeFields{1800, 40, 3}));
    // Battle mode reuses the three fields: the main time is -1, the second holds the seconds for a
    // move and the third the saved time, in place of a period count.
    QCOMPARE(BattleTimeFields(kDefaultBattleBasicIndex, kDefaultBattleSavedIndex),
             (TimeFields{-1, 20, 60}));
    QCOMPARE(BattleTimeFields(3, 5), (TimeFields{-1, 40, 180}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(BattleBasicIndex(BattleBasicSeconds(i)), i);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(BattleSavedIndex(BattleSavedSeconds(i)), i);
    QCOMPARE(BattleSavedIndex(45), -1);

    MatchPlayer pc = Player(2);
    pc.Language = "PC";
    // One player with the language "PC" is enough for the answer to be yes.
    QVERIFY(HasPcPlayer(Player(2), pc));
    QVERIFY(!HasPcPlayer(Player(2), Player(2)));
}

// The text is a tick digit followed by a two-digit grade. Without the tick the index is dropped
// and the text is "000", and with the list hidden it is "100". The grades run from 33 to 37 and go
// on from 51 to 80, so index 4 is 37, index 5 is 51 and index 34 is 51 + 29 = 80.
void TestGameConditions::rankRecognition_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("grade");

    QTest::newRow("not ticked") << false << true << 3 << "000" << 0;
    QTest::newRow("list hidden") << true << false << 3 << "100" << 0;
    QTest::newRow("5-dan") << true << true << 0 << "133" << 33;
    QTest::newRow("1-dan") << true << true << 4 << "137" << 37;
    QTest::newRow("1 kyu") << true << true << 5 << "151" << 51;
    QTest::newRow("30 kyu") << true << true << 34 << "180" << 80;
}

void TestGameConditions::rankRecognition()
{
    QFETCH(bool, ticked);
    QFETCH(bool, listShown);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, grade);

    QCOMPARE(EncodeRankRecognition(ticked, listShown, index), text);
    const RankRecognitionValue read = DecodeRankRecognition(text);
    QCOMPARE(read.ticked, ticked);
    QCOMPARE(read.grade, grade);
    // A grade of 0 means that none was given, so there is no list entry to compare with the row's
    // index.
    if (grade != 0)
        QCOMPARE(RecognitionIndex(grade), index);
    // Grade 40 lies in the gap between 37 and 51 and has no entry.
    QCOMPARE(RecognitionIndex(40), -1);
}

// Contend and betting send the value as it is, and goodwill sends 0. In lessons and simultaneous
// games the sign depends on the member's colour: 500 stays 500 for white and becomes -500 for
// black. The other classes return the last points passed in.
void TestGameConditions::betPoints_data()
{
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<int>("value");
    QTest::addColumn<OwnStone>("stone");
    QTest::addColumn<int>("points");

    QTest::newRow("contend") << "1" << 30 << OwnStone::Black << 30;
    QTest::newRow("betting") << "7" << 10000 << OwnStone::White << 10000;
    QTest::newRow("goodwill") << "2" << 30 << OwnStone::Black << 0;
    QTest::newRow("lesson, member white") << "3" << 500 << OwnStone::White << 500;
    QTest::newRow("lesson, member black") << "3" << 500 << OwnStone::Black << -500;
    QTest::newRow("simultaneous, member black") << "4" << 100 << OwnStone::Black << -100;
    QTest::newRow("winning streak keeps the last") << "6" << 30 << OwnStone::Black << 77;
    QTest::newRow("tournament keeps the last") << "a" << 30 << OwnStone::Black << 77;
    QTest::newRow("room bet keeps the last") << "j" << 30 << OwnStone::Black << 77;
}

void TestGameConditions::betPoints()
{
    QFETCH(QString, gameClass);
    QFETCH(int, value);
    QFETCH(OwnStone, stone);
    QFETCH(int, points);

    // The 77 is the earlier value. It equals no value in the table's input, so a row expecting 77
    // proves that the old points were kept.
    QCOMPARE(EncodeBetPoints(gameClass, value, stone, 77), points);
    const QStringList list{"100", "300", "500"};
    // The sign is ignored when an entry is looked up, so -500 finds "500" at index 2. A value that
    // is missing, such as 200, falls back to the first entry instead of -1.
    QCOMPARE(PointsEntryIndex(list, -500), 2);
    QCOMPARE(PointsEntryIndex(list, 200), 0);
    QCOMPARE(SimultaneousPointsEntry(-200, false), 2);
    QCOMPARE(SimultaneousPointsEntry(300, true), 0);
    // Unlike PointsEntryIndex, this lookup gives -1 for a value it does not know.
    QCOMPARE(SimultaneousPointsEntry(500, false), -1);
}

// A refused subclass falls back to Normal, and a nonzero refusal number says which rule was
// broken. The number stays 0 when recognition prevents the subclass, so 0 alone does not mean that
// the wish was granted.
void TestGameConditions::subClassChoice_data()
{
    QTest::addColumn<SubClass>("wanted");
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<bool>("recognition");
    QTest::addColumn<GameType>("type");
    QTest::addColumn<SubClass>("subClass");
    QTest::addColumn<int>("refusal");

    QTest::newRow("handicap heaven") << SubClass::HandicapHeaven << "1" << false
                                     << GameType::Handicap << SubClass::HandicapHeaven << 0;
    QTest::newRow("not in simultaneous")
        << SubClass::HandicapHeaven << "4" << false << GameType::Handicap << SubClass::Normal << 54;
    QTest::newRow("not with recognition")
        << SubClass::HandicapHeaven << "3" << true << GameType::Handicap << SubClass::Normal << 0;
    QTest::newRow("only in handicap games") << SubClass::HandicapHeaven << "1" << false
                                            << GameType::OneStone << SubClass::Normal << 124;
    // The capture game is accepted in an even goodwill game, so the need for a handicap game
    // applies to handicap heaven and not to both subclasses.
    QTest::newRow("capture in goodwill")
        << SubClass::CaptureGame << "2" << false << GameType::Even << SubClass::CaptureGame << 0;
    QTest::newRow("capture not in lessons")
        << SubClass::CaptureGame << "3" << false << GameType::Even << SubClass::Normal << 81;
    QTest::newRow("normal") << SubClass::Normal << "4" << true << GameType::Even << SubClass::Normal
                            << 0;
}

void TestGameConditions::subClassChoice()
{
    QFETCH(SubClass, wanted);
    QFETCH(QString, gameClass);
    QFETCH(bool, recognition);
    QFETCH(GameType, type);
    QFETCH(SubClass, subClass);
    QFETCH(int, refusal);

    const SubClassChoice choice = ChooseSubClass(wanted, gameClass, recognition, type);
    QCOMPARE(choice.subClass, subClass);
    QCOMPARE(choice.refusal, refusal);
    // Grades are compared without the added 100, so 31 and 131 are equal and a handicap is refused
    // in a betting game. With different grades, or in a contend game, it is allowed.
    QVERIFY(HandicapRefused(31, 131, "7"));
    QVERIFY(!HandicapRefused(31, 32, "7"));
    QVERIFY(!HandicapRefused(31, 31, "1"));
}

// In a lesson at equal ranks the player with fewer points gets white. Otherwise an instructor or
// professional has white, whatever the ranks say, and with neither the colour passed in is
// returned. A simultaneous game goes by the teaching flag alone.
void TestGameConditions::teachingStone_data()
{
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<int>("my");
    QTest::addColumn<int>("opponent");
    QTest::addColumn<MatchPlayer>("member");
    QTest::addColumn<MatchPlayer>("other");
    QTest::addColumn<bool>("teaching");
    QTest::addColumn<OwnStone>("stone");

    QTest::newRow("equal ranks, fewer points")
        << "3" << 15 << 15 << Player(2, 37, 10) << Player(2, 37, 20) << false << OwnStone::White;
    QTest::newRow("equal ranks, more points")
        << "3" << 15 << 15 << Player(2, 37, 20) << Player(2, 37, 10) << false << OwnStone::Black;
    QTest::newRow("the member guides")
        << "3" << 20 << 15 << Player(5, 37) << Player(2, 32) << false << OwnStone::White;
    QTest::newRow("the opponent guides")
        << "3" << 15 << 20 << Player(2, 37) << Player(4, 55) << false << OwnStone::Black;
    QTest::newRow("by rank otherwise")
        << "3" << 15 << 20 << Player(2, 37) << Player(2, 55) << false << OwnStone::Automatic;
    QTest::newRow("simultaneous, teaching")
        << "4" << 15 << 20 << Player(2, 37) << Player(4, 55) << true << OwnStone::White;
    QTest::newRow("simultaneous") << "4" << 15 << 20 << Player(5, 37) << Player(2, 55) << false
                                  << OwnStone::Black;
    // Outside lessons and simultaneous games neither the instructor's class nor the teaching flag
    // changes the colour.
    QTest::newRow("other classes by rank")
        << "1" << 15 << 15 << Player(5, 37) << Player(2, 37) << true << OwnStone::Automatic;
}

void TestGameConditions::teachingStone()
{
    QFETCH(QString, gameClass);
    QFETCH(int, my);
    QFETCH(int, opponent);
    QFETCH(MatchPlayer, member);
    QFETCH(MatchPlayer, other);
    QFETCH(bool, teaching);
    QFETCH(OwnStone, stone);

    QCOMPARE(
        TeachingOwnStone(OwnStone::Automatic, gameClass, my, opponent, member, other, teaching),
        stone);
    // In a lesson the colour can be chosen only when the grades are equal, with 137 counting as
    // 37. In a simultaneous game it cannot be chosen even then, and in a contend game it can with
    // unequal grades.
    QVERIFY(TeachingColourEnabled("3", 137, 37));
    QVERIFY(!TeachingColourEnabled("3", 36, 37));
    QVERIFY(!TeachingColourEnabled("4", 37, 37));
    QVERIFY(TeachingColourEnabled("1", 36, 37));
}

// The last field is the preselected entry of the recognition list, -1 for none. The member's own
// class decides first: only an instructor or a professional gets the second flag, and the member
// on the other side gets fewer controls.
void TestGameConditions::recognitionControls_data()
{
    QTest::addColumn<MatchPlayer>("member");
    QTest::addColumn<MatchPlayer>("opponent");
    QTest::addColumn<RecognitionControls>("controls");

    QTest::newRow("free member") << Player(4, 11) << Player(3, 40) << RecognitionControls{};
    QTest::newRow("instructor, kyu opponent")
        << Player(5, 33) << Player(2, 55) << RecognitionControls{true, true, false, false, -1};
    QTest::newRow("instructor, dan opponent")
        << Player(5, 33) << Player(2, 35) << RecognitionControls{};
    // Grade 51 is entry 5, and one above it is entry 4, grade 37. In the next row 155 counts as
    // 55, entry 9, which gives 8. A 5-dan is already entry 0, so nothing above it can be
    // preselected and the index is -1.
    QTest::newRow("professional: one grade above the opponent")
        << Player(4, 11) << Player(2, 51) << RecognitionControls{true, true, true, true, 4};
    QTest::newRow("professional, 5 kyu opponent")
        << Player(4, 11) << Player(2, 155) << RecognitionControls{true, true, true, true, 8};
    QTest::newRow("professional, 5-dan opponent")
        << Player(4, 11) << Player(2, 33) << RecognitionControls{true, true, true, true, -1};
    QTest::newRow("member facing an instructor")
        << Player(2, 60) << Player(5, 33) << RecognitionControls{true, false, false, false, -1};
    QTest::newRow("member facing a professional")
        << Player(2, 34) << Player(4, 11) << RecognitionControls{true, false, true, false, -1};
    // At grade 32 a member gets no controls from a professional, while at 34, two rows earlier in
    // strength, some are shown.
    QTest::newRow("strong member facing a professional")
        << Player(2, 32) << Player(4, 11) << RecognitionControls{};
    QTest::newRow("two members") << Player(2, 60) << Player(2, 33) << RecognitionControls{};
}

void TestGameConditions::recognitionControls()
{
    QFETCH(MatchPlayer, member);
    QFETCH(MatchPlayer, opponent);
    QFETCH(RecognitionControls, controls);

    QCOMPARE(DefaultRecognitionControls(member, opponent), controls);
}

// The rows sit on the edges of the brackets: 999 still has the step 500, and 1,000 begins the next
// one. Negative points get the smallest step. The top limit belongs to the last bracket, and one
// point more gives 0, which means no scale.
void TestGameConditions::betScale_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<qint64>("step");

    QTest::newRow("negative") << qint64(-5) << qint64(500);
    QTest::newRow("999") << qint64(999) << qint64(500);
    QTest::newRow("1,000") << qint64(1000) << qint64(1000);
    QTest::newRow("99,999") << qint64(99999) << qint64(2000);
    QTest::newRow("100,000") << qint64(100000) << qint64(5000);
    QTest::newRow("9,999,999") << qint64(9999999) << qint64(10000);
    QTest::newRow("200,000,000,000") << qint64(200000000000) << qint64(100000);
    QTest::newRow("above") << qint64(200000000001) << qint64(0);
}

void TestGameConditions::betScale()
{
    QFETCH(qint64, points);
    QFETCH(qint64, step);
    QCOMPARE(BetScaleStep(points), step);
}

// Entries and shown are separate results: a hidden list is still filled, so a caller has to check
// shown and cannot go by an empty list.
void TestGameConditions::offeredPoints_data()
{
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<MatchPlayer>("requester");
    QTest::addColumn<MatchPlayer>("requested");
    QTest::addColumn<QString>("lessonPoints");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("entries");

    const QStringList tens{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    QTest::newRow("contend between members: the scale")
        << "1" << Player(2, 137, 50000) << Player(7, 140, 3000) << "" << true
        << QStringList{"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"};
    QTest::newRow("contend, a teacher: tens")
        << "1" << Player(6, 137) << Player(2, 140) << "" << true << tens;
    // The points of both players are 0 here, for which the scale step is 500. The list divides
    // that step into ten parts of 50, starting from 0.
    QTest::newRow("contend, a fixed grade hides")
        << "1" << Player(2, 37) << Player(2, 140) << "" << false
        << QStringList{"0", "50", "100", "150", "200", "250", "300", "350", "400", "450", "500"};
    QTest::newRow("contend with a professional hides")
        << "1" << Player(4, 111) << Player(6, 140) << "" << false << tens;
    QTest::newRow("betting") << "7" << Player(2, 37) << Player(2, 40) << "" << true
                             << QStringList{"10000"};
    QTest::newRow("goodwill") << "2" << Player(2) << Player(2) << "" << false << QStringList{"0"};
    // Points agreed beforehand replace the whole list with a single entry, written without its
    // minus sign.
    QTest::newRow("lesson points")
        << "3" << Player(2) << Player(5) << "-3000" << true << QStringList{"3000"};
    QTest::newRow("lesson with an instructor")
        << "3" << Player(2) << Player(5) << "" << true
        << QStringList{"1000", "3000", "5000", "10000", "30000", "50000"};
    // A free member gets a shorter list that stops at 1000, whereas two others without an
    // instructor go up to 5000 in the row below.
    QTest::newRow("lesson with a free member")
        << "3" << Player(3) << Player(6) << "" << true << QStringList{"100", "300", "500", "1000"};
    QTest::newRow("lesson") << "3" << Player(2) << Player(6) << "" << true
                            << QStringList{"100", "300", "500", "1000", "3000", "5000"};
    // Simultaneous games offer one fixed amount that depends on who asks: a member asking a
    // teacher gets 100, but a teacher asking a member gets 0. With a free member facing a teacher
    // it is 500 in both directions.
    QTest::newRow("simultaneous, asking a teacher")
        << "4" << Player(2) << Player(6) << "" << true << QStringList{"100"};
    QTest::newRow("simultaneous, a free member asks a teacher")
        << "4" << Player(3) << Player(6) << "" << true << QStringList{"500"};
    QTest::newRow("simultaneous, a teacher asks")
        << "4" << Player(6) << Player(2) << "" << true << QStringList{"0"};
    QTest::newRow("simultaneous, a teacher asks a free member")
        << "4" << Player(6) << Player(3) << "" << true << QStringList{"500"};
    QTest::newRow("simultaneous, a professional")
        << "4" << Player(2) << Player(4) << "" << true << QStringList{"500"};
    QTest::newRow("simultaneous, members")
        << "4" << Player(2) << Player(7) << "" << true << QStringList{"0"};
}

void TestGameConditions::offeredPoints()
{
    QFETCH(QString, gameClass);
    QFETCH(MatchPlayer, requester);
    QFETCH(MatchPlayer, requested);
    QFETCH(QString, lessonPoints);
    QFETCH(bool, shown);
    QFETCH(QStringList, entries);

    const PointsOffer offer = OfferedPoints(gameClass, requester, requested, true, lessonPoints);
    QCOMPARE(offer.entries, entries);
    QCOMPARE(offer.shown, shown);

    // An engine opponent never sees the points of a contend or betting game.
    requested.Club = kEngineClub;
    const PointsOffer engine = OfferedPoints(gameClass, requester, requested, true, lessonPoints);
    // Only contend and betting are checked, since the other classes may still show their points
    // against the engine.
    if (gameClass == "1" || gameClass == "7")
        QVERIFY(!engine.shown);
}

// The first number is set right-aligned in seven columns and the second is not padded, so the
// spaces are part of the expected text. Negative points and points above the last tier give the
// same "0 / 0" as tier 1, so the text does not tell them apart.
void TestGameConditions::roomBetStake_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<QString>("stake");

    QTest::newRow("negative: no tier") << qint64(-1) << "      0 / 0";
    QTest::newRow("tier 1") << qint64(999) << "      0 / 0";
    QTest::newRow("tier 2") << qint64(1000) << "     50 / 30";
    QTest::newRow("tier 6") << qint64(30000) << "  1,000 / 500";
    QTest::newRow("tier 13") << qint64(9999999) << "100,000 / 50,000";
    QTest::newRow("tier 14") << qint64(10000000) << "200,000 / 100,000";
    QTest::newRow("tier 15") << qint64(200000000000) << "200,000 / 100,000";
    QTest::newRow("above the tiers") << qint64(200000000001) << "      0 / 0";
}

void TestGameConditions::roomBetStake()
{
    QFETCH(qint64, points);
    QFETCH(QString, stake);
    QCOMPARE(RoomBetStake(points), stake);
}

// The advantage is the opponent's rank number minus the member's, plus the stones for black or
// minus them for white. Its size sets the split: 0 gives 50 and 50, 1 gives 30 and 70, 2 gives 16
// and 84, 3 gives 7 and 93, 4 gives 3 and 97. A disadvantage swaps the two values.
void TestGameConditions::ratingEstimate_data()
{
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<int>("myClass");
    QTest::addColumn<int>("myGrade");
    QTest::addColumn<int>("my");
    QTest::addColumn<int>("opponent");
    QTest::addColumn<GameType>("type");
    QTest::addColumn<int>("stones");
    QTest::addColumn<OwnStone>("stone");
    QTest::addColumn<QString>("opponentText");
    QTest::addColumn<RatingEstimate>("estimate");

    using S = RatingEstimate::Show;
    const auto shown = [](int win, int loss) { return RatingEstimate{S::Values, win, loss}; };
    const RatingEstimate empty{S::Empty, 0, 0};
    const GameType even = GameType::Even, one = GameType::OneStone, handi = GameType::Handicap;
    const OwnStone black = OwnStone::Black, white = OwnStone::White;

    QTest::newRow("equal, even") << "1" << 2 << 140 << 20 << 20 << even << 0 << black << "5급"
                                 << shown(50, 50);
    QTest::newRow("equal, one stone, black")
        << "1" << 2 << 140 << 20 << 20 << one << 0 << black << "5급" << shown(30, 70);
    QTest::newRow("equal, one stone, white")
        << "1" << 2 << 140 << 20 << 20 << one << 0 << white << "5급" << shown(70, 30);
    QTest::newRow("opponent one stronger")
        << "7" << 2 << 140 << 20 << 19 << even << 0 << black << "4급" << shown(70, 30);
    // The opponent's one rank of extra strength and the member's one stone cancel out: 19 - 20 + 1
    // = 0, hence 50 and 50.
    QTest::newRow("opponent one stronger, one stone black")
        << "j" << 2 << 140 << 20 << 19 << one << 0 << black << "4급" << shown(50, 50);
    QTest::newRow("three stronger: 7, not 6")
        << "1" << 2 << 140 << 17 << 20 << even << 0 << white << "5급" << shown(7, 93);
    QTest::newRow("three weaker") << "1" << 2 << 140 << 20 << 17 << even << 0 << white << "2급"
                                  << shown(93, 7);
    QTest::newRow("four in favour")
        << "1" << 2 << 140 << 20 << 20 << handi << 4 << black << "5급" << shown(3, 97);
    // The ranks give 22 - 20 = 2 in favour and white gives four stones, so 2 - 4 = -2. Two against
    // means 84 for a win and 16 for a loss.
    QTest::newRow("two against") << "1" << 2 << 140 << 20 << 22 << handi << 4 << white << "7급"
                                 << shown(84, 16);
    // At five the split of 0 and 100 needs a fixed grade. With a provisional grade both values are
    // 0, and at six they are 0 even for a fixed one.
    QTest::newRow("five in favour, fixed grade")
        << "1" << 2 << 40 << 20 << 20 << handi << 5 << black << "5급" << shown(0, 100);
    QTest::newRow("five against, fixed grade")
        << "1" << 2 << 40 << 20 << 20 << handi << 5 << white << "5급" << shown(100, 0);
    QTest::newRow("five in favour, provisional")
        << "1" << 2 << 140 << 20 << 20 << handi << 5 << black << "5급" << shown(0, 0);
    QTest::newRow("six in favour")
        << "1" << 2 << 40 << 20 << 20 << handi << 6 << black << "5급" << shown(0, 0);
    // The advantage is 9 - 6 = 3, which would normally give 7 and 93. With this grade both values
    // become 0 but are still shown, which differs from empty fields.
    QTest::newRow("professional grade: no weight")
        << "1" << 2 << 115 << 6 << 9 << even << 0 << black << "7단" << shown(0, 0);
    // The limit concerns the ranks alone. Four in favour was accepted above because those ranks
    // were equal and the advantage came from the stones.
    QTest::newRow("more than three apart")
        << "1" << 2 << 140 << 20 << 24 << even << 0 << black << "9급" << empty;
    QTest::newRow("goodwill") << "2" << 2 << 140 << 20 << 20 << even << 0 << black << "5급"
                              << empty;
    QTest::newRow("lesson") << "3" << 2 << 140 << 20 << 20 << even << 0 << black << "5급" << empty;
    for (int cls : {1, 4, 5})
        QTest::addRow("member class %d", cls)
            << "1" << cls << 140 << 20 << 20 << even << 0 << black << "5급" << empty;
    // With the colour still open nothing can be computed, and the fields are left as they are
    // instead of being emptied.
    QTest::newRow("automatic colour")
        << "1" << 2 << 140 << 20 << 20 << even << 0 << OwnStone::Automatic << "5급"
        << RatingEstimate{S::Untouched, 0, 0};
    // For a member with a fixed grade the form of the opponent's rank text matters: "5K" empties
    // the fields, while the same rank with the Korean mark gives values. A provisional grade
    // accepts the short form.
    QTest::newRow("shown kyu text, fixed grade")
        << "1" << 2 << 40 << 20 << 20 << even << 0 << black << "5K" << empty;
    QTest::newRow("shown dan text, provisional")
        << "1" << 2 << 110 << 14 << 14 << even << 0 << black << "2D" << shown(50, 50);
    QTest::newRow("marked text, fixed grade")
        << "1" << 2 << 40 << 20 << 20 << even << 0 << black << "5급" << shown(50, 50);
}

void TestGameConditions::ratingEstimate()
{
    QFETCH(QString, gameClass);
    QFETCH(int, myClass);
    QFETCH(int, myGrade);
    QFETCH(int, my);
    QFETCH(int, opponent);
    QFETCH(GameType, type);
    QFETCH(int, stones);
    QFETCH(OwnStone, stone);
    QFETCH(QString, opponentText);
    QFETCH(RatingEstimate, estimate);

    // The fields are filled by position. The 2 after myClass is the opponent's member class, which
    // is kept ordinary so that the row's own values decide.
    RatingInput input{gameClass, myClass, 2,      myGrade, my,
                      opponent,  type,    stones, stone,   opponentText};
    const RatingEstimate got = EstimateRating(input);
    // The enum is compared as a number so that a failure prints both values.
    QCOMPARE(int(got.show), int(estimate.show));
    QCOMPARE(got.win, estimate.win);
    QCOMPARE(got.loss, estimate.loss);

    // The opponent's member class empties the fields the same way.
    input.opponentMemberClass = 5;
    // This also holds for the row with the automatic colour, which gave Untouched before, so the
    // member classes have to be tested ahead of the colour.
    QCOMPARE(int(EstimateRating(input).show), int(RatingEstimate::Show::Empty));
}

// As no widget is involved, the tests run under a QCoreApplication. The moc output has to follow
// the class, which is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGameConditions)
#include "tst_gameconditions.moc"
