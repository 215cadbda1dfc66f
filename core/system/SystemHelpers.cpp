/*
 * Gathers helpers for starting companion programs, finding network addresses, taking a picture of
 * a window, and turning codes into tiers, names, permissions and texts. Program starts go through
 * two replaceable starters kept in function statics, one for plain starts and one for starts that
 * carry input. The launcher functions check the mode before they reach a starter. Both address
 * functions use the same helper, which takes the first IPv4 address of a lookup. The functions
 * after those work from their arguments, fixed tables and the message catalogue, and leave nothing
 * behind that a later call would notice.
 */
#include "system/SystemHelpers.h"

#include "Catalogue.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/PointTiers.h"
#include "records/ServiceRecords.h"

#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QWidget>

// Holds the starter behind StartAlertProgram and StartLauncher. It returns a reference, so
// SetProgramStarter replaces the stored starter by assigning to the result.
static ProgramStarter& programStarter()
{
    // A detached program keeps running after the client ends, and the client doesn't wait for it.
    // The arguments go as a list, so Qt passes each element whole, spaces included.
    static ProgramStarter starter = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return starter;
}

// The starter is stored as given, with no fallback to the default. It must be callable, because
// both plain start functions call it without testing it first.
void SetProgramStarter(ProgramStarter starter)
{
    programStarter() = std::move(starter);
}

// Kept apart from programStarter() because a start with input needs a starter of another type.
// Replacing one leaves the other as it was, so a caller that wants to catch every start has to set
// both.
static InputProgramStarter& inputProgramStarter()
{
    static InputProgramStarter starter = StartDetachedWithInputFile;
    return starter;
}

void SetInputProgramStarter(InputProgramStarter starter)
{
    // An empty starter brings the default back, so StartLauncherWithInput finds a callable one
    // whatever was set before.
    inputProgramStarter() = starter ? std::move(starter) : StartDetachedWithInputFile;
}

// Starts a program of the program folder without arguments. The starter's result is not passed on,
// so the caller doesn't learn whether the program started.
void StartAlertProgram(const QString& programDir, const QString& name)
{
    // The two texts are joined with nothing between them, so programDir has to end with its
    // separator: "/opt/client/" and "alert" give "/opt/client/alert", while "/opt/client" would
    // give "/opt/clientalert".
    programStarter()(programDir + name, {});
}

// The one place that forms the launcher's path, used by both launcher functions so that they can't
// drift apart. As in StartAlertProgram, programDir must already end with a separator.
QString LauncherProgram(const QString& programDir)
{
    return programDir + QStringLiteral("Velbaduk");
}

// The mode only decides whether anything is started; it is not handed to the launcher. If the
// launcher needs to know it, the text in arguments has to say so.
void StartLauncher(const QString& programDir, const QString& mode, const QString& arguments)
{
    // Modes are compared as texts, so "01" or " 1" is refused just like an empty mode. A refused
    // call returns without a sign to the caller.
    if (mode != QLatin1String("1") && mode != QLatin1String("2"))
        return;
    // By its full path in the program folder and with the command line as
    // one argument, never through a shell or the search path.
    programStarter()(LauncherProgram(programDir), {arguments});
}

// Works as StartLauncher does, with the same modes and the same single argument, but also hands
// over input bytes and reports the outcome. False means either a refused mode or a start that
// StartWithInput reported as failed; the caller can't tell the two apart.
bool StartLauncherWithInput(const QString& programDir, const QString& mode,
                            const QString& arguments, const QByteArray& input)
{
    // Keep this test the same as the one in StartLauncher, or a mode would work with input and not
    // without it.
    if (mode != QLatin1String("1") && mode != QLatin1String("2"))
        return false;
    // The input is passed beside the argument list, not inside it. The starter is looked up at the
    // time of the call, so one set by SetInputProgramStarter takes effect from the next start on.
    return StartWithInput(LauncherProgram(programDir), {arguments}, input, inputProgramStarter());
}

void ModalDialogHook(int, qint32) {}

// Picks the first IPv4 address in the order the lookup gave them, and returns it in dotted form. A
// failed lookup has an empty address list and so ends in the same empty text as a host that has
// only IPv6 addresses.
static QString firstIPv4(const QHostInfo& info)
{
    for (const QHostAddress& a : info.addresses()) {
        // IPv6 entries are passed over rather than ending the search, so a host that lists one
        // first and an IPv4 address second still gives the IPv4 address.
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    }
    return {};
}

// Tries the live connection first and the machine's own name second. The result is empty when
// neither gives an IPv4 address, so callers must be ready for that.
QString GetLocalAddress()
{
    // Where the game server sees this client is where a partner reaches it;
    // the first address of the machine's name is often 127.0.1.1 on Debian.
    if (const TComm* comm = MainFrameWriter().transport()) {
        // There may be a transport without a known local address. The text is therefore tested as
        // well as the pointer, and an empty one falls through to the name lookup.
        const QString connected = comm->LocalAddress();
        if (!connected.isEmpty())
            return connected;
    }
    // This lookup blocks the calling thread until the resolver answers, which can take noticeable
    // time on a machine whose own name is badly configured. With a connected transport it is not
    // reached.
    return firstIPv4(QHostInfo::fromName(QHostInfo::localHostName()));
}

// Turns a host name into a dotted IPv4 address. On false the caller's address keeps its earlier
// value, so a previous result survives a failed attempt. The lookup blocks until it is answered,
// as in GetLocalAddress.
bool ResolveHost(const QString& hostName, QString& address)
{
    // Names that can't be resolved are refused before the resolver is asked. The domain name
    // system allows no name longer than 255 bytes; a name of exactly 255 characters still passes
    // here.
    if (hostName.isEmpty() || hostName.size() > 255)
        return false;
    const QString found = firstIPv4(QHostInfo::fromName(hostName));
    if (found.isEmpty())
        return false;
    // Written only after the lookup has succeeded and hostName is no longer needed, so a caller
    // may even pass the same string for both parameters.
    address = found;
    return true;
}

// Gives a picture of the window's top left part, width by height, or a black one of that size when
// there is no window. If either size is zero or negative the result is a null pixmap.
QPixmap CaptureWindow(QWidget* window, int width, int height)
{
    // Negative sizes are raised to 0, so that -5 by 100 becomes 0 by 100, which Qt treats as a
    // null pixmap.
    QPixmap out(qMax(0, width), qMax(0, height));
    // Without this a new pixmap holds undefined pixels, and those would be returned when window is
    // null.
    out.fill(Qt::black);
    // The sizes are tested again because grab takes a rectangle with negative sizes as a request
    // for the whole widget. The grab renders the widget itself and doesn't copy the screen, so
    // other windows lying over it don't appear in the picture.
    if (window && width > 0 && height > 0)
        out = window->grab(QRect(0, 0, width, height));
    return out;
}

// Tiers are numbered from 1 in the order of PointTiers, which leaves 0 free to mean that no tier
// holds the points. Reordering the table therefore changes the numbers this returns.
int GetPointTier(qint64 points)
{
    for (int i = 0; i < int(PointTiers.size()); ++i) {
        // Both bounds belong to the tier. Points equal to the highest of PointTiers[2] give 3,
        // unless an earlier tier holds them too, because the first match wins.
        if (points >= PointTiers[i].lowest && points <= PointTiers[i].highest)
            return i + 1;
    }
    // Reached by points below, above or between the tiers. A caller that uses the result as an
    // index must handle 0 and subtract 1 from the rest.
    return 0;
}

// Looks up a two-letter country code without regard to case: "KR" is lowered to "kr" and gives
// "Korea". A code that is not in the table gives empty text, whereas "xx" is an entry of its own
// and gives "Other area".
QString GetCountryName(const QString& code)
{
    // Built at the first call and kept for the rest of the run. New keys must be in lower case,
    // because the code is lowered before the lookup and an upper-case key would never be found.
    // The names are display texts, many of them shortened, as in "Utd. Arab Em.", so they don't
    // suit comparison with full country names. The United Kingdom stands under "uk", and some
    // retired codes such as "yu" and "zr" are kept beside the current ones.
    static const QHash<QString, QString> countries = {{"ac", "Ascension Is."},
                                                      {"ad", "Andorra"},
                                                      {"ae", "Utd. Arab Em."},
                                                      {"af", "Afghanistan"},
                                                      {"ag", "Antigua"},
                                                      {"ai", "Anguilla"},
                                                      {"al", "Albania"},
                                                      {"am", "Armenia"},
                                                      {"an", "Neth. Antilles"},
                                                      {"ao", "Angola"},
                                                      {"aq", "Antarctica"},
                                                      {"ar", "Argentina"},
                                                      {"as", "Amcn Samoa"},
                                                      {"at", "Austria"},
                                                      {"au", "Australia"},
                                                      {"aw", "Aruba"},
                                                      {"az", "Azerbaijan"},
                                                      {"ba", "Bosnia"},
                                                      {"bb", "Barbados"},
                                                      {"bd", "Bangladesh"},
                                                      {"be", "Belgium"},
                                                      {"bf", "Burkina Faso"},
                                                      {"bg", "Bulgaria"},
                                                      {"bh", "Bahrain"},
                                                      {"bi", "Burundi"},
                                                      {"bj", "Benin"},
                                                      {"bm", "Bermuda"},
                                                      {"bn", "Brunei"},
                                                      {"bo", "Bolivia"},
                                                      {"br", "Brazil"},
                                                      {"bs", "The Bahamas"},
                                                      {"bt", "Bhutan"},
                                                      {"bv", "Bouvet Island"},
                                                      {"bw", "Botswana"},
                                                      {"by", "Belarus"},
                                                      {"bz", "Belize"},
                                                      {"ca", "Canada"},
                                                      {"cc", "Cocos Is."},
                                                      {"cf", "Ct. African Rep"},
                                                      {"cg", "Congo"},
                                                      {"ch", "Switzerland"},
                                                      {"ci", "Cote 'Ivoire"},
                                                      {"ck", "Cook Is."},
                                                      {"cl", "Chile"},
                                                      {"cm", "Cameroon"},
                                                      {"cn", "China"},
                                                      {"co", "Colombia"},
                                                      {"cr", "Costa Rica"},
                                                      {"cu", "Cuba"},
                                                      {"cv", "Cape Verde"},
                                                      {"cx", "Christmas Is."},
                                                      {"cy", "Cyprus"},
                                                      {"cz", "Czech Rep."},
                                                      {"de", "Germany"},
                                                      {"dj", "Djibouti"},
                                                      {"dk", "Denmark"},
                                                      {"dm", "Dominica"},
                                                      {"do", "Dominican"},
                                                      {"dz", "Algeria"},
                                                      {"ec", "Ecuador"},
                                                      {"ee", "Estonia"},
                                                      {"eg", "Egypt"},
                                                      {"eh", "Wstn Sahara"},
                                                      {"er", "Eritrea"},
                                                      {"es", "Spain"},
                                                      {"et", "Ethiopia"},
                                                      {"fi", "Finland"},
                                                      {"fj", "Fiji"},
                                                      {"fk", "Falklands Is."},
                                                      {"fm", "Micronesia"},
                                                      {"fo", "Faroe Is."},
                                                      {"fr", "France"},
                                                      {"fx", "France, Metro."},
                                                      {"ga", "Gabon"},
                                                      {"gd", "Grenada"},
                                                      {"ge", "Georgia"},
                                                      {"gf", "Fr. Guiana"},
                                                      {"gg", "C. Is. Guernsey"},
                                                      {"gh", "Ghana"},
                                                      {"gi", "Gibraltar"},
                                                      {"gl", "Greenland"},
                                                      {"gm", "Gambia"},
                                                      {"gn", "Guinea"},
                                                      {"gp", "Guadeloupe"},
                                                      {"gq", "Eq. Guinea"},
                                                      {"gr", "Greece"},
                                                      {"gs", "S. Georgia"},
                                                      {"gt", "Guatemala"},
                                                      {"gu", "Guam"},
                                                      {"gw", "Guinea Bissau"},
                                                      {"gy", "Guyana"},
                                                      {"hk", "Hong Kong"},
                                                      {"hm", "Heard Is."},
                                                      {"hn", "Honduras"},
                                                      {"hr", "Croatia"},
                                                      {"ht", "Haiti"},
                                                      {"hu", "Hungary"},
                                                      {"id", "Indonesia"},
                                                      {"ie", "Ireland"},
                                                      {"il", "Israel"},
                                                      {"im", "Isle of Man"},
                                                      {"in", "India"},
                                                      {"io", "British Ind. Oc"},
                                                      {"iq", "Iraq"},
                                                      {"ir", "Iran"},
                                                      {"is", "Iceland"},
                                                      {"it", "Italy"},
                                                      {"je", "C. Is. Jersey"},
                                                      {"jm", "Jamaica"},
                                                      {"jo", "Jordan"},
                                                      {"jp", "Japan"},
                                                      {"ke", "Kenya"},
                                                      {"kg", "Kyrgyzstan"},
                                                      {"kh", "Cambodia"},
                                                      {"ki", "Kiribati"},
                                                      {"km", "Comoros"},
                                                      {"kn", "St. Kitts & Nevis"},
                                                      {"kp", "Korea, D. Rep."},
                                                      {"kr", "Korea"},
                                                      {"kw", "Kuwait"},
                                                      {"ky", "Cayman Is."},
                                                      {"kz", "Kazakhstan"},
                                                      {"la", "Laos"},
                                                      {"lb", "Lebanon"},
                                                      {"lc", "Saint Lucia"},
                                                      {"li", "Liechtenstein"},
                                                      {"lk", "Sri Lanka"},
                                                      {"lr", "Liberia"},
                                                      {"ls", "Lesotho"},
                                                      {"lt", "Lithuania"},
                                                      {"lu", "Luxembourg"},
                                                      {"lv", "Latvia"},
                                                      {"ly", "Libya"},
                                                      {"ma", "Morocco"},
                                                      {"mc", "Monaco"},
                                                      {"md", "Moldova"},
                                                      {"mg", "Madagascar"},
                                                      {"mh", "Marshall Is."},
                                                      {"mk", "Macedonia"},
                                                      {"ml", "Mali"},
                                                      {"mm", "Myanmar"},
                                                      {"mn", "Mongolia"},
                                                      {"mo", "Macao"},
                                                      {"mp", "N. Marian. Is."},
                                                      {"mq", "Martinique"},
                                                      {"mr", "Mauritania"},
                                                      {"ms", "Montserrat"},
                                                      {"mt", "Malta"},
                                                      {"mu", "Mauritius"},
                                                      {"mv", "Maldives"},
                                                      {"mw", "Malawi"},
                                                      {"mx", "Mexico"},
                                                      {"my", "Malaysia"},
                                                      {"mz", "Mozambique"},
                                                      {"na", "Namibia"},
                                                      {"nc", "New Caledonia"},
                                                      {"ne", "Niger"},
                                                      {"nf", "Norfolk Is."},
                                                      {"ng", "Nigeria"},
                                                      {"ni", "Nicaragua"},
                                                      {"nl", "Netherlands"},
                                                      {"no", "Norway"},
                                                      {"np", "Nepal"},
                                                      {"nr", "Nauru"},
                                                      {"nu", "Niue"},
                                                      {"nz", "New Zealand"},
                                                      {"om", "Oman"},
                                                      {"pa", "Panama"},
                                                      {"pe", "Peru"},
                                                      {"pf", "Fr. Polynesia"},
                                                      {"pg", "Papua N.G."},
                                                      {"ph", "Philippines"},
                                                      {"pk", "Pakistan"},
                                                      {"pl", "Poland"},
                                                      {"pm", "St. Pierre"},
                                                      {"pn", "Pitcairn"},
                                                      {"pr", "Puerto Rico"},
                                                      {"pt", "Portugal"},
                                                      {"pw", "Palau"},
                                                      {"py", "Paraguay"},
                                                      {"qa", "Qatar"},
                                                      {"re", "Reunion"},
                                                      {"ro", "Romania"},
                                                      {"ru", "Russia"},
                                                      {"rw", "Rwanda"},
                                                      {"sa", "Saudi Arabia"},
                                                      {"sb", "Solomon Is."},
                                                      {"sc", "Seychelles"},
                                                      {"sd", "Sudan"},
                                                      {"se", "Sweden"},
                                                      {"sg", "Singapore"},
                                                      {"sh", "St. Helena"},
                                                      {"si", "Slovenia"},
                                                      {"sj", "Svalbard"},
                                                      {"sk", "Slovakia"},
                                                      {"sl", "Sierra Leone"},
                                                      {"sm", "San Marino"},
                                                      {"sn", "Senegal"},
                                                      {"so", "Somalia"},
                                                      {"sr", "Suriname"},
                                                      {"st", "Sao Tome"},
                                                      {"sv", "El Salvador"},
                                                      {"sy", "Syria"},
                                                      {"sz", "Swaziland"},
                                                      {"tc", "Turks & Cai. Is."},
                                                      {"td", "Chad"},
                                                      {"tf", "Fr. South.Ter."},
                                                      {"tg", "Togo"},
                                                      {"th", "Thailand"},
                                                      {"tj", "Tajikistan"},
                                                      {"tk", "Tokelau"},
                                                      {"tm", "Turkmenistan"},
                                                      {"tn", "Tunisia"},
                                                      {"to", "Tonga"},
                                                      {"tp", "East Timor"},
                                                      {"tr", "Turkey"},
                                                      {"tt", "Trinidad"},
                                                      {"tv", "Tuvalu"},
                                                      {"tw", "Taiwan"},
                                                      {"tz", "Tanzania"},
                                                      {"ua", "Ukraine"},
                                                      {"ug", "Uganda"},
                                                      {"uk", "Untd Kingdom"},
                                                      {"um", "U.S. Minor Is."},
                                                      {"us", "U.S.A."},
                                                      {"uy", "Uruguay"},
                                                      {"uz", "Uzbekistan"},
                                                      {"va", "Vatican City"},
                                                      {"vc", "St. Vincent"},
                                                      {"ve", "Venezuela"},
                                                      {"vg", "Virgin Is. Brit."},
                                                      {"vi", "Virgin Is. US"},
                                                      {"vn", "Vietnam"},
                                                      {"vu", "Vanuatu"},
                                                      {"wf", "Wallis & Fu. Is."},
                                                      {"ws", "Samoa"},
                                                      {"xx", "Other area"},
                                                      {"ye", "Yemen"},
                                                      {"yt", "Mayotte"},
                                                      {"yu", "Yugoslavia"},
                                                      {"za", "South Africa"},
                                                      {"zm", "Zambia"},
                                                      {"zr", "Zaire"},
                                                      {"zw", "Zimbabwe"}};
    if (code.isEmpty())
        return {};
    // For an unknown code value() returns a default QString, the same empty result as for an empty
    // code, so callers need only one test.
    return countries.value(code.toLower());
}

// Decides from the hall's class, the member's type and the member's group; the unnamed third
// parameter has no influence. Types 2, 7 and 8 are limited by group in halls 3 to 8, type 3 is
// shut out of halls 2 to 6 and limited by group in 7 and 8, and every other type may chat
// anywhere. Whatever no rule names is allowed, so a new hall class or group is open until a rule
// is added.
bool IsChatAllowed(int hallClass, int memberType, int, int memberGroup)
{
    // The parameter type is spelled out because a braced list has no type of its own from which a
    // generic parameter could be deduced.
    const auto among = [](int v, std::initializer_list<int> set) {
        return std::find(set.begin(), set.end(), v) != set.end();
    };
    // For these types groups 2 and 3 mirror each other: group 2 may chat in halls 3, 6 and 7 but
    // not in 4, 5 and 8, and group 3 the other way round. Type 7 of group 2 in hall 4 gets false;
    // in hall 3 it gets true.
    if (among(memberType, {2, 7, 8})) {
        if (among(hallClass, {3, 7}))
            return !among(memberGroup, {1, 3});
        if (among(hallClass, {4, 8}))
            return !among(memberGroup, {1, 2});
        // Halls 5 and 6 each refuse a single group, so group 1, which is refused in halls 3, 4, 7
        // and 8, may chat here.
        if (hallClass == 5)
            return memberGroup != 2;
        if (hallClass == 6)
            return memberGroup != 3;
        // Halls outside 3 to 8 set no limit for these types, whatever the group.
        return true;
    }
    // Type 3 follows the group rules of the types above only in halls 7 and 8. In hall 7 group 2
    // may chat and groups 1 and 3 may not; in hall 8 it is group 3 that may, and groups 1 and 2
    // that may not.
    if (memberType == 3) {
        // The group is not looked at here: even one that types 2, 7 and 8 may use in these halls
        // is refused.
        if (among(hallClass, {2, 3, 4, 5, 6}))
            return false;
        if (hallClass == 7)
            return !among(memberGroup, {1, 3});
        if (hallClass == 8)
            return !among(memberGroup, {1, 2});
    }
    // Reached by type 3 in halls outside 2 to 8, and by all types without a rule above.
    return true;
}

// Gives the catalogue text for a room's state. The text is fetched at each call and not kept here.
QString GetRoomStateText(int roomState)
{
    switch (roomState) {
    case 1:
        return MessageText(1580);
    case 2:
        return MessageText(1581);
    case 4:
        return MessageText(1583);
    case 5:
        return MessageText(1584);
    // State 3 has no case and shares this text with 0, negative and unknown states, so the result
    // can't be used to tell these apart.
    default:
        return MessageText(1587);
    }
}

// Describes the terms of a game in one text, with the handicap going before the komi. Handicap 3
// gives message 1032 filled with "3"; handicap 0 with komi "6.5" gives message 1046 followed by
// "(6.5)"; handicap 0 with komi "0.0" gives message 1045 alone.
QString GetHandicapText(int handicap, const QString& komi)
{
    // From 2 up the komi is not shown, even if one is set. A handicap of 1, 0 or less counts as
    // none and leaves the choice to the komi.
    if (handicap >= 2) {
        return MessageText(1032, {QString::number(handicap)});
    }
    // The komi is compared as text, not as a number. Only the exact form "0.0" means none; "0" or
    // an empty text would be shown in the brackets, so callers must keep to the form with one
    // decimal.
    if (komi != QLatin1String("0.0"))
        return MessageText(1046) + QLatin1Char('(') + komi + QLatin1Char(')');
    return MessageText(1045);
}
